// The ActionScript code generator: syntax tree to SWF 5 action records.
#include "swf/action/action_codegen.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "swf/action/action_assembler.h"

namespace lumiframe::swf {
namespace {

// SWF 5 players have four registers; each With level keeps its object in one.
constexpr int kWithRegisters = 4;
constexpr double kMaxGotoFrame = 65536;  // GotoFrame holds frame − 1 in 16 bits

// The functions that get an encoding of their own; a plain call of another name is looked up by
// the player at run time.
enum class GlobalFunction { kStop, kPlay, kGotoAndStop, kGotoAndPlay, kGetUrl, kEval, kInt };

struct GlobalFunctionInfo {
  std::string_view name;  // canonical spelling; calls match it in any letter case
  GlobalFunction function;
  std::size_t minArguments;
  std::size_t maxArguments;
  // Whether the call leaves a value on the stack. This decides if it may stand inside an
  // expression and if a statement has to pop it.
  bool givesValue;
};

// A new entry also needs a case in GenerateGlobalCall, and its argument counts must cover what
// that case reads from the call.
constexpr std::array<GlobalFunctionInfo, 7> kGlobalFunctions = {{
    {"stop", GlobalFunction::kStop, 0, 0, false},
    {"play", GlobalFunction::kPlay, 0, 0, false},
    {"gotoAndStop", GlobalFunction::kGotoAndStop, 1, 1, false},
    {"gotoAndPlay", GlobalFunction::kGotoAndPlay, 1, 1, false},
    {"getURL", GlobalFunction::kGetUrl, 1, 2, false},
    {"eval", GlobalFunction::kEval, 1, 1, true},
    {"int", GlobalFunction::kInt, 1, 1, true},
}};

// Changes only A to Z, whatever the locale, so other bytes compare exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The loop indexes both names with one counter, so it needs equal lengths.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Null means the name is not built in, which is no error: the caller then compiles an ordinary
// function call.
const GlobalFunctionInfo* FindGlobalFunction(std::string_view name) {
  for (const GlobalFunctionInfo& info : kGlobalFunctions) {
    if (EqualsIgnoringCase(info.name, name)) return &info;
  }
  return nullptr;
}

// Gives "'stop' takes no arguments", "'eval' takes 1 argument" or "'getURL' takes 1 or 2
// arguments". The last form reads correctly only while the two limits are neighbouring counts.
std::string ArgumentCountText(const GlobalFunctionInfo& info) {
  const std::string name = "'" + std::string(info.name) + "'";
  if (info.maxArguments == 0) return name + " takes no arguments";
  if (info.minArguments == info.maxArguments) {
    return name + " takes " + std::to_string(info.minArguments) +
           (info.minArguments == 1 ? " argument" : " arguments");
  }
  return name + " takes " + std::to_string(info.minArguments) + " or " +
         std::to_string(info.maxArguments) + " arguments";
}

// Comparisons the typed SWF 5 actions lack are built from Less2 and Equals2.
struct BinaryEncoding {
  ast::BinaryOperator op;
  // Generates the right operand before the left, so calls inside the right one also run first.
  bool swapOperands;
  ActionOpcode opcode;
  // Appends a Not, which turns the result into its opposite.
  bool negate;
};

// With only "less" to build on, a > b becomes b < a, a <= b becomes not (b < a), and a >= b
// becomes not (a < b). For 2 <= 2, 2 < 2 is false and its negation gives true.
constexpr std::array<BinaryEncoding, 10> kBinaryEncodings = {{
    {ast::BinaryOperator::kAdd, false, ActionOpcode::kAdd2, false},
    {ast::BinaryOperator::kSubtract, false, ActionOpcode::kSubtract, false},
    {ast::BinaryOperator::kMultiply, false, ActionOpcode::kMultiply, false},
    {ast::BinaryOperator::kDivide, false, ActionOpcode::kDivide, false},
    {ast::BinaryOperator::kEqual, false, ActionOpcode::kEquals2, false},
    {ast::BinaryOperator::kNotEqual, false, ActionOpcode::kEquals2, true},
    {ast::BinaryOperator::kLess, false, ActionOpcode::kLess2, false},
    {ast::BinaryOperator::kGreater, true, ActionOpcode::kLess2, false},
    {ast::BinaryOperator::kLessOrEqual, true, ActionOpcode::kLess2, true},
    {ast::BinaryOperator::kGreaterOrEqual, false, ActionOpcode::kLess2, true},
}};

const BinaryEncoding& EncodingOf(ast::BinaryOperator op) {
  for (const BinaryEncoding& encoding : kBinaryEncodings) {
    if (encoding.op == op) return encoding;
  }
  return kBinaryEncodings.front();  // unreachable: the table covers every operator
}

// A literal frame number that GotoFrame can hold.
std::optional<std::uint16_t> LiteralFrameIndex(const ast::Expression& frame) {
  const auto* number = std::get_if<ast::NumberLiteral>(&frame.node);
  if (!number) return std::nullopt;
  const double value = number->value;
  // These tests make the cast below well defined. Frame 1 becomes 0 and frame 65536 becomes 65535,
  // the largest 16-bit value; 0, 1.5 and 65537 give nothing, and the caller lets the player work
  // out the frame instead.
  if (value != std::trunc(value) || value < 1 || value > kMaxGotoFrame) return std::nullopt;
  return static_cast<std::uint16_t>(value - 1);
}

// The pointer leads into the tree and lives as long as it does. An empty literal still gives a
// non-null pointer, so test the pointer and not the text.
const std::string* LiteralString(const ast::Expression& expression) {
  const auto* literal = std::get_if<ast::StringLiteral>(&expression.node);
  return literal ? &literal->value : nullptr;
}

// What the surroundings do with a call's result: kValue needs exactly one value left on the stack,
// kStatement needs the stack as it was before the call.
enum class CallUse { kValue, kStatement };

// Walks the tree once and emits records on the way, with std::visit choosing the Generate overload
// for each node type. The rule to keep is stack balance: an expression leaves exactly one value, a
// statement leaves none. The first error is handed up through every level and ends the run. The
// assembler and the With depth are state for one script, so each script needs a new generator.
class CodeGenerator {
 public:
  // The code is handed out only when every statement has succeeded; after an error the partial
  // records are dropped with the generator.
  base::Result<ActionCode> Run(const ast::Script& script) {
    for (const ast::StatementPtr& statement : script.statements) {
      if (auto status = GenerateStatement(*statement); !status.Ok()) return status.GetError();
    }
    return out_.TakeCode();
  }

 private:
  using Status = base::Status;

  static Status Fail(std::string_view what, SourcePosition where) {
    return ScriptError(what, where);
  }

  Status GenerateStatement(const ast::Statement& statement) {
    // Nodes carry no position themselves, so the enclosing statement's goes along for error
    // messages.
    return std::visit([&](const auto& node) { return Generate(node, statement.position); },
                      statement.node);
  }

  Status Generate(const ast::ExpressionStatement& node, SourcePosition) {
    const ast::Expression& expression = *node.expression;
    // Calls are treated apart because some, such as stop(), leave nothing on the stack; a Pop
    // after those would take a value that is not theirs.
    if (const auto* call = std::get_if<ast::Call>(&expression.node)) {
      return GenerateCall(*call, expression.position, CallUse::kStatement);
    }
    if (auto status = GenerateExpression(expression); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kPop);
    return base::Done{};
  }

  Status Generate(const ast::Assignment& node, SourcePosition position) {
    if (const auto* member = std::get_if<ast::MemberAccess>(&node.target->node)) {
      // SetMember expects object, name and value in this order, the value on top. The target is
      // not generated as an expression, since that would read the member instead of naming it.
      if (auto status = GenerateExpression(*member->object); !status.Ok()) return status;
      if (auto status = PushString(member->name, position); !status.Ok()) return status;
      if (auto status = GenerateExpression(*node.value); !status.Ok()) return status;
      out_.Emit(ActionOpcode::kSetMember);
      return base::Done{};
    }
    // Relies on the tree's rule that a target is an Identifier or a MemberAccess; std::get throws
    // for anything else.
    const auto& variable = std::get<ast::Identifier>(node.target->node);
    if (auto status = PushString(variable.name, position); !status.Ok()) return status;
    if (auto status = GenerateExpression(*node.value); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kSetVariable);
    return base::Done{};
  }

  Status Generate(const ast::Block& node, SourcePosition) {
    for (const ast::StatementPtr& statement : node.statements) {
      if (auto status = GenerateStatement(*statement); !status.Ok()) return status;
    }
    return base::Done{};
  }

  Status Generate(const ast::If& node, SourcePosition position) {
    if (auto status = GenerateExpression(*node.condition); !status.Ok()) return status;
    // The If action jumps when its value is true, so the condition is inverted to jump over the
    // "then" part when it does not hold.
    out_.Emit(ActionOpcode::kNot);
    const std::size_t skipThen = out_.EmitBranch(ActionOpcode::kIf);
    if (auto status = GenerateStatement(*node.then); !status.Ok()) return status;
    if (!node.otherwise) return PatchBranch(skipThen, position);
    // This Jump must be emitted before skipThen is patched. A false condition then lands just
    // behind the Jump, at the start of the else part, while the "then" part runs into the Jump and
    // skips the else.
    const std::size_t skipElse = out_.EmitBranch(ActionOpcode::kJump);
    if (auto status = PatchBranch(skipThen, position); !status.Ok()) return status;
    if (auto status = GenerateStatement(*node.otherwise); !status.Ok()) return status;
    return PatchBranch(skipElse, position);
  }

  // Lands the branch at the current end of the code. It fails when the part jumped over exceeds
  // 32767 bytes, and the error points at the whole 'if' statement.
  Status PatchBranch(std::size_t branch, SourcePosition position) {
    if (out_.PatchBranchHere(branch)) return base::Done{};
    return Fail("'if' branch too long", position);
  }

  Status Generate(const ast::With& node, SourcePosition position) {
    // Depths 0 to 3 use registers 0 to 3, so a fifth nested level has no register left.
    if (withDepth_ == kWithRegisters) return Fail("'with' nested too deeply", position);
    if (auto status = GenerateExpression(*node.object); !status.Ok()) return status;
    // StoreRegister copies the top of the stack without removing it, so the object is still there
    // for the With action to take.
    out_.StoreRegister(static_cast<std::uint8_t>(withDepth_));
    const std::size_t with = out_.EmitWith();
    // Raised only around the body: the object expression above still belongs to the outer level.
    // Lowering it afterwards lets a following 'with' at the same level reuse the register. An
    // error ends the run, so the early return need not restore it.
    ++withDepth_;
    if (auto status = GenerateStatement(*node.body); !status.Ok()) return status;
    --withDepth_;
    if (out_.PatchWithHere(with)) return base::Done{};
    return Fail("'with' body too long", position);
  }

  Status GenerateExpression(const ast::Expression& expression) {
    return std::visit([&](const auto& node) { return Generate(node, expression.position); },
                      expression.node);
  }

  Status Generate(const ast::NumberLiteral& node, SourcePosition) {
    out_.PushNumber(node.value);
    return base::Done{};
  }

  Status Generate(const ast::StringLiteral& node, SourcePosition position) {
    return PushString(node.value, position);
  }

  Status Generate(const ast::BooleanLiteral& node, SourcePosition) {
    out_.PushBoolean(node.value);
    return base::Done{};
  }

  Status Generate(const ast::NullLiteral&, SourcePosition) {
    out_.PushNull();
    return base::Done{};
  }

  Status Generate(const ast::UndefinedLiteral&, SourcePosition) {
    out_.PushUndefined();
    return base::Done{};
  }

  Status Generate(const ast::Identifier& node, SourcePosition position) {
    // Variables are found by name at run time: the name goes on the stack and GetVariable replaces
    // it with the value.
    if (auto status = PushString(node.name, position); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kGetVariable);
    return base::Done{};
  }

  Status Generate(const ast::MemberAccess& node, SourcePosition position) {
    if (auto status = GenerateExpression(*node.object); !status.Ok()) return status;
    if (auto status = PushString(node.name, position); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kGetMember);
    return base::Done{};
  }

  Status Generate(const ast::Call& node, SourcePosition position) {
    return GenerateCall(node, position, CallUse::kValue);
  }

  Status Generate(const ast::Unary& node, SourcePosition) {
    if (node.op == ast::UnaryOperator::kNot) {
      if (auto status = GenerateExpression(*node.operand); !status.Ok()) return status;
      out_.Emit(ActionOpcode::kNot);
      return base::Done{};
    }
    // A negated literal becomes a single constant, so -5 is one push. For -0 the sign survives,
    // because PushNumber writes negative zero as a double.
    if (const auto* number = std::get_if<ast::NumberLiteral>(&node.operand->node)) {
      out_.PushNumber(-number->value);
      return base::Done{};
    }
    // There is no action for negation, so -x is computed as 0 - x; the zero has to be pushed
    // first.
    out_.PushNumber(0);
    if (auto status = GenerateExpression(*node.operand); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kSubtract);
    return base::Done{};
  }

  Status Generate(const ast::Binary& node, SourcePosition) {
    const BinaryEncoding& encoding = EncodingOf(node.op);
    // The action takes the value pushed first as its left side. For a > b this pushes b, then a,
    // and Less2 tests b < a.
    const ast::Expression& first = encoding.swapOperands ? *node.right : *node.left;
    const ast::Expression& second = encoding.swapOperands ? *node.left : *node.right;
    if (auto status = GenerateExpression(first); !status.Ok()) return status;
    if (auto status = GenerateExpression(second); !status.Ok()) return status;
    out_.Emit(encoding.opcode);
    if (encoding.negate) out_.Emit(ActionOpcode::kNot);
    return base::Done{};
  }

  Status GenerateCall(const ast::Call& call, SourcePosition position, CallUse use) {
    // Member calls are sorted out before the built-in names are looked up, so clip.stop() is a
    // method call on clip and not the global stop().
    if (const auto* method = std::get_if<ast::MemberAccess>(&call.callee->node)) {
      return GenerateMethodCall(call, *method, position, use);
    }
    const auto* function = std::get_if<ast::Identifier>(&call.callee->node);
    if (!function) return Fail("cannot call this expression", position);
    // A built-in name wins over a function of the same name in the script, in any letter case.
    const GlobalFunctionInfo* global = FindGlobalFunction(function->name);
    if (!global) return GenerateFunctionCall(call, function->name, position, use);
    const std::size_t count = call.arguments.size();
    // The generators for built-in functions read their arguments without checking, so the count
    // has to be settled before they run.
    if (count < global->minArguments || count > global->maxArguments) {
      return Fail(ArgumentCountText(*global), position);
    }
    // Without this, an expression such as 1 + stop() would leave the addition one operand short.
    if (!global->givesValue && use == CallUse::kValue) {
      return Fail("'" + std::string(global->name) + "' gives no value", position);
    }
    if (auto status = GenerateGlobalCall(*global, call, position); !status.Ok()) return status;
    // Functions that give no value have left nothing to pop.
    if (global->givesValue && use == CallUse::kStatement) out_.Emit(ActionOpcode::kPop);
    return base::Done{};
  }

  // Pushes the arguments last first, then their count, as CallFunction and CallMethod take them.
  Status GenerateArguments(const ast::Call& call) {
    // For f(1, 2) this pushes 2, then 1, then the count 2, which puts the first argument nearest
    // the top. Calls inside the arguments therefore run last first.
    for (auto argument = call.arguments.rbegin(); argument != call.arguments.rend(); ++argument) {
      if (auto status = GenerateExpression(**argument); !status.Ok()) return status;
    }
    out_.PushNumber(static_cast<double>(call.arguments.size()));
    return base::Done{};
  }

  Status GenerateMethodCall(const ast::Call& call, const ast::MemberAccess& method,
                            SourcePosition position, CallUse use) {
    // CallMethod takes the name from the top, then the object, the count and the arguments, so
    // they are pushed the other way round.
    if (auto status = GenerateArguments(call); !status.Ok()) return status;
    if (auto status = GenerateExpression(*method.object); !status.Ok()) return status;
    if (auto status = PushString(method.name, position); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kCallMethod);
    if (use == CallUse::kStatement) out_.Emit(ActionOpcode::kPop);
    return base::Done{};
  }

  Status GenerateFunctionCall(const ast::Call& call, std::string_view name, SourcePosition position,
                              CallUse use) {
    if (auto status = GenerateArguments(call); !status.Ok()) return status;
    if (auto status = PushString(name, position); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kCallFunction);
    // The player leaves a result even when the function returns nothing, so a call used as a
    // statement always has one value to drop.
    if (use == CallUse::kStatement) out_.Emit(ActionOpcode::kPop);
    return base::Done{};
  }

  Status GenerateGlobalCall(const GlobalFunctionInfo& global, const ast::Call& call,
                            SourcePosition position) {
    switch (global.function) {
      case GlobalFunction::kStop:
        return GenerateTimelineAction(global, call, ActionOpcode::kStop, position);
      case GlobalFunction::kPlay:
        return GenerateTimelineAction(global, call, ActionOpcode::kPlay, position);
      case GlobalFunction::kGotoAndStop:
        return GenerateGoto(global, call, false, position);
      case GlobalFunction::kGotoAndPlay:
        return GenerateGoto(global, call, true, position);
      case GlobalFunction::kGetUrl:
        return GenerateGetUrl(call, position);
      case GlobalFunction::kEval:
        return GenerateConversion(call, ActionOpcode::kGetVariable);
      case GlobalFunction::kInt:
        return GenerateConversion(call, ActionOpcode::kToInteger);
    }
    // Each enumerator returns from its case above; this line only gives the function an end.
    return base::Done{};
  }

  // A timeline call inside a With: a method call on the innermost With object.
  Status GenerateWithTargetCall(const GlobalFunctionInfo& global, const ast::Call& call,
                                SourcePosition position) {
    if (auto status = GenerateArguments(call); !status.Ok()) return status;
    // The innermost object sits one below the current depth: two levels deep, that is register 1.
    out_.PushRegister(static_cast<std::uint8_t>(withDepth_ - 1));
    // Uses the table's spelling, however the script wrote the name.
    if (auto status = PushString(global.name, position); !status.Ok()) return status;
    out_.Emit(ActionOpcode::kCallMethod);
    // The method's result is dropped here because GenerateCall takes these functions to leave no
    // value and adds no Pop.
    out_.Emit(ActionOpcode::kPop);
    return base::Done{};
  }

  Status GenerateTimelineAction(const GlobalFunctionInfo& global, const ast::Call& call,
                                ActionOpcode action, SourcePosition position) {
    // The plain actions steer the current timeline and take no notice of a With object, so inside
    // a With the call has to name its object.
    if (withDepth_ > 0) return GenerateWithTargetCall(global, call, position);
    out_.Emit(action);
    return base::Done{};
  }

  // GotoFrame and GotoLabel leave the timeline stopped, so gotoAndPlay adds Play.
  Status GenerateGoto(const GlobalFunctionInfo& global, const ast::Call& call, bool play,
                      SourcePosition position) {
    // The method takes the script's own argument, so the frame number stays 1-based here, unlike
    // in GotoFrame.
    if (withDepth_ > 0) return GenerateWithTargetCall(global, call, position);
    const ast::Expression& frame = *call.arguments.front();
    // A literal frame is settled now: gotoAndPlay(5) becomes GotoFrame with 4, followed by Play.
    if (auto index = LiteralFrameIndex(frame)) {
      out_.GotoFrame(*index);
    } else if (const std::string* label = LiteralString(frame)) {
      if (!out_.GotoLabel(*label)) return Fail("frame label too long", position);
    } else {
      // Any other expression is evaluated by the player. GotoFrame2 carries the play flag itself,
      // hence the return before the extra Play.
      if (auto status = GenerateExpression(frame); !status.Ok()) return status;
      out_.GotoFrame2(play);
      return base::Done{};
    }
    if (play) out_.Emit(ActionOpcode::kPlay);
    return base::Done{};
  }

  Status GenerateGetUrl(const ast::Call& call, SourcePosition position) {
    const ast::Expression& url = *call.arguments[0];
    // Null when the script gave only a URL; the argument count check in GenerateCall guarantees
    // the first argument.
    const ast::Expression* target = call.arguments.size() > 1 ? call.arguments[1].get() : nullptr;
    const std::string* literalUrl = LiteralString(url);
    const std::string* literalTarget = target ? LiteralString(*target) : nullptr;
    // The GetUrl record holds its strings inside itself, so it serves only when everything given
    // is literal. A computed URL or target needs GetUrl2, which takes both from the stack.
    if (literalUrl && (!target || literalTarget)) {
      // The conditional builds a temporary string that lives until the call has returned, and
      // GetUrl copies the bytes, so no view outlives its text.
      if (out_.GetUrl(*literalUrl, literalTarget ? *literalTarget : "")) return base::Done{};
      return Fail("URL too long", position);
    }
    if (auto status = GenerateExpression(url); !status.Ok()) return status;
    // GetUrl2 always takes two values, so a missing target is pushed as an empty string to keep
    // the stack balanced.
    if (target) {
      if (auto status = GenerateExpression(*target); !status.Ok()) return status;
    } else if (auto status = PushString("", position); !status.Ok()) {
      return status;
    }
    out_.GetUrl2();
    return base::Done{};
  }

  // Both conversions replace one value with one value. eval("a") ends in the same GetVariable as
  // the identifier a, only with a name that may be computed.
  Status GenerateConversion(const ast::Call& call, ActionOpcode conversion) {
    if (auto status = GenerateExpression(*call.arguments.front()); !status.Ok()) return status;
    out_.Emit(conversion);
    return base::Done{};
  }

  // Turns the assembler's refusal of an overlong string into a script error at the given position.
  Status PushString(std::string_view text, SourcePosition position) {
    if (out_.PushString(text)) return base::Done{};
    return Fail("string too long", position);
  }

  ActionAssembler out_;
  // The number of With bodies now being generated, which is also the register the next one will
  // use.
  int withDepth_ = 0;
};

}  // namespace

// A new generator for each call starts with empty code and depth 0, so nothing carries over from
// an earlier script.
base::Result<ActionCode> GenerateActionCode(const ast::Script& script) {
  return CodeGenerator().Run(script);
}

}  // namespace lumiframe::swf
