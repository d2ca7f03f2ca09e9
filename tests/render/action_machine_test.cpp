// ActionMachine: the scripts our movies hold, run against a recording host, and scripts that
// break.
#include "render/action_machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/builder_state.h"
#include "builder/navigation_scripts.h"
#include "builder/sound_placement.h"
#include "swf/action/action_compiler.h"
#include "swf/action/action_opcode.h"

namespace lumiframe::render {
namespace {

using builder::NavButton;
using swf::ActionOpcode;
using Calls = std::vector<std::string>;

// A movie of named clips that records every call a script makes, as "Stop(bg_mc)".
class RecordingHost final : public ScriptHost {
 public:
  // The root goes in first and so takes id 1, which is the id Root() returns. Its parent is a
  // default ClipId.
  RecordingHost() : clips_{{ClipId{}, "root"}} {}

  ClipId AddClip(ClipId parent, std::string name) {
    // An id is the clip's position in clips_ plus one, so it is read from the size after the push.
    // The first clip added behind the root gets 2. Clips must not be removed or reordered, or ids
    // already handed out would name other clips.
    clips_.push_back({parent, std::move(name)});
    return ClipId{static_cast<int>(clips_.size())};
  }
  // Property names in lower case, as the machine passes them.
  void SetProperty(ClipId clip, std::string name, double value) {
    // This seeds a value without recording a call. SetNumberProperty does the reverse: it records
    // the call and stores nothing, so a later read still gives the value seeded here.
    properties_[{clip, std::move(name)}] = value;
  }

  ClipId Root() const override { return ClipId{1}; }
  ClipId Child(ClipId parent, std::string_view name) const override {
    // A plain search by parent and exact name, so clips under different parents may share a name.
    // When nothing matches, the result is a default ClipId, and the cases with missing_mc expect
    // no call at all from that.
    for (std::size_t i = 0; i < clips_.size(); ++i) {
      if (clips_[i].parent == parent && clips_[i].name == name) {
        return ClipId{static_cast<int>(i + 1)};
      }
    }
    return {};
  }
  // Info indexes the vector without a check, so an id outside the known range is answered here
  // with a default ClipId.
  ClipId Parent(ClipId clip) const override { return Known(clip) ? Info(clip).parent : ClipId{}; }

  void Play(ClipId clip) override { Record("Play(" + Name(clip) + ")"); }
  void Stop(ClipId clip) override { Record("Stop(" + Name(clip) + ")"); }
  void GotoFrame(ClipId clip, int frame, bool play) override {
    // PlayText supplies the last argument together with the closing bracket, which is why none is
    // added here. Frame 3 of bg_mc without playing becomes "GotoFrame(bg_mc, 3, stop)".
    Record("GotoFrame(" + Name(clip) + ", " + std::to_string(frame) + PlayText(play));
  }
  void GotoLabel(ClipId clip, std::string_view label, bool play) override {
    Record("GotoLabel(" + Name(clip) + ", " + std::string(label) + PlayText(play));
  }
  std::optional<double> NumberProperty(ClipId clip, std::string_view name) const override {
    // The map's key owns its text, so the view has to be copied into a string for the search. A
    // property that was never seeded gives nullopt, and a script that reads one, such as
    // _root._name, prints "".
    const auto found = properties_.find({clip, std::string(name)});
    if (found == properties_.end()) return std::nullopt;
    return found->second;
  }
  void SetNumberProperty(ClipId clip, std::string_view name, double value) override {
    // A stream writes 50 as "50", where std::to_string would write "50.000000" and the expected
    // calls would have to carry the zeros.
    std::ostringstream number;
    number << value;
    Record("SetNumberProperty(" + Name(clip) + ", " + std::string(name) + ", " + number.str() +
           ")");
  }
  double BytesTotal() const override { return bytesTotal; }

  double bytesTotal = 1000;
  Calls calls;

 private:
  struct ClipInfo {
    ClipId parent;
    std::string name;
  };

  static std::string PlayText(bool play) { return play ? ", play)" : ", stop)"; }
  bool Known(ClipId clip) const {
    // Ids count from 1, so the valid range is 1 up to and including the number of clips.
    return clip.value >= 1 && clip.value <= static_cast<int>(clips_.size());
  }
  const ClipInfo& Info(ClipId clip) const {
    // Callers must have checked Known first: an id of 0 would turn into a huge index.
    return clips_[static_cast<std::size_t>(clip.value - 1)];
  }
  // An unknown clip is recorded as "unknown" and not dropped, so a call made on a bad id shows up
  // in the comparison of calls.
  std::string Name(ClipId clip) const { return Known(clip) ? Info(clip).name : "unknown"; }
  void Record(std::string call) { calls.push_back(std::move(call)); }

  std::vector<ClipInfo> clips_;
  std::map<std::pair<ClipId, std::string>, double> properties_;
};

// The root of a slide show with a navigation panel, a preloader bar, background music and the
// narration clips of slides 2 and 3; the root stands on frame 4 of 9.
class ActionMachineTest : public testing::Test {
 protected:
  // The body runs after the members below are initialised, so host and root can already be used. A
  // test that needs another frame overwrites _currentframe later.
  ActionMachineTest() {
    host.SetProperty(root, "_currentframe", 4);
    host.SetProperty(root, "_totalframes", 9);
  }

  void Run(std::string_view script, ClipId clip) {
    // A compiler warning fails the test, so a script in the tables can't pass by being compiled
    // into something other than what it says.
    const auto code = swf::CompileActionScript(
        script, [](std::string_view warning) { ADD_FAILURE() << warning; });
    // A failed ASSERT returns from Run alone; the calling test goes on. It still has to come
    // before the dereference of code.
    ASSERT_TRUE(code) << script;
    // The same machine serves every Run of a test, so variables set by one script are there for
    // the next one.
    machine.Run(*code, clip);
  }

  // What an expression prints as, read back through the label a script goes to.
  std::string Printed(std::string_view expression) {
    // Earlier calls are lost here, so a test must check host.calls before it prints anything.
    host.calls.clear();
    // The '=' does two jobs. It makes the addition a string concatenation, and it keeps the label
    // from looking like a number: gotoAndStop('7') goes to frame 7, while '=7' stays a label. An
    // empty result still gives the label "=".
    Run("_root.gotoAndStop('=' + (" + std::string(expression) + "));", root);
    const std::string_view prefix = "GotoLabel(root, =";
    const std::string_view suffix = ", stop)";
    // Text in place of a result makes the caller's comparison fail with a hint at what happened,
    // here the number of calls.
    if (host.calls.size() != 1) return "(" + std::to_string(host.calls.size()) + " calls)";
    const std::string_view call = host.calls.front();
    if (!call.starts_with(prefix) || !call.ends_with(suffix)) return std::string(call);
    // For '5' + 1 the call is "GotoLabel(root, =51, stop)", 26 characters. Taking off the 17 of
    // the prefix and the 7 of the suffix leaves "51".
    return std::string(call.substr(prefix.size(), call.size() - prefix.size() - suffix.size()));
  }

  // The order of these members matters, because members are initialised as declared: host has to
  // exist before the clips are added to it, and root before it serves as their parent.
  RecordingHost host;
  ClipId root = host.Root();
  ClipId nav = host.AddClip(root, "nav_mc");
  ClipId bar = host.AddClip(root, "bar_mc");
  ClipId bg = host.AddClip(root, "bg_mc");
  ClipId narration2 = host.AddClip(root, "slide2_sound_mc");
  ClipId narration3 = host.AddClip(root, "slide3_sound_mc");
  ActionMachine machine{host};
};

// The script that stops slide n's narration, as the builder writes it.
std::string NarrationEndScript(int slide) {
  // Only the slide number and the narration flag are set. If the builder adds no script, the
  // result is empty and a case that expects a call fails.
  builder::BuilderState state;
  state.currentSlide = slide;
  state.slideHasNarration = true;
  std::vector<std::string> scripts;
  builder::AddNarrationEndScript(state, scripts);
  return scripts.empty() ? std::string() : scripts.front();
}

// The script is an owned string because one row takes it from NarrationEndScript, whose result is
// a temporary that a view would outlive.
struct ScriptCase {
  std::string script;
  std::string_view clip;  // name of the clip it runs on
  Calls calls;
};

// The clip a script runs on differs on purpose from the clip it addresses in many rows, so a call
// that lands on the running clip by mistake is caught. Going to a frame number and playing gives
// two calls, GotoFrame with stop and then Play, while a label does it in one call with play.
TEST_F(ActionMachineTest, TimelineScriptsReachTheRightClips) {
  const std::map<std::string_view, ClipId> clips = {{"root", root}, {"bg_mc", bg}, {"nav_mc", nav}};
  const ScriptCase cases[] = {
      // What the builder writes.
      {"_root.stop();", "nav_mc", {"Stop(root)"}},
      {"stop();", "bg_mc", {"Stop(bg_mc)"}},
      {"_root.gotoAndPlay('Slide_1');", "root", {"GotoLabel(root, Slide_1, play)"}},
      {"_root.bg_mc.gotoAndPlay('bg_sound_on');", "root", {"GotoLabel(bg_mc, bg_sound_on, play)"}},
      {NarrationEndScript(3), "root", {"GotoLabel(slide3_sound_mc, slide3_sound_off, play)"}},
      {"Stage.showMenu = false;", "root", {}},
      // Other forms the compiler writes.
      {"gotoAndPlay(3);", "bg_mc", {"GotoFrame(bg_mc, 3, stop)", "Play(bg_mc)"}},
      {"gotoAndStop('end');", "bg_mc", {"GotoLabel(bg_mc, end, stop)"}},
      {"gotoAndPlay('Slide_' + 2);", "bg_mc", {"GotoLabel(bg_mc, Slide_2, play)"}},
      {"_root.GOTOANDSTOP(4);", "bg_mc", {"GotoFrame(root, 4, stop)"}},
      {"_root.gotoAndStop('7');", "bg_mc", {"GotoFrame(root, 7, stop)"}},
      {"_root.nextFrame();", "bg_mc", {"GotoFrame(root, 5, stop)"}},
      {"with(_root.bg_mc){play();}", "root", {"Play(bg_mc)"}},
      {"with(_root.missing_mc){play();}", "root", {}},
      {"_parent.stop();", "bg_mc", {"Stop(root)"}},
      {"eval('this').stop();", "bg_mc", {"Stop(bg_mc)"}},
      {"eval('/bg_mc').stop();", "nav_mc", {"Stop(bg_mc)"}},
      {"eval('_root.nav_mc._parent').play();", "bg_mc", {"Play(root)"}},
      {"_root.missing_mc.stop();", "root", {}},
      {"getURL('http://example.com', '_blank'); trace('x');", "root", {}},
      // Properties go to the host as numbers; what is not a number leaves them alone.
      {"_root.bar_mc._xscale = 50;", "root", {"SetNumberProperty(bar_mc, _xscale, 50)"}},
      {"_root._ALPHA = '30';", "root", {"SetNumberProperty(root, _alpha, 30)"}},
      {"_root._alpha = 'half'; _root._x = undefined;", "root", {}},
      {"bar_mc._yscale = getBytesLoaded() / 10;",
       "root",
       {"SetNumberProperty(bar_mc, _yscale, 100)"}},
  };
  for (const ScriptCase& test : cases) {
    SCOPED_TRACE(test.script);
    // The rows share one host, so the calls of the row before must go first.
    host.calls.clear();
    Run(test.script, clips.at(test.clip));
    EXPECT_EQ(host.calls, test.calls);
  }
}

// Gives the script the builder attaches to pressing a button; loop says whether next and previous
// wrap around at the ends of the show.
std::string Press(NavButton button, bool loop) {
  return builder::NavigationPressScript(button, loop);
}

struct NavigationCase {
  std::string_view name;
  std::string script;
  int slide;  // of 5
  bool running;
  bool onLastFrame;
  Calls calls;
};

// Only slides 2 and 3 have a narration clip in the fixture. Leaving one of them first sends that
// clip to its "off" label and then moves the root, whereas leaving slide 1 or 5 moves the root
// alone. A running show also needs the final Play, since the jump itself stops.
TEST_F(ActionMachineTest, NavigationButtonsGoToTheRightSlide) {
  const std::string nextLooping = Press(NavButton::kNext, true);
  const std::string previousLooping = Press(NavButton::kPrevious, true);
  const std::string releasePlay = builder::NavigationReleaseScript(NavButton::kPlay);
  const NavigationCase cases[] = {
      {"NextFromTheMiddle",
       nextLooping,
       2,
       false,
       false,
       {"GotoLabel(slide2_sound_mc, slide2_sound_off, stop)", "GotoLabel(root, Slide_3, stop)"}},
      {"NextFromTheLastLoops", nextLooping, 5, false, false, {"GotoLabel(root, Slide_1, stop)"}},
      {"NextWhileRunningPlays",
       nextLooping,
       3,
       true,
       false,
       {"GotoLabel(slide3_sound_mc, slide3_sound_off, stop)", "GotoLabel(root, Slide_4, stop)",
        "Play(root)"}},
      {"NextFromTheLastStopsWithoutLoop",
       Press(NavButton::kNext, false),
       5,
       false,
       true,
       {"Stop(root)"}},
      {"PreviousFromTheFirstLoops",
       previousLooping,
       1,
       false,
       false,
       {"GotoLabel(root, Slide_5, stop)"}},
      {"PreviousFromTheMiddle",
       previousLooping,
       3,
       false,
       false,
       {"GotoLabel(slide3_sound_mc, slide3_sound_off, stop)", "GotoLabel(root, Slide_2, stop)"}},
      {"FirstFromTheMiddle",
       Press(NavButton::kFirst, true),
       3,
       false,
       false,
       {"GotoLabel(slide3_sound_mc, slide3_sound_off, stop)", "GotoLabel(root, Slide_1, stop)"}},
      {"LastFromTheMiddle",
       Press(NavButton::kLast, false),
       2,
       false,
       false,
       {"GotoLabel(slide2_sound_mc, slide2_sound_off, stop)", "GotoLabel(root, Slide_5, stop)"}},
      {"PlayPressed", Press(NavButton::kPlay, true), 3, false, false, {"Play(root)"}},
      {"PausePressed", Press(NavButton::kPause, true), 3, true, false, {"Stop(root)"}},
      {"ReleasePlayWhileRunning", releasePlay, 1, true, false, {"GotoFrame(nav_mc, 1, stop)"}},
      {"ReleasePlayWhilePaused", releasePlay, 1, false, false, {}},
  };
  for (const NavigationCase& test : cases) {
    SCOPED_TRACE(test.name);
    Run("_root.totalSlides=5;", root);
    // The slide is set again for each row because a press changes curSlide on the root, and the
    // machine keeps it between rows.
    Run("_root.curSlide=" + std::to_string(test.slide) + ";", root);
    Run(test.running ? "_root.bRun=1;" : "_root.bRun=0;", root);
    // The fixture gives the root 9 frames, so 9 puts it at the end of the timeline and 4 in the
    // middle.
    host.SetProperty(root, "_currentframe", test.onLastFrame ? 9 : 4);
    host.calls.clear();
    // The script runs on the panel and not on the root, so it must reach the root's variables and
    // clips by path.
    Run(test.script, nav);
    EXPECT_EQ(host.calls, test.calls);
  }
}

// Two presses lead from slide 2 to 3 and then to 4. The second press leaves slide 3, so that is
// the clip name still held in the panel's curstr, and the root has no curstr of its own.
TEST_F(ActionMachineTest, NextKeepsTheSlideOnTheRootAndItsNamesOnThePanel) {
  Run("_root.totalSlides=5;", root);
  Run("_root.curSlide=2;", root);
  Run(Press(NavButton::kNext, true), nav);
  Run(Press(NavButton::kNext, true), nav);
  // This check has to come before the first Printed, which clears the calls.
  EXPECT_EQ(host.calls.back(), "GotoLabel(root, Slide_4, stop)");
  EXPECT_EQ(Printed("_root.curSlide"), "4");
  EXPECT_EQ(Printed("_root.nav_mc.curstr"), "_root.slide3_sound_mc");
  EXPECT_EQ(Printed("_root.curstr"), "");
}

TEST_F(ActionMachineTest, PreloaderFillsTheBarAndMovesOnOnceLoaded) {
  host.bytesTotal = 5000;
  // The five scripts run one after another and pass their values on through the root's variables.
  // Loaded and total are both 5000, so the bar gets int(1 * 100) = 100 and the last condition is
  // false, which leaves a single call.
  for (std::string_view script :
       {"byteloaded = _root.getBytesLoaded();", "bytetotal = _root.getBytesTotal();",
        "loaded = int ((byteloaded / bytetotal) * 100);", "bar_mc._xscale = loaded;",
        "if(byteloaded < bytetotal){_root.gotoAndPlay('Preloader');}"}) {
    Run(script, root);
  }
  EXPECT_EQ(host.calls, Calls{"SetNumberProperty(bar_mc, _xscale, 100)"});
}

TEST_F(ActionMachineTest, PreloaderWaitsWhileBytesAreMissing) {
  // The counts are set by hand to get a half-loaded state: 1 / 3 * 100 is 33.33, int makes it 33,
  // and 1 < 3 sends the root back to the Preloader label.
  Run("byteloaded = 1; bytetotal = 3;", root);
  Run("loaded = int ((byteloaded / bytetotal) * 100);", root);
  Run("bar_mc._xscale = loaded;", root);
  Run("if(byteloaded < bytetotal){_root.gotoAndPlay('Preloader');}", root);
  EXPECT_EQ(host.calls,
            (Calls{"SetNumberProperty(bar_mc, _xscale, 33)", "GotoLabel(root, Preloader, play)"}));
}

TEST_F(ActionMachineTest, VariablesLivePerClipAndIgnoreLetterCase) {
  Run("x = 'a';", nav);
  Run("x = 'b';", bg);
  // Inside the With, bg_mc has x but no y; after it, names are the root's again.
  Run("with(_root.bg_mc){X = 'c'; y = 'd';} x = 'e';", root);
  EXPECT_EQ(Printed("_root.nav_mc.x + _root.bg_mc.x + y + x"), "acde");
  EXPECT_EQ(Printed("'' + _root.bg_mc.y"), "");
}

struct PrintCase {
  std::string_view expression;
  std::string_view printed;
};

// Each operator reaches its value rule (action_value_test.cpp has the rules themselves), and
// names read as clips, properties or undefined.
TEST_F(ActionMachineTest, ExpressionsApplyTheValueRulesToWhatNamesHold) {
  // An undefined result prints as "", so 1 < 'x' is neither true nor false here. The string 'true'
  // counts as false because it is not a number, hence !'true' is true.
  const PrintCase cases[] = {
      {"'5' + 1", "51"},
      {"'5' - 1", "4"},
      {"' 5' * 2", "10"},
      {"1/3", "0.333333333333333"},
      {"1 == '1.0'", "true"},
      {"2 < '10'", "true"},
      {"'2' < '10'", "false"},
      {"1 < 'x'", ""},
      {"!'true'", "true"},
      {"int('12.5')", "12"},
      {"undefined", ""},
      {"null", "null"},
      {"true", "true"},
      {"nothing", ""},
      {"nothing + 1", "1"},
      {"!_root", "false"},
      {"_root.bar_mc == bar_mc", "true"},
      {"_root.bar_mc == _root.bg_mc", "false"},
      {"_root.bar_mc._parent == _root", "true"},
      {"_root._currentFrame", "4"},
      {"_root._name", ""},
  };
  for (const PrintCase& test : cases) {
    SCOPED_TRACE(test.expression);
    EXPECT_EQ(Printed(test.expression), test.printed);
  }
}

// ---- Hand-written action records.

using ByteList = std::vector<std::uint8_t>;

// An action without operands is the opcode byte alone, with no length behind it. This makes stop
// and play exactly one byte long, which the jump offsets below count on.
ByteList Action(ActionOpcode opcode) { return {static_cast<std::uint8_t>(opcode)}; }

// A record is the opcode, the payload's length in two bytes with the low byte first, and the
// payload. A payload of 1001 bytes, 0x03E9, gets the length bytes E9 03. More than 65535 bytes
// would not fit the length.
ByteList Record(ActionOpcode opcode, const ByteList& payload) {
  ByteList bytes = {static_cast<std::uint8_t>(opcode), static_cast<std::uint8_t>(payload.size()),
                    static_cast<std::uint8_t>(payload.size() >> 8)};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

// Strings in action records end with a zero byte, so the text itself must not contain one.
ByteList Text(std::string_view text) {
  ByteList bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

ByteList PushString(std::string_view text) {
  ByteList payload = {static_cast<std::uint8_t>(swf::PushType::kString)};
  const ByteList bytes = Text(text);
  payload.insert(payload.end(), bytes.begin(), bytes.end());
  return Record(ActionOpcode::kPush, payload);
}

// The integer takes four bytes with the lowest first. The upper three are zero, which limits the
// helper to values from 0 to 255.
ByteList PushInteger(std::uint8_t value) {
  return Record(ActionOpcode::kPush,
                {static_cast<std::uint8_t>(swf::PushType::kInteger), value, 0, 0, 0});
}

// The offset counts from the end of the jump record, which is 5 bytes long, so Jump(-5) lands on
// itself. It becomes unsigned before it is split: -5 is 0xFFFB and is written as FB FF.
ByteList Jump(std::int16_t offset) {
  const auto bits = static_cast<std::uint16_t>(offset);
  return Record(ActionOpcode::kJump,
                {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)});
}

ByteList Join(std::initializer_list<ByteList> parts) {
  ByteList bytes;
  for (const ByteList& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

struct BytesCase {
  std::string_view name;
  ByteList bytes;
  Calls calls;  // run on bg_mc
};

// What ran before the break must stay recorded and what follows it must not run. A jump of 1 skips
// the one-byte stop, while a jump outside the code ends the script. A With body that claims 0xFFFF
// bytes is the exception: it still runs as far as the code goes.
TEST_F(ActionMachineTest, BrokenScriptsStopWhereTheyBreak) {
  const ByteList stop = Action(ActionOpcode::kStop);
  const ByteList play = Action(ActionOpcode::kPlay);
  // Each byte is a push type that carries no data, so one record pushes 1001 nulls. With its
  // 3-byte header it is 1004 bytes long, and the jump in the StackFlood row goes back 1009 to its
  // start, past which play is not repeated.
  ByteList manyNulls(1 + 1000, static_cast<std::uint8_t>(swf::PushType::kNull));
  const ByteList floodStack = Record(ActionOpcode::kPush, manyNulls);
  const BytesCase cases[] = {
      {"TruncatedRecord", Join({stop, {0x96, 0x05, 0x00, 0x07, 0x01}}), {"Stop(bg_mc)"}},
      {"RecordLongerThanTheCode", Join({play, {0x96, 0xFF, 0xFF, 0x02}}), {"Play(bg_mc)"}},
      {"UnknownAction", Join({play, {0x55}, stop}), {"Play(bg_mc)"}},
      {"EndAction", Join({play, {0x00}, stop}), {"Play(bg_mc)"}},
      {"StringWithoutEnd", Record(ActionOpcode::kGotoLabel, {'a', 'b'}), {}},
      {"ConstantWithoutPool", Join({Record(ActionOpcode::kPush, {8, 0}), stop}), {}},
      {"JumpBeforeTheStart", Join({Jump(-100), stop}), {}},
      {"JumpPastTheEnd", Join({Jump(100), stop}), {}},
      {"JumpOverAnAction", Join({Jump(1), stop, play}), {"Play(bg_mc)"}},
      {"EndlessLoop", Join({play, Jump(-5)}), {"Play(bg_mc)"}},
      {"StackFlood",
       Join({play, floodStack, Jump(static_cast<std::int16_t>(-(floodStack.size() + 5)))}),
       {"Play(bg_mc)"}},
      // Missing operands are undefined, which prints as "".
      {"StackUnderflow",
       Join({PushString("Slide_"), Action(ActionOpcode::kStringAdd),
             Record(ActionOpcode::kGotoFrame2, {0})}),
       {"GotoLabel(bg_mc, Slide_, stop)"}},
      {"WithBodyPastTheEnd",
       Join({PushString("_root.nav_mc"), Action(ActionOpcode::kGetVariable),
             Record(ActionOpcode::kWith, {0xFF, 0xFF}), PushInteger(0), PushString("play"),
             Action(ActionOpcode::kCallFunction)}),
       {"Play(nav_mc)"}},
      {"SetTarget",
       Join({Record(ActionOpcode::kSetTarget, Text("/nav_mc")), stop,
             Record(ActionOpcode::kSetTarget, Text("")), play,
             Record(ActionOpcode::kSetTarget, Text("missing_mc")), stop}),
       {"Stop(nav_mc)", "Play(bg_mc)"}},
      // _yscale (3) of bar_mc set to the root's _currentframe (4).
      {"PropertiesByIndex",
       Join({PushString("/bar_mc"), PushInteger(3), PushString("_root"), PushInteger(4),
             Action(ActionOpcode::kGetProperty), Action(ActionOpcode::kSetProperty)}),
       {"SetNumberProperty(bar_mc, _yscale, 4)"}},
  };
  for (const BytesCase& test : cases) {
    SCOPED_TRACE(test.name);
    host.calls.clear();
    // The bytes go to the machine directly, without the compiler, which would not write such
    // records.
    machine.Run(swf::ActionCode{test.bytes}, bg);
    EXPECT_EQ(host.calls, test.calls);
  }
}

// Play runs once per pass, so the number of recorded calls tells how many passes were made before
// the machine gave up.
TEST_F(ActionMachineTest, DoublingAStringForeverEnds) {
  const auto ignore = [](std::string_view) {};
  const auto start = swf::CompileActionScript("s = 'ab';", ignore);
  const auto twice = swf::CompileActionScript("s = s + s;", ignore);
  // Both results are dereferenced below, so a failed compilation has to end the test here.
  ASSERT_TRUE(start && twice);
  ByteList bytes = Join({start->bytes, twice->bytes, Action(ActionOpcode::kPlay)});
  // The jump goes back over the doubling, the one-byte play and its own 5 bytes. It stops short of
  // the first assignment, which would otherwise reset s to 'ab' on every pass.
  const ByteList back = Jump(static_cast<std::int16_t>(-(twice->bytes.size() + 1 + 5)));
  bytes.insert(bytes.end(), back.begin(), back.end());
  machine.Run(swf::ActionCode{bytes}, bg);
  // After n passes the string is 2 * 2^n characters long, so more than 10 passes means ordinary
  // growth past 2048 characters is allowed. Fewer than 100 means a limit ended the loop, as no
  // memory could hold 2^100 characters.
  EXPECT_GT(host.calls.size(), 10u);
  EXPECT_LT(host.calls.size(), 100u);
}

}  // namespace
}  // namespace lumiframe::render
