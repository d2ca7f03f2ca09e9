// ActionMachine: runs the frame scripts our compiler writes (a subset of SWF 5 actions) against
// a playing movie.
#include "render/action_machine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "render/action_names.h"
#include "render/action_reader.h"
#include "render/action_value.h"
#include "swf/action/action_opcode.h"

namespace lumiframe::render {
namespace {

using swf::ActionOpcode;

// Bounds that make a runaway or hostile script stop instead of running or growing without end.
constexpr int kMaxActions = 100000;
constexpr std::size_t kMaxStackDepth = 10000;
constexpr std::size_t kMaxPushedStringBytes = std::size_t{16} << 20;  // over one run
constexpr std::size_t kMaxWithDepth = 16;
constexpr std::size_t kRegisterCount = 4;  // as SWF 5 players have

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The actions that pop b, then a, and push a op b.
using Operand = const ActionValue&;
using BinaryOperation = ActionValue (*)(Operand a, Operand b);

struct BinaryAction {
  ActionOpcode opcode;
  BinaryOperation operation;
};

constexpr std::array<BinaryAction, 10> kBinaryActions = {{
    {ActionOpcode::kAdd2, Add},
    {ActionOpcode::kLess2, LessThan},
    {ActionOpcode::kEquals2,
     [](Operand a, Operand b) -> ActionValue { return LooselyEqual(a, b); }},
    {ActionOpcode::kStringAdd,
     [](Operand a, Operand b) -> ActionValue { return ToString(a) + ToString(b); }},
    {ActionOpcode::kSubtract,
     [](Operand a, Operand b) -> ActionValue { return ToNumber(a) - ToNumber(b); }},
    {ActionOpcode::kMultiply,
     [](Operand a, Operand b) -> ActionValue { return ToNumber(a) * ToNumber(b); }},
    {ActionOpcode::kDivide,
     [](Operand a, Operand b) -> ActionValue { return ToNumber(a) / ToNumber(b); }},
    // The SWF 4 forms: numbers only.
    {ActionOpcode::kAdd,
     [](Operand a, Operand b) -> ActionValue { return ToNumber(a) + ToNumber(b); }},
    {ActionOpcode::kEquals,
     [](Operand a, Operand b) -> ActionValue { return ToNumber(a) == ToNumber(b); }},
    {ActionOpcode::kLess,
     [](Operand a, Operand b) -> ActionValue { return ToNumber(a) < ToNumber(b); }},
}};

BinaryOperation FindBinaryOperation(ActionOpcode opcode) {
  const auto found = std::ranges::find(kBinaryActions, opcode, &BinaryAction::opcode);
  return found == kBinaryActions.end() ? nullptr : found->operation;
}

using Registers = std::array<ActionValue, kRegisterCount>;
using ClipVariables = std::map<std::string, ActionValue, NameLess>;
using VariableStore = std::map<ClipId, ClipVariables>;

// One run of one script: its stack, registers, With scopes and target, over the variables that
// outlive it. Every step either gives the offset of the next record or ends the run.
class Execution {
 public:
  Execution(ScriptHost& host, VariableStore& variables, ActionBytes code, ClipId clip)
      : host_(host), variables_(variables), code_(code), base_(clip), target_(clip) {}

  void Run() {
    std::size_t offset = 0;
    for (int executed = 0; executed < kMaxActions && offset < code_.size(); ++executed) {
      LeaveFinishedWithBodies(offset);
      const std::optional<ActionRecord> record = ReadActionRecord(code_, offset);
      if (!record) return;
      const std::optional<std::size_t> next = Execute(*record);
      if (!next || broken_) return;
      offset = *next;
    }
  }

 private:
  using Next = std::optional<std::size_t>;

  struct WithScope {
    ClipId clip;  // none for an object that is not a clip: it lends no names
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  Next Execute(const ActionRecord& record) {
    const auto opcode = static_cast<ActionOpcode>(record.code);
    if (const BinaryOperation operation = FindBinaryOperation(opcode)) {
      const ActionValue b = Pop();
      const ActionValue a = Pop();
      Push(operation(a, b));
      return record.next;
    }
    switch (opcode) {
      case ActionOpcode::kEnd:
        return std::nullopt;
      case ActionOpcode::kPlay:
        if (target_.Valid()) host_.Play(target_);
        return record.next;
      case ActionOpcode::kStop:
        if (target_.Valid()) host_.Stop(target_);
        return record.next;
      case ActionOpcode::kNot:
        Push(!ToBoolean(Pop()));
        return record.next;
      case ActionOpcode::kPop:
      case ActionOpcode::kTrace:
        Pop();
        return record.next;
      case ActionOpcode::kToInteger:
        Push(static_cast<double>(ToInt32(ToNumber(Pop()))));
        return record.next;
      case ActionOpcode::kTypeOf:
        Push(std::string(TypeOf(Pop())));
        return record.next;
      case ActionOpcode::kGetVariable:
        Push(GetVariable(ToString(Pop())));
        return record.next;
      case ActionOpcode::kSetVariable: {
        ActionValue value = Pop();
        SetVariable(ToString(Pop()), std::move(value));
        return record.next;
      }
      case ActionOpcode::kGetMember: {
        const std::string name = ToString(Pop());
        Push(Member(Pop(), name));
        return record.next;
      }
      case ActionOpcode::kSetMember: {
        ActionValue value = Pop();
        const std::string name = ToString(Pop());
        const ActionValue object = Pop();
        if (const auto* clip = std::get_if<ClipId>(&object)) {
          SetClipMember(*clip, name, std::move(value));
        }
        return record.next;
      }
      case ActionOpcode::kGetProperty:
        GetProperty();
        return record.next;
      case ActionOpcode::kSetProperty:
        SetProperty();
        return record.next;
      case ActionOpcode::kCallFunction:
        CallFunction();
        return record.next;
      case ActionOpcode::kCallMethod:
        CallMethod();
        return record.next;
      case ActionOpcode::kGetUrl:  // no browser to open a link in
        return record.next;
      case ActionOpcode::kGetUrl2:
        Pop();
        Pop();
        return record.next;
      case ActionOpcode::kPush:
        return PushValues(record);
      case ActionOpcode::kStoreRegister:
        return StoreRegister(record);
      case ActionOpcode::kGotoFrame:
        return GotoFrame(record);
      case ActionOpcode::kGotoLabel:
        return GotoLabel(record);
      case ActionOpcode::kGotoFrame2:
        return GotoFrame2(record);
      case ActionOpcode::kSetTarget:
        return SetTarget(record);
      case ActionOpcode::kWith:
        return EnterWith(record);
      case ActionOpcode::kJump:
        return Branch(record, true);
      case ActionOpcode::kIf:
        return Branch(record, ToBoolean(Pop()));
      default:  // an action our compiler never writes
        return std::nullopt;
    }
  }

  // ---- The stack. Popping an empty stack gives undefined, as players do.

  // Takes a reference and copies: GCC 12 warns, wrongly, that moving a value just built from a
  // number reads an unset string. Pushed strings are bounded, so the copies cost little.
  void Push(const ActionValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) pushedStringBytes_ += text->size();
    if (stack_.size() >= kMaxStackDepth || pushedStringBytes_ > kMaxPushedStringBytes) {
      broken_ = true;
      return;
    }
    stack_.push_back(value);
  }

  ActionValue Pop() {
    if (stack_.empty()) return UndefinedValue{};
    ActionValue value = std::move(stack_.back());
    stack_.pop_back();
    return value;
  }

  const ActionValue& Top() {
    if (stack_.empty()) stack_.emplace_back(UndefinedValue{});
    return stack_.back();
  }

  // An argument count, then that many arguments, the first on top.
  std::vector<ActionValue> PopArguments() {
    const auto count = static_cast<std::uint32_t>(ToInt32(ToNumber(Pop())));
    std::vector<ActionValue> arguments(std::min<std::size_t>(count, stack_.size()));
    for (ActionValue& argument : arguments) argument = Pop();
    return arguments;
  }

  // ---- Records with fields.

  Next PushValues(const ActionRecord& record) {
    PayloadReader reader(record.payload);
    while (reader.Remaining() > 0) {
      const std::optional<ActionValue> value = reader.ReadPushValue(registers_);
      if (!value || !reader.Ok()) return std::nullopt;
      Push(*value);
    }
    return record.next;
  }

  Next StoreRegister(const ActionRecord& record) {
    PayloadReader reader(record.payload);
    const std::uint8_t index = reader.ReadU8();
    if (!reader.Ok()) return std::nullopt;
    if (index < registers_.size()) registers_[index] = Top();  // the value stays on the stack
    return record.next;
  }

  Next GotoFrame(const ActionRecord& record) {
    PayloadReader reader(record.payload);
    const int frame = reader.ReadU16() + 1;  // the record holds frame - 1
    if (!reader.Ok()) return std::nullopt;
    if (target_.Valid()) host_.GotoFrame(target_, frame, false);
    return record.next;
  }

  Next GotoLabel(const ActionRecord& record) {
    PayloadReader reader(record.payload);
    const std::string label = reader.ReadString();
    if (!reader.Ok()) return std::nullopt;
    if (target_.Valid()) host_.GotoLabel(target_, label, false);
    return record.next;
  }

  Next GotoFrame2(const ActionRecord& record) {
    PayloadReader reader(record.payload);
    const std::uint8_t flags = reader.ReadU8();
    const int bias = (flags & 2) != 0 ? reader.ReadU16() : 0;  // scene bias, added to numbers
    if (!reader.Ok()) return std::nullopt;
    Goto(Timeline(), Pop(), (flags & 1) != 0, bias);
    return record.next;
  }

  Next SetTarget(const ActionRecord& record) {
    PayloadReader reader(record.payload);
    const std::string path = reader.ReadString();
    if (!reader.Ok()) return std::nullopt;
    // A target that is not found leaves timeline actions doing nothing, as players do.
    target_ = path.empty() ? base_ : ResolveTargetPath(base_, path, false).value_or(ClipId{});
    return record.next;
  }

  // The With body follows the record. An undefined or null object skips it, as players do.
  Next EnterWith(const ActionRecord& record) {
    PayloadReader reader(record.payload);
    const std::size_t bodySize = reader.ReadU16();
    if (!reader.Ok()) return std::nullopt;
    const ActionValue object = Pop();
    const std::size_t outerEnd = withs_.empty() ? code_.size() : withs_.back().end;
    const std::size_t end = std::min(record.next + bodySize, outerEnd);
    if (IsNullish(object)) return end;
    if (withs_.size() == kMaxWithDepth) return std::nullopt;
    const auto* clip = std::get_if<ClipId>(&object);
    withs_.push_back({clip ? *clip : ClipId{}, record.next, end});
    return record.next;
  }

  // A jump that lands outside the code breaks the script; landing on its very end ends it.
  Next Branch(const ActionRecord& record, bool taken) {
    PayloadReader reader(record.payload);
    const std::int16_t offset = reader.ReadS16();
    if (!reader.Ok()) return std::nullopt;
    if (!taken) return record.next;
    const auto destination = static_cast<std::int64_t>(record.next) + offset;
    if (destination < 0 || destination > static_cast<std::int64_t>(code_.size())) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(destination);
  }

  // A With scope ends when the run leaves its body, at its end or by a jump.
  void LeaveFinishedWithBodies(std::size_t offset) {
    while (!withs_.empty() && (offset < withs_.back().begin || offset >= withs_.back().end)) {
      withs_.pop_back();
    }
  }

  // ---- Timelines and names.

  // Where variables without a path live; after a SetTarget that found nothing, the root.
  ClipId Timeline() const { return target_.Valid() ? target_ : host_.Root(); }

  // The clips a plain name is looked up in, innermost With first, the timeline last.
  std::vector<ClipId> ScopeClips() const {
    std::vector<ClipId> clips;
    for (auto with = withs_.rbegin(); with != withs_.rend(); ++with) {
      if (with->clip.Valid()) clips.push_back(with->clip);
    }
    clips.push_back(Timeline());
    return clips;
  }

  // A name on a clip, in the player's order: its variables, _root and _parent, its child clips,
  // its properties. Nothing when the clip has no such name.
  std::optional<ActionValue> ClipMember(ClipId clip, std::string_view name) const {
    if (!clip.Valid()) return std::nullopt;
    if (const auto variables = variables_.find(clip); variables != variables_.end()) {
      if (const auto found = variables->second.find(name); found != variables->second.end()) {
        return found->second;
      }
    }
    if (SameName(name, "_root") || SameName(name, "_level0")) return host_.Root();
    if (SameName(name, "_parent")) {
      if (const ClipId parent = host_.Parent(clip); parent.Valid()) return parent;
      return UndefinedValue{};
    }
    if (const ClipId child = host_.Child(clip, name); child.Valid()) return child;
    if (const auto property = FindClipProperty(name)) {
      if (const auto number = host_.NumberProperty(clip, *property)) return *number;
      return UndefinedValue{};
    }
    return std::nullopt;
  }

  ActionValue Member(const ActionValue& object, std::string_view name) const {
    const auto* clip = std::get_if<ClipId>(&object);
    if (!clip) return UndefinedValue{};
    return ClipMember(*clip, name).value_or(UndefinedValue{});
  }

  // Properties go to the host; any other name becomes a variable of the clip.
  void SetClipMember(ClipId clip, std::string_view name, ActionValue value) {
    if (!clip.Valid()) return;
    if (const auto property = FindClipProperty(name)) {
      if (const auto number = PropertyNumber(value))
        host_.SetNumberProperty(clip, *property, *number);
      return;
    }
    variables_[clip].insert_or_assign(std::string(name), std::move(value));
  }

  // A target path such as "_root.bar_mc", "/bar_mc", "../x" or "this:a" from `start`: child
  // clips first, then other names that hold clips. `this` and `_root` count only as the first
  // element of a path that allows them.
  std::optional<ClipId> ResolveTargetPath(ClipId start, std::string_view path,
                                          bool firstElement) const {
    ClipId clip = start;
    bool slashPath = false;
    if (path.starts_with('/')) {
      clip = host_.Root();
      slashPath = true;
      path.remove_prefix(1);
    }
    while (!path.empty()) {
      path.remove_prefix(std::min(path.find_first_not_of(':'), path.size()));
      std::optional<ActionValue> next;
      if (path == ".." || path.starts_with("../") || path.starts_with("..:")) {
        slashPath = slashPath || path.starts_with("../");
        path.remove_prefix(std::min<std::size_t>(3, path.size()));
        const ClipId parent = host_.Parent(clip);
        if (parent.Valid()) next = parent;
      } else {
        const std::size_t end = path.find_first_of(slashPath ? ":/" : ":./");
        const std::string_view name = path.substr(0, end);
        if (end != std::string_view::npos && path[end] == '/') slashPath = true;
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
        next = PathElement(clip, name, firstElement);
      }
      firstElement = false;
      const auto* found = next ? std::get_if<ClipId>(&*next) : nullptr;
      if (!found || !found->Valid()) return std::nullopt;
      clip = *found;
    }
    return clip;
  }

  std::optional<ActionValue> PathElement(ClipId clip, std::string_view name,
                                         bool firstElement) const {
    if (firstElement && name == "this") return base_;
    if (firstElement && name == "_root") return host_.Root();
    if (const ClipId child = host_.Child(clip, name); child.Valid()) return child;
    return ClipMember(clip, name);
  }

  // A variable name, or a path ending in one ("_root.curSlide", "/bar:x"), or a path to a clip
  // ("/bar_mc"), as GetVariable and eval() take them.
  ActionValue GetVariable(std::string_view path) const {
    if (SameName(path, "this")) return base_;
    const std::vector<ClipId> scopes = ScopeClips();
    if (const std::size_t separator = path.find_last_of(".:");
        separator != std::string_view::npos) {
      for (ClipId scope : scopes) {
        const auto clip = ResolveTargetPath(scope, path.substr(0, separator), true);
        if (!clip) continue;
        if (auto value = ClipMember(*clip, path.substr(separator + 1))) return *value;
      }
      return UndefinedValue{};
    }
    if (path.find('/') != std::string_view::npos) {
      for (ClipId scope : scopes) {
        if (const auto clip = ResolveTargetPath(scope, path, false)) return *clip;
      }
    }
    for (ClipId scope : scopes) {
      if (auto value = ClipMember(scope, path)) return *value;
    }
    return UndefinedValue{};
  }

  // A plain name is set where a With object already has it, else on the timeline; a path sets
  // the variable on the clip it names, or nowhere when it names none.
  void SetVariable(std::string_view path, ActionValue value) {
    if (path.empty()) return;
    if (const std::size_t separator = path.find_last_of(".:");
        separator != std::string_view::npos) {
      for (ClipId scope : ScopeClips()) {
        const auto clip = ResolveTargetPath(scope, path.substr(0, separator), true);
        if (!clip) continue;
        SetClipMember(*clip, path.substr(separator + 1), std::move(value));
        return;
      }
      return;
    }
    for (auto with = withs_.rbegin(); with != withs_.rend(); ++with) {
      if (!ClipMember(with->clip, path)) continue;
      SetClipMember(with->clip, path, std::move(value));
      return;
    }
    SetClipMember(Timeline(), path, std::move(value));
  }

  // ---- Clip properties by index.

  // A clip given as itself or as a target path from the timeline ("" is the timeline).
  std::optional<ClipId> TargetClip(const ActionValue& target) const {
    if (const auto* clip = std::get_if<ClipId>(&target)) return *clip;
    return ResolveTargetPath(Timeline(), ToString(target), false);
  }

  void GetProperty() {
    const auto property = ClipPropertyAt(ToNumber(Pop()));
    const auto clip = TargetClip(Pop());
    std::optional<double> number;
    if (property && clip) number = host_.NumberProperty(*clip, *property);
    Push(number ? ActionValue(*number) : ActionValue(UndefinedValue{}));
  }

  void SetProperty() {
    const ActionValue value = Pop();
    const auto property = ClipPropertyAt(ToNumber(Pop()));
    const auto clip = TargetClip(Pop());
    const auto number = PropertyNumber(value);
    if (property && clip && number) host_.SetNumberProperty(*clip, *property, *number);
  }

  // ---- Calls.

  // A global call finds clip methods through the scope: the innermost With clip, else the
  // timeline.
  void CallFunction() {
    const std::string name = ToString(Pop());
    const std::vector<ActionValue> arguments = PopArguments();
    const auto method = FindClipMethod(name);
    Push(method ? CallClipMethod(ScopeClips().front(), *method, arguments)
                : ActionValue(UndefinedValue{}));
  }

  // Methods of anything but a clip give undefined and do nothing.
  void CallMethod() {
    const std::string name = ToString(Pop());
    const ActionValue object = Pop();
    const std::vector<ActionValue> arguments = PopArguments();
    const auto* clip = std::get_if<ClipId>(&object);
    const auto method = FindClipMethod(name);
    Push(clip && method ? CallClipMethod(*clip, *method, arguments)
                        : ActionValue(UndefinedValue{}));
  }

  ActionValue CallClipMethod(ClipId clip, ClipMethod method,
                             const std::vector<ActionValue>& arguments) {
    const ActionValue frame = arguments.empty() ? ActionValue(UndefinedValue{}) : arguments.front();
    switch (method) {
      case ClipMethod::kPlay:
        host_.Play(clip);
        return UndefinedValue{};
      case ClipMethod::kStop:
        host_.Stop(clip);
        return UndefinedValue{};
      case ClipMethod::kGotoAndPlay:
        Goto(clip, frame, true, 0);
        return UndefinedValue{};
      case ClipMethod::kGotoAndStop:
        Goto(clip, frame, false, 0);
        return UndefinedValue{};
      case ClipMethod::kNextFrame:
        StepFrame(clip, 1);
        return UndefinedValue{};
      case ClipMethod::kPrevFrame:
        StepFrame(clip, -1);
        return UndefinedValue{};
      case ClipMethod::kGetBytesLoaded:
      case ClipMethod::kGetBytesTotal:
        return host_.BytesTotal();
    }
    __builtin_unreachable();  // the switch names every method
  }

  // A whole number (or a string of one) is a frame number; any other string is a label.
  void Goto(ClipId clip, const ActionValue& frame, bool play, int bias) {
    const auto* direct = std::get_if<double>(&frame);
    double number = direct && IsWhole(*direct) ? *direct : kNaN;
    if (std::isnan(number)) {
      const std::string text = ToString(frame);
      number = StringToNumber(text);
      if (std::isnan(number)) {
        host_.GotoLabel(clip, text, play);
        return;
      }
    }
    const std::int64_t biased = std::int64_t{ToInt32(number)} + bias;
    host_.GotoFrame(
        clip, static_cast<int>(std::min<std::int64_t>(biased, std::numeric_limits<int>::max())),
        play);
  }

  // nextFrame() and prevFrame() go one frame on and stop, as players do.
  void StepFrame(ClipId clip, int step) {
    const std::optional<double> current = host_.NumberProperty(clip, "_currentframe");
    if (current) host_.GotoFrame(clip, ToInt32(*current) + step, false);
  }

  ScriptHost& host_;
  VariableStore& variables_;
  ActionBytes code_;
  ClipId base_;    // the clip whose script runs: `this`
  ClipId target_;  // what timeline actions address; none after a SetTarget that found nothing
  std::vector<ActionValue> stack_;
  Registers registers_;
  std::vector<WithScope> withs_;
  std::size_t pushedStringBytes_ = 0;
  bool broken_ = false;
};

}  // namespace

struct ActionMachine::Variables {
  VariableStore byClip;
};

ActionMachine::ActionMachine(ScriptHost& host)
    : host_(host), variables_(std::make_unique<Variables>()) {}

ActionMachine::~ActionMachine() = default;

void ActionMachine::Run(const swf::ActionCode& code, ClipId clip) {
  Execution(host_, variables_->byClip, code.bytes, clip).Run();
}

}  // namespace lumiframe::render
