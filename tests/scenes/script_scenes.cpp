// Scenes of the ActionScript compiler: scripts shaped like the movie builder's own, each proven
// by the colour the player shows afterwards. Frames of these movies show their colour in the
// indicator (SceneWriter::AddFrame); a frame that only a fault reaches shows magenta.
#include <initializer_list>
#include <memory>
#include <string>

#include "scene_writer.h"

namespace lumiframe::scenes {
namespace {

// Frames the player must not leave once there: checked again after a few frames.
constexpr int kSettleFrames = 6;

struct FrameSpec {
  swf::Rgb colour;
  std::string_view label;
  std::string_view script;
};

// A root timeline of frames showing their colours, which the player must reach green on and
// stay there.
void SaveFramesEndingGreen(SceneWriter& writer, std::string_view name,
                           std::initializer_list<FrameSpec> frames) {
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  swf::DisplayItem shown;
  for (const FrameSpec& frame : frames) {
    writer.AddFrame(movie, shown, frame.colour, frame.label, frame.script);
  }
  Steps steps;
  steps.Expect(kIndicatorX, kIndicatorY, kGreen).WaitFrames(kSettleFrames);
  steps.Expect(kIndicatorX, kIndicatorY, kGreen);
  writer.Save(name, movie, steps);
}

// A clip of two frames that each stop: the colours, and a label for each when not empty.
std::shared_ptr<const swf::MovieClip> TwoFrameClip(SceneWriter& writer, swf::Rgb first,
                                                   std::string_view firstLabel, swf::Rgb second,
                                                   std::string_view secondLabel) {
  auto clip = std::make_shared<swf::MovieClip>();
  swf::DisplayItem shown;
  writer.AddFrame(*clip, shown, first, firstLabel, "stop();");
  writer.AddFrame(*clip, shown, second, secondLabel, "stop();");
  return clip;
}

// _root variables set in one frame, read in the next, strings built from them and compared,
// int() and arithmetic, and an if / else if / else chain that reaches "ok" only when all hold.
void VariablesAndBranches(SceneWriter& writer) {
  SaveFramesEndingGreen(
      writer, "script_variables_branches",
      {{kRed, "", "_root.n=2;_root.s='a'+_root.n;a=int(7/2);b=a*3+1-2;c=int(0-7/2);"},
       {kRed, "",
        "if(_root.n==1){gotoAndStop('bad');}"
        "else if(_root.s=='a2'){if(b==8){if(c==0-3){gotoAndStop('ok');}}}"
        "else{gotoAndStop('bad');}"},
       {kMagenta, "bad", "stop();"},
       {kGreen, "ok", "stop();"}});
}

// gotoAndPlay to a label built by concatenation must go on playing from there (a stop at the
// yellow frame would hold it); gotoAndStop to another built label must stay on the green frame.
void GotoBuiltLabels(SceneWriter& writer) {
  SaveFramesEndingGreen(writer, "script_goto_built_labels",
                        {{kRed, "", "k=2;gotoAndPlay('Step_'+k);"},
                         {kMagenta, "", "stop();"},
                         {kYellow, "Step_2", ""},
                         {kCyan, "", "_root.gotoAndStop('Step_'+(k+1));"},
                         {kMagenta, "Step_4", "stop();"},
                         {kGreen, "Step_3", ""}});
}

// Two instances of a clip (red; its label "b" green), "clip" and "other", beside the root's
// indicator (blue). The root's frame 2 sends "clip" to "b" through with(eval(...)) as the
// navigation scripts stop a narration, then a clip that does not exist (which must do nothing,
// and not end the script), then "other" with a literal path and label. The root has a label "b"
// of its own (magenta): it shows only if a with block moved the root instead.
void WithEvalOnNamedClip(SceneWriter& writer) {
  const auto clip = TwoFrameClip(writer, kRed, "", kGreen, "b");

  swf::Movie movie;
  SetUpStage(movie, kWhite);
  constexpr int kOtherY = 70;
  for (auto [name, y] : {std::pair{"clip", 0}, {"other", kOtherY}}) {
    swf::DisplayItem placed = movie.Add(clip);
    placed.SetName(name);
    placed.MoveTo(100, y);
  }
  swf::DisplayItem shown;
  writer.AddFrame(movie, shown, kBlue);
  writer.AddFrame(movie, shown, kBlue, "",
                  "curstr2='b';curstr='_root.clip';with(eval(curstr)){gotoAndstop(curstr2);}"
                  "with(eval('_root.missing')){gotoAndStop('b');}"
                  "with(eval('_root.other')){gotoAndStop('b');}stop();");
  writer.AddFrame(movie, shown, kMagenta, "b", "stop();");
  Steps steps;
  steps.Expect(kIndicatorX + 100, kIndicatorY, kGreen);
  steps.Expect(kIndicatorX + 100, kIndicatorY + kOtherY, kGreen).WaitFrames(kSettleFrames);
  steps.Expect(kIndicatorX, kIndicatorY, kBlue).Expect(kIndicatorX + 100, kIndicatorY, kGreen);
  writer.Save("script_with_eval_clip", movie, steps);
}

// _root._currentFrame and _root._totalFrames checked as numbers in frame 2, then the stop at
// the last frame as the navigation scripts write it. Should the stop not happen, the movie
// loops to frame 1, which then stops on red.
void CurrentAndTotalFrames(SceneWriter& writer) {
  SaveFramesEndingGreen(
      writer, "script_current_total_frames",
      {{kRed, "", "if(seen==1){stop();}"},
       {kYellow, "", "if(_root._currentFrame==2){if(_root._totalFrames==3){counted=1;}}"},
       {kGreen, "",
        "seen=1;if(counted==1){if(_root._currentFrame == _root._totalFrames){_root.stop();}}"}});
}

// The navigation buttons' press scripts with looping on, as the movie builder writes them.
std::string NavigationScript(std::string_view rest) {
  return "curstr2='slide'+_root.curSlide+'_sound_off';"
         "curstr='_root.slide'+_root.curSlide+'_sound_mc';" +
         std::string(rest);
}

std::string NextSlideScript() {
  return NavigationScript(
      "with(eval(curstr)){gotoAndstop(curstr2);}"
      "if(_root.curSlide<_root.totalSlides){_root.curSlide=_root.curSlide+1;"
      "_root.gotoAndStop('Slide_'+_root.curSlide);}"
      "else if(_root.curSlide==_root.totalSlides){_root.gotoAndStop('Slide_1');}"
      "if(_root.bRun==1){_root.play();}");
}

struct NavigationButton {
  int x;  // left edge; all are 30 pixels square at y = 100
  std::string script;
};

void AddNavigationButton(SceneWriter& writer, swf::Movie& movie, const NavigationButton& button) {
  auto shape = SquareButton(30, {64, 64, 64});
  shape->AddAction(writer.Script(button.script), swf::button_condition::kPress);
  movie.Add(shape).MoveTo(button.x, 100);
}

// A paused slide show: slide 1's narration clip (yellow; its label slide1_sound_off black), the
// buttons, and a frame for each slide, labelled Slide_1, Slide_2..., showing its colour.
void BuildPausedSlideShow(SceneWriter& writer, swf::Movie& movie,
                          std::initializer_list<const NavigationButton*> buttons,
                          std::initializer_list<swf::Rgb> slides) {
  SetUpStage(movie, kWhite);
  swf::DisplayItem clip =
      movie.Add(TwoFrameClip(writer, kYellow, "slide1_sound_on", kBlack, "slide1_sound_off"));
  clip.SetName("slide1_sound_mc");
  clip.MoveTo(100, 0);
  for (const NavigationButton* button : buttons) AddNavigationButton(writer, movie, *button);
  swf::DisplayItem shown;
  int number = 0;
  for (swf::Rgb colour : slides) {
    const std::string slide = std::to_string(++number);
    const std::string start =
        number == 1 ? "_root.totalSlides=" + std::to_string(slides.size()) + ";_root.bRun=0;" : "";
    writer.AddFrame(movie, shown, colour, "Slide_" + slide,
                    start + "_root.curSlide=" + slide + ";stop();");
  }
}

// The four navigation buttons with looping on, on three slides (red, green, blue).
void NavigationButtons(SceneWriter& writer) {
  const NavigationButton first{
      10, NavigationScript("if(_root.curSlide>1){with(eval(curstr)){gotoAndstop(curstr2);}}"
                           "if(_root.curSlide>1){_root.gotoAndStop('Slide_1');}"
                           "if(_root.bRun==1){_root.play();}")};
  const NavigationButton previous{
      50, NavigationScript("with(eval(curstr)){gotoAndstop(curstr2);}"
                           "if(_root.curSlide>1){_root.curSlide=_root.curSlide-1;"
                           "_root.gotoAndStop('Slide_'+_root.curSlide);}"
                           "else if(_root.curSlide==1){"
                           "_root.gotoAndStop(('Slide_'+_root.totalSlides));}"
                           "if(_root.bRun==1){_root.play();}")};
  const NavigationButton next{90, NextSlideScript()};
  const NavigationButton last{
      130, NavigationScript("if(_root.curSlide<_root.totalSlides){with(eval(curstr)){"
                            "gotoAndstop(curstr2);}}"
                            "if(_root.curSlide<_root.totalSlides){"
                            "_root.gotoAndStop('Slide_'+_root.totalSlides);}"
                            "if(_root.bRun==1){_root.play();}")};

  swf::Movie movie;
  BuildPausedSlideShow(writer, movie, {&first, &previous, &next, &last}, {kRed, kGreen, kBlue});
  Steps steps;
  steps.Expect(kIndicatorX, kIndicatorY, kRed).Expect(kIndicatorX + 100, kIndicatorY, kYellow);
  const auto press = [&](const NavigationButton& button, swf::Rgb slide) {
    steps.Click(button.x + 15, 115).Expect(kIndicatorX, kIndicatorY, slide);
  };
  press(next, kGreen);
  steps.Expect(kIndicatorX + 100, kIndicatorY, kBlack);
  press(next, kBlue);
  press(next, kRed);       // wraps
  press(previous, kBlue);  // wraps
  press(previous, kGreen);
  press(first, kRed);
  press(last, kBlue);
  writer.Save("script_navigation_buttons", movie, steps);
}

// Previous and next with looping off, on two slides (red, green): at either end they do nothing,
// and previous on slide 1 leaves its narration playing.
void NavigationLoopOff(SceneWriter& writer) {
  const NavigationButton previous{
      50, NavigationScript("if(_root.curSlide>1){with(eval(curstr)){gotoAndstop(curstr2);}}"
                           "if(_root.curSlide>1){_root.curSlide=_root.curSlide-1;"
                           "_root.gotoAndStop('Slide_'+_root.curSlide);}"
                           "if(_root.bRun==1){_root.play();}")};
  const NavigationButton next{
      90, NavigationScript("if(_root.curSlide<_root.totalSlides){with(eval(curstr)){"
                           "gotoAndstop(curstr2);}}"
                           "if(_root.curSlide<_root.totalSlides){_root.curSlide=_root.curSlide+1;"
                           "_root.gotoAndStop('Slide_'+_root.curSlide);}"
                           "if(_root.bRun==1){_root.play();}"
                           "if(_root._currentFrame == _root._totalFrames){_root.stop();}")};
  swf::Movie movie;
  BuildPausedSlideShow(writer, movie, {&previous, &next}, {kRed, kGreen});
  Steps steps;
  steps.Expect(kIndicatorX, kIndicatorY, kRed).Expect(kIndicatorX + 100, kIndicatorY, kYellow);
  steps.Click(previous.x + 15, 115).WaitFrames(kSettleFrames);
  steps.Expect(kIndicatorX, kIndicatorY, kRed).Expect(kIndicatorX + 100, kIndicatorY, kYellow);
  steps.Click(next.x + 15, 115).Expect(kIndicatorX, kIndicatorY, kGreen);
  steps.Expect(kIndicatorX + 100, kIndicatorY, kBlack);
  steps.Click(next.x + 15, 115).WaitFrames(kSettleFrames).Expect(kIndicatorX, kIndicatorY, kGreen);
  writer.Save("script_navigation_loop_off", movie, steps);
}

// A playing movie (bRun 1) waits at the end of slide 1 (red); "next" jumps to Slide_2 (green)
// and, since the movie plays, goes on from there to the frame after it (cyan), which stops.
void NavigationWhilePlaying(SceneWriter& writer) {
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  AddNavigationButton(writer, movie, {90, NextSlideScript()});
  swf::DisplayItem shown;
  writer.AddFrame(movie, shown, kRed, "Slide_1",
                  "_root.totalSlides=2;_root.bRun=1;_root.curSlide=1;");
  writer.AddFrame(movie, shown, kRed, "", "stop();");
  writer.AddFrame(movie, shown, kGreen, "Slide_2", "_root.curSlide=2;");
  writer.AddFrame(movie, shown, kCyan, "", "stop();");
  Steps steps;
  steps.Expect(kIndicatorX, kIndicatorY, kRed).Click(105, 115);
  steps.Expect(kIndicatorX, kIndicatorY, kCyan);
  writer.Save("script_navigation_playing", movie, steps);
}

// The play / pause strip: a clip showing the pause button (yellow) in frame 1 and the play
// button (cyan) in frame 2. Each press script sets _root.bRun; each release script sends the
// strip to the other frame only when bRun has the value the press just gave it.
void PressAndReleaseScripts(SceneWriter& writer) {
  auto pause = SquareButton(40, kYellow);
  pause->AddAction(writer.Script("_root.stop();_root.bRun=0;"), swf::button_condition::kPress);
  pause->AddAction(writer.Script("if(_root.bRun==0)gotoAndstop(2);"),
                   swf::button_condition::kRelease);
  auto play = SquareButton(40, kCyan);
  play->AddAction(writer.Script("_root.play();_root.bRun=1;"), swf::button_condition::kPress);
  play->AddAction(writer.Script("if(_root.bRun==1)gotoAndstop(1);"),
                  swf::button_condition::kRelease);

  auto strip = std::make_shared<swf::MovieClip>();
  swf::DisplayItem pauseItem = strip->Add(pause);
  strip->AddAction(writer.Script("stop();"));
  strip->NextFrame();
  strip->Remove(pauseItem);
  strip->AddAction(writer.Script("stop();"));
  strip->Add(play);
  strip->NextFrame();

  swf::Movie movie;
  SetUpStage(movie, kWhite);
  swf::DisplayItem placed = movie.Add(strip);
  placed.SetName("Nav Btn");
  placed.MoveTo(80, 50);
  movie.AddAction(writer.Script("_root.bRun=1;"));
  movie.NextFrame();
  Steps steps;
  steps.Expect(100, 70, kYellow).Click(100, 70).Expect(100, 70, kCyan);
  steps.Click(100, 70).Expect(100, 70, kYellow);
  writer.Save("script_press_release", movie, steps);
}

// The preloader's scripts: the bar clip starts at a quarter of its 160-pixel length and the
// labelled frame stretches it to the loaded share (all of it, from a local file); the frame
// after the loop goes on to "ok" only when that share came out as 100.
void Preloader(SceneWriter& writer) {
  auto bar = std::make_shared<swf::MovieClip>();
  bar->Add(Rectangle(160, 20, kRed));
  bar->NextFrame();
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  swf::DisplayItem barItem = movie.Add(bar);
  barItem.SetName("bar_mc");
  barItem.MoveTo(20, 100);
  barItem.SetScale(0.25, 1);
  swf::DisplayItem shown;
  writer.AddFrame(movie, shown, kRed, "Preloader",
                  "byteloaded = _root.getBytesLoaded();bytetotal = _root.getBytesTotal();"
                  "loaded = int ((byteloaded / bytetotal) * 100);bar_mc._xscale = loaded;");
  writer.AddFrame(movie, shown, kRed, "",
                  "if(byteloaded < bytetotal){_root.gotoAndPlay('Preloader');}");
  writer.AddFrame(movie, shown, kRed, "", "if(loaded==100){gotoAndStop('ok');}");
  writer.AddFrame(movie, shown, kMagenta, "", "stop();");
  writer.AddFrame(movie, shown, kGreen, "ok", "stop();");
  Steps steps;
  steps.Expect(kIndicatorX, kIndicatorY, kGreen).Expect(170, 110, kRed).Expect(183, 110, kWhite);
  writer.Save("script_preloader", movie, steps);
}

}  // namespace

void WriteScriptScenes(SceneWriter& writer) {
  VariablesAndBranches(writer);
  GotoBuiltLabels(writer);
  WithEvalOnNamedClip(writer);
  CurrentAndTotalFrames(writer);
  NavigationButtons(writer);
  NavigationLoopOff(writer);
  NavigationWhilePlaying(writer);
  PressAndReleaseScripts(writer);
  Preloader(writer);
}

}  // namespace lumiframe::scenes
