// Navigation scripts: what the panel's buttons run when pressed, for a looping movie or not.
#include "builder/navigation_scripts.h"

namespace lumiframe::builder {
namespace {

// Names the current slide's narration clip and its stop label; sending a clip that does not
// exist to a label does nothing, so slides without narration need no special case.
constexpr const char* kNarrationNames =
    "curstr2='slide'+_root.curSlide+'_sound_off';"
    "curstr='_root.slide'+_root.curSlide+'_sound_mc';";
// Relies on kNarrationNames having run earlier in the same script: curstr holds the clip's path as
// text, which eval resolves, and curstr2 the label.
constexpr const char* kStopNarration = "with(eval(curstr)){gotoAndstop(curstr2);}";
// The jumps use gotoAndStop, which halts the main timeline, so it has to be restarted unless pause
// has set bRun to 0.
constexpr const char* kPlayWhenRunning = "if(_root.bRun==1){_root.play();}";
constexpr const char* kStopAtTheEnd =
    "if(_root._currentFrame == _root._totalFrames){_root.stop();}";

std::string Guarded(const std::string& condition, const std::string& body) {
  return "if(" + condition + "){" + body + "}";
}

// On slide 1 nothing is stopped or jumped to. curSlide is not set here, because each slide's first
// frame sets it.
std::string First() {
  return std::string(kNarrationNames) + Guarded("_root.curSlide>1", kStopNarration) +
         "if(_root.curSlide>1){_root.gotoAndStop('Slide_1');}" + kPlayWhenRunning;
}

// The narration is stopped before the step changes curSlide. Without loop, slide 1 has nowhere to
// go, so the guard lets its narration continue.
std::string Previous(bool loop) {
  const std::string step =
      "if(_root.curSlide>1){_root.curSlide=_root.curSlide-1;"
      "_root.gotoAndStop('Slide_'+_root.curSlide);}";
  if (!loop) {
    return kNarrationNames + Guarded("_root.curSlide>1", kStopNarration) + step + kPlayWhenRunning;
  }
  // The appended else binds to the if that ends step, so nothing may come between them. With 5
  // slides, slide 3 goes to 2 and slide 1 to 5.
  return kNarrationNames + std::string(kStopNarration) + step +
         "else if(_root.curSlide==1){_root.gotoAndStop(('Slide_'+_root.totalSlides));}" +
         kPlayWhenRunning;
}

std::string Next(bool loop) {
  const std::string step =
      "if(_root.curSlide<_root.totalSlides){_root.curSlide=_root.curSlide+1;"
      "_root.gotoAndStop('Slide_'+_root.curSlide);}";
  if (!loop) {
    return kNarrationNames + Guarded("_root.curSlide<_root.totalSlides", kStopNarration) + step +
           kPlayWhenRunning + kStopAtTheEnd;
  }
  return kNarrationNames + std::string(kStopNarration) + step +
         "else if(_root.curSlide==_root.totalSlides){_root.gotoAndStop('Slide_1');}" +
         kPlayWhenRunning;
}

std::string Last(bool loop) {
  const std::string script =
      kNarrationNames + Guarded("_root.curSlide<_root.totalSlides", kStopNarration) +
      "if(_root.curSlide<_root.totalSlides){_root.gotoAndStop('Slide_'+_root.totalSlides);}" +
      kPlayWhenRunning;
  // Without loop, the stop follows the play, so a movie already on its last frame stays there.
  return loop ? script : script + kStopAtTheEnd;
}

std::string Play(bool loop) {
  const std::string script = "_root.play();_root.bRun=1;";
  if (loop) return script;
  // Resetting bRun on the last frame also keeps the release script from swapping play for pause.
  return script + "if(_root._currentFrame == _root._totalFrames){_root.stop();_root.bRun=0;}";
}

}  // namespace

std::string NavigationPressScript(NavButton button, bool loop) {
  switch (button) {
    case NavButton::kFirst:
      return First();
    case NavButton::kPrevious:
      return Previous(loop);
    case NavButton::kNext:
      return Next(loop);
    case NavButton::kLast:
      return Last(loop);
    case NavButton::kPlay:
      return Play(loop);
    case NavButton::kPause:
      return "_root.stop();_root.bRun=0;";
  }
  return {};
}

// Tests the bRun that the press script has just set, so the strip changes only if the press took
// effect. Frame 1 holds pause and frame 2 play.
std::string NavigationReleaseScript(NavButton button) {
  if (button == NavButton::kPlay) return "if(_root.bRun==1)gotoAndstop(1);";
  if (button == NavButton::kPause) return "if(_root.bRun==0)gotoAndstop(2);";
  return {};
}

}  // namespace lumiframe::builder
