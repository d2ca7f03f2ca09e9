// The scripts the movie builder compiles: every one compiles, and the ones whose bytecode shape
// decides what the player does compile to that shape.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "compile_for_test.h"
#include "swf/action/action_string_literal.h"

namespace lumiframe::swf {
namespace {

// The navigation press scripts are concatenations of these texts.
constexpr std::string_view kNarrationOff = "curstr2='slide'+_root.curSlide+'_sound_off';";
// Holds the clip's path as text for eval: on slide 3, curstr is '_root.slide3_sound_mc' and
// curstr2 is 'slide3_sound_off'.
constexpr std::string_view kNarrationClip = "curstr='_root.slide'+_root.curSlide+'_sound_mc';";
// Needs curstr and curstr2 set beforehand. The with block makes the jump act on the narration clip
// instead of the button's own timeline.
constexpr std::string_view kStopNarrationAfterFirst =
    "if(_root.curSlide>1){with(eval(curstr)){gotoAndstop(curstr2);}}";
// The looping scripts use this unguarded form, because they leave the current slide even from the
// first or last one.
constexpr std::string_view kStopNarration = "with(eval(curstr)){gotoAndstop(curstr2);}";
constexpr std::string_view kStopNarrationBeforeLast =
    "if(_root.curSlide<_root.totalSlides){with(eval(curstr)){gotoAndstop(curstr2);}}";
constexpr std::string_view kGoFirst = "if(_root.curSlide>1){_root.gotoAndStop('Slide_1');}";
// Lowers curSlide before building the label, so from slide 3 it jumps to 'Slide_2'.
constexpr std::string_view kGoPrevious =
    "if(_root.curSlide>1){_root.curSlide=_root.curSlide-1;_root.gotoAndStop('Slide_'+_root."
    "curSlide);}";
// Must directly follow kGoPrevious, whose if it continues. As a separate if it would also run
// after the step from slide 2 to 1 and jump on to the last slide.
constexpr std::string_view kWrapToLast =
    "else if(_root.curSlide==1){_root.gotoAndStop(('Slide_'+_root.totalSlides));}";
// Raises curSlide before building the label: from slide 2 of 3 it jumps to 'Slide_3'.
constexpr std::string_view kGoNext =
    "if(_root.curSlide<_root.totalSlides){_root.curSlide=_root.curSlide+1;_root.gotoAndStop('"
    "Slide_'+_root.curSlide);}";
// Must directly follow kGoNext for the same reason: stepping from slide 2 to 3 of 3 makes this
// condition true, and only the else keeps it from jumping back to the first.
constexpr std::string_view kWrapToFirst =
    "else if(_root.curSlide==_root.totalSlides){_root.gotoAndStop('Slide_1');}";
// Jumps without writing curSlide, as kGoFirst does.
constexpr std::string_view kGoLast =
    "if(_root.curSlide<_root.totalSlides){_root.gotoAndStop('Slide_'+_root.totalSlides);}";
// The jumps above leave the root timeline stopped, so a running show has to be started again.
constexpr std::string_view kResume = "if(_root.bRun==1){_root.play();}";
// Belongs after kResume, whose play() would otherwise undo this stop.
constexpr std::string_view kStopAtEnd =
    "if(_root._currentFrame == _root._totalFrames){_root.stop();}";
constexpr std::string_view kPlay = "_root.play();_root.bRun=1;";
// Follows kPlay and takes back both of its effects on the last frame: the timeline stops and bRun
// returns to 0.
constexpr std::string_view kStopAtEndAndPause =
    "if(_root._currentFrame == _root._totalFrames){_root.stop();_root.bRun=0;}";
// With bRun at 0, a later kResume does nothing, so navigation while paused stays paused.
constexpr std::string_view kPause = "_root.stop();_root.bRun=0;";

// Adds no separator, so each text has to end in a semicolon or a closing brace.
std::string Concatenate(std::initializer_list<std::string_view> texts) {
  std::string script;
  for (std::string_view text : texts) script += text;
  return script;
}

struct Script {
  std::string name;
  std::string text;

  friend void PrintTo(const Script& script, std::ostream* out) { *out << script.text; }
};

// The names become test names, so they must be unique and contain only letters, digits or
// underscores.
std::vector<Script> BuilderScripts() {
  // In the press scripts the order matters: the narration strings are built first, while curSlide
  // still names the slide being left. Once kGoNext or kGoPrevious has changed it, they would name
  // the wrong clip.
  return {
      // Build driver: context menu, playback flag, link, background music.
      {"HideMenu", "Stage.showMenu = false;"},
      {"Running", "_root.bRun=1;"},
      {"Link", "getURL('http://www.example.com/show.html','_blank');"},
      {"EmptyLink", "getURL('','');"},
      {"QuotedLink", "getURL(" + QuoteActionScriptString("http://x.org/?q='a\"b'") + "," +
                         QuoteActionScriptString("_self") + ");"},
      {"MusicOn", "_root.bg_mc.gotoAndPlay('bg_sound_on');"},
      // Slide timeline.
      {"TotalSlides", "_root.totalSlides=3;"},
      {"NoSlides", "_root.totalSlides=0;"},
      {"CurrentSlide", "_root.curSlide=12;"},
      {"NarrationOn", "_root.slide3_sound_mc.gotoAndPlay('slide3_sound_on');"},
      {"NarrationOff", "_root.slide3_sound_mc.gotoAndPlay('slide3_sound_off');"},
      {"LoopBack", "_root.gotoAndPlay('Slide_1');"},
      {"End", "_root.stop();"},
      // Sound clip frames and the navigation strip's frames.
      {"ClipStop", "stop();"},
      // Navigation buttons: release scripts of play and pause, then the press scripts.
      {"PlayRelease", "if(_root.bRun==1)gotoAndstop(1);"},
      {"PauseRelease", "if(_root.bRun==0)gotoAndstop(2);"},
      {"FirstPress",
       Concatenate({kNarrationOff, kNarrationClip, kStopNarrationAfterFirst, kGoFirst, kResume})},
      {"PreviousPressLooping", Concatenate({kNarrationOff, kNarrationClip, kStopNarration,
                                            kGoPrevious, kWrapToLast, kResume})},
      {"PreviousPress", Concatenate({kNarrationOff, kNarrationClip, kStopNarrationAfterFirst,
                                     kGoPrevious, kResume})},
      {"NextPressLooping", Concatenate({kNarrationOff, kNarrationClip, kStopNarration, kGoNext,
                                        kWrapToFirst, kResume})},
      {"NextPress", Concatenate({kNarrationOff, kNarrationClip, kStopNarrationBeforeLast, kGoNext,
                                 kResume, kStopAtEnd})},
      {"LastPressLooping",
       Concatenate({kNarrationOff, kNarrationClip, kStopNarrationBeforeLast, kGoLast, kResume})},
      {"LastPress", Concatenate({kNarrationOff, kNarrationClip, kStopNarrationBeforeLast, kGoLast,
                                 kResume, kStopAtEnd})},
      {"PlayPressLooping", std::string(kPlay)},
      {"PlayPress", Concatenate({kPlay, kStopAtEndAndPause})},
      {"PausePress", std::string(kPause)},
      // Preloader.
      {"BytesLoaded", "byteloaded = _root.getBytesLoaded();"},
      {"BytesTotal", "bytetotal = _root.getBytesTotal();"},
      {"LoadedShare", "loaded = int ((byteloaded / bytetotal) * 100);"},
      {"BarLength", "bar_mc._xscale = loaded;"},
      {"WaitForBytes", "if(byteloaded < bytetotal){_root.gotoAndPlay('Preloader');}"},
  };
}

class BuilderScript : public testing::TestWithParam<Script> {};

TEST_P(BuilderScript, CompilesToWellFormedRecords) {
  const std::vector<std::string> lines = CompileToLines(GetParam().text);
  // Asks only that something was compiled; the exact records are compared for the scripts in
  // Shapes().
  EXPECT_FALSE(lines.empty());
}

INSTANTIATE_TEST_SUITE_P(All, BuilderScript, testing::ValuesIn(BuilderScripts()),
                         [](const auto& info) { return info.param.name; });

// Scripts whose encoding decides what the player does, with their exact disassembly.
struct Shape {
  std::string name;
  std::string text;
  // The expected records in order, without an End line. Arguments come before their count, then
  // the object and the method name, then CallMethod. A call used as a statement ends with Pop to
  // discard its result, while one used as a value keeps it.
  std::vector<std::string> lines;

  friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.text; }
};

// Branch and With sizes are in bytes and depend on the names inside. A string Push takes its
// length + 5, an integer Push 8, a register Push 5 and a plain action 1. "With 44" is 12 for
// 'curstr2', 1 for GetVariable, 8 for the count, 5 for the register, 16 for 'gotoAndStop', and 1
// each for CallMethod and Pop.
std::vector<Shape> Shapes() {
  // An if negates its condition with Not and branches over the body when it fails. With an else,
  // the distance includes the 5-byte Jump that ends the body: 59 + 5 gives "If +64". A
  // greater-than test is a Less2 with its operands swapped, so the 1 is pushed first. GotoFrame
  // counts from 0, so gotoAndstop(1) gives "GotoFrame 0". In the with case, the second GetVariable
  // performs the eval, and register 0 keeps the clip as the object of the method call.
  return {
      {"MemberAssignment",
       "_root.bRun=1;",
       {"Push '_root'", "GetVariable", "Push 'bRun'", "Push 1", "SetMember"}},
      {"BooleanMember",
       "Stage.showMenu = false;",
       {"Push 'Stage'", "GetVariable", "Push 'showMenu'", "Push false", "SetMember"}},
      {"LiteralLinkIsGetUrl", "getURL('http://a.b/','_blank');", {"GetURL 'http://a.b/' '_blank'"}},
      {"MethodCallOnClipPopsItsResult",
       "_root.bg_mc.gotoAndPlay('bg_sound_on');",
       {"Push 'bg_sound_on'", "Push 1", "Push '_root'", "GetVariable", "Push 'bg_mc'", "GetMember",
        "Push 'gotoAndPlay'", "CallMethod", "Pop"}},
      {"MethodCallWithoutArguments",
       "_root.stop();",
       {"Push 0", "Push '_root'", "GetVariable", "Push 'stop'", "CallMethod", "Pop"}},
      {"BareStop", "stop();", {"Stop"}},
      {"ConcatenationUsesTypedAdd",
       "curstr2='slide'+_root.curSlide+'_sound_off';",
       {"Push 'curstr2'", "Push 'slide'", "Push '_root'", "GetVariable", "Push 'curSlide'",
        "GetMember", "Add2", "Push '_sound_off'", "Add2", "SetVariable"}},
      {"ReleaseScriptGoesToFrameOfOwnTimeline",
       "if(_root.bRun==1)gotoAndstop(1);",
       {"Push '_root'", "GetVariable", "Push 'bRun'", "GetMember", "Push 1", "Equals2", "Not",
        "If +5", "GotoFrame 0"}},
      {"WithCallsTheClipsOwnMethod",
       "with(eval(curstr)){gotoAndstop(curstr2);}",
       {"Push 'curstr'", "GetVariable", "GetVariable", "StoreRegister 0", "With 44",
        "Push 'curstr2'", "GetVariable", "Push 1", "Push register 0", "Push 'gotoAndStop'",
        "CallMethod", "Pop"}},
      {"JumpToComputedLabel",
       "_root.gotoAndStop(('Slide_'+_root.totalSlides));",
       {"Push 'Slide_'", "Push '_root'", "GetVariable", "Push 'totalSlides'", "GetMember", "Add2",
        "Push 1", "Push '_root'", "GetVariable", "Push 'gotoAndStop'", "CallMethod", "Pop"}},
      {"IfElseIfSkipsTheElseBranch",
       "if(_root.curSlide>1){_root.curSlide=_root.curSlide-1;}"
       "else if(_root.curSlide==1){_root.play();}",
       {"Push 1",
        "Push '_root'",
        "GetVariable",
        "Push 'curSlide'",
        "GetMember",
        "Less2",
        "Not",
        "If +64",
        "Push '_root'",
        "GetVariable",
        "Push 'curSlide'",
        "Push '_root'",
        "GetVariable",
        "Push 'curSlide'",
        "GetMember",
        "Push 1",
        "Subtract",
        "SetMember",
        "Jump +70",
        "Push '_root'",
        "GetVariable",
        "Push 'curSlide'",
        "GetMember",
        "Push 1",
        "Equals2",
        "Not",
        "If +30",
        "Push 0",
        "Push '_root'",
        "GetVariable",
        "Push 'play'",
        "CallMethod",
        "Pop"}},
      {"FramePropertiesAreMembers",
       "if(_root._currentFrame == _root._totalFrames){_root.stop();}",
       {"Push '_root'", "GetVariable", "Push '_currentFrame'", "GetMember", "Push '_root'",
        "GetVariable", "Push '_totalFrames'", "GetMember", "Equals2", "Not", "If +30", "Push 0",
        "Push '_root'", "GetVariable", "Push 'stop'", "CallMethod", "Pop"}},
      {"MethodCallAsValue",
       "byteloaded = _root.getBytesLoaded();",
       {"Push 'byteloaded'", "Push 0", "Push '_root'", "GetVariable", "Push 'getBytesLoaded'",
        "CallMethod", "SetVariable"}},
      {"IntegerOfArithmetic",
       "loaded = int ((byteloaded / bytetotal) * 100);",
       {"Push 'loaded'", "Push 'byteloaded'", "GetVariable", "Push 'bytetotal'", "GetVariable",
        "Divide", "Push 100", "Multiply", "ToInteger", "SetVariable"}},
      {"ClipPropertyAssignment",
       "bar_mc._xscale = loaded;",
       {"Push 'bar_mc'", "GetVariable", "Push '_xscale'", "Push 'loaded'", "GetVariable",
        "SetMember"}},
      {"LoopWhileLoading",
       "if(byteloaded < bytetotal){_root.gotoAndPlay('Preloader');}",
       {"Push 'byteloaded'", "GetVariable", "Push 'bytetotal'", "GetVariable", "Less2", "Not",
        "If +51", "Push 'Preloader'", "Push 1", "Push '_root'", "GetVariable", "Push 'gotoAndPlay'",
        "CallMethod", "Pop"}},
  };
}

class BuilderScriptShape : public testing::TestWithParam<Shape> {};

TEST_P(BuilderScriptShape, DisassemblesTo) {
  // Compares the whole list, so renaming a variable in a script can also change the If, Jump or
  // With numbers around it.
  EXPECT_EQ(CompileToLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Encodings, BuilderScriptShape, testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

// Byte strings that were checked in a player, and the scripts they came from.
struct PlayerCheckedBytes {
  std::string name;
  std::string text;
  // Two-digit bytes separated by exactly one space, the layout FromHex steps through.
  std::string hex;

  friend void PrintTo(const PlayerCheckedBytes& bytes, std::ostream* out) { *out << bytes.text; }
};

// Moves three characters at a time, two digits and a space, so a literal split over several source
// lines needs the space at the end of each piece but the last. Without it, the following pairs
// would be read out of step.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  // Adding to i instead of subtracting from size() avoids wrapping around on an empty string. For
  // "96 07", of length 5, i takes 0 and 3; a single digit left at the end is ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

class PlayerChecked : public testing::TestWithParam<PlayerCheckedBytes> {};

TEST_P(PlayerChecked, CompilesToTheSameBytes) {
  const CompileOutcome outcome = CompileCollectingWarnings(GetParam().text);
  // Fatal, because the next line dereferences the optional.
  ASSERT_TRUE(outcome.code.has_value());
  // Compares raw bytes, which also covers what the disassembly does not show, such as how values
  // are grouped and encoded. The compiled code carries no closing End byte, so the expected bytes
  // have none either.
  EXPECT_EQ(outcome.code->bytes, FromHex(GetParam().hex));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PlayerChecked,
    testing::Values(
        PlayerCheckedBytes{"TotalSlides", "_root.totalSlides=3;",
                           "96 07 00 00 5F 72 6F 6F 74 00 1C 96 0D 00 00 74 6F 74 61 6C 53 6C 69 "
                           "64 65 73 00 96 05 00 07 03 00 00 00 4F"},
        PlayerCheckedBytes{"HideMenu", "Stage.showMenu=false;",
                           "96 07 00 00 53 74 61 67 65 00 1C 96 0A 00 00 73 68 6F 77 4D 65 6E 75 "
                           "00 96 02 00 05 00 4F"},
        PlayerCheckedBytes{"StopRoot", "_root.stop();",
                           "96 05 00 07 00 00 00 00 96 07 00 00 5F 72 6F 6F 74 00 1C 96 06 00 00 "
                           "73 74 6F 70 00 52 17"},
        PlayerCheckedBytes{"JumpToSlide", "_root.gotoAndStop('Slide_'+_root.curSlide);",
                           "96 08 00 00 53 6C 69 64 65 5F 00 96 07 00 00 5F 72 6F 6F 74 00 1C 96 "
                           "0A 00 00 63 75 72 53 6C 69 64 65 00 4E 47 96 05 00 07 01 00 00 00 96 "
                           "07 00 00 5F 72 6F 6F 74 00 1C 96 0D 00 00 67 6F 74 6F 41 6E 64 53 74 "
                           "6F 70 00 52 17"},
        PlayerCheckedBytes{"OpenLink", "getURL('http://x','_blank');",
                           "83 10 00 68 74 74 70 3A 2F 2F 78 00 5F 62 6C 61 6E 6B 00"},
        PlayerCheckedBytes{"LoadedShare", "loaded=int((byteloaded/bytetotal)*100);",
                           "96 08 00 00 6C 6F 61 64 65 64 00 96 0C 00 00 62 79 74 65 6C 6F 61 64 "
                           "65 64 00 1C 96 0B 00 00 62 79 74 65 74 6F 74 61 6C 00 1C 0D 96 05 00 "
                           "07 64 00 00 00 0C 18 1D"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumiframe::swf
