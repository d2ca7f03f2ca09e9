// Sound placement: the background music started in the opening frames and each slide's narration
// started in its first frame and stopped in its last.
#include "builder/sound_placement.h"

#include "builder/description_reading.h"
#include "builder/sound_clip.h"
#include "xml/description_names.h"

namespace lumiframe::builder {
namespace {

// Sends the placed clip to one of its labels: "_root.<prefix>mc.gotoAndPlay('<prefix><label>');"
std::string SendNarrationTo(const BuilderState& state, const std::string& label) {
  // The prefix names both the clip instance and its label: on slide 3, "on" gives
  // "_root.slide3_sound_mc.gotoAndPlay('slide3_sound_on');". It follows currentSlide, so the start
  // and end scripts match the placed clip only while the same slide is current.
  const std::string prefix = SoundPrefix(state);
  return "_root." + prefix + "mc.gotoAndPlay('" + prefix + label + "');";
}

}  // namespace

// Must run while currentSlide is 0 or less: the script below spells out 'bg_sound_on', whereas the
// clip takes its labels from SoundPrefix.
void AddBackgroundMusic(BuilderState& state, const xml::XmlNode& root) {
  const xml::XmlNode* sound = root.FindChild(xml::element::kSound);
  if (!sound) return;
  auto clip = BuildSoundClip(state, TextAttribute(*sound, xml::attribute::kFileName),
                             FlagAttribute(*sound, xml::attribute::kAutoLoop));
  if (!clip) return;
  swf::DisplayItem item = state.movie.Add(std::move(clip));
  item.SetDepth(kBackgroundMusicDepth);
  item.SetName("bg_mc");
  state.AddScript("_root.bg_mc.gotoAndPlay('bg_sound_on');");
  state.CloseFrame();
}

void StartNarration(BuilderState& state, const xml::XmlNode& slide) {
  // Both fields are reset before any early return, so a slide without sound does not inherit the
  // previous slide's narration.
  state.slideHasNarration = false;
  state.narration = {};
  const xml::XmlNode* sound = slide.FindChild(xml::element::kSound);
  if (!sound) return;
  const std::string path = TextAttribute(*sound, xml::attribute::kFileName);
  // An empty AutoLoop skips the narration altogether; the background music has no such condition.
  if (path.empty() || TextAttribute(*sound, xml::attribute::kAutoLoop).empty()) return;
  auto clip = BuildSoundClip(state, path, FlagAttribute(*sound, xml::attribute::kAutoLoop));
  if (!clip) return;
  state.narration = state.movie.Add(std::move(clip));
  state.narration.SetDepth(kNarrationDepth);
  state.narration.SetName(SoundPrefix(state) + "mc");
  state.AddScript(SendNarrationTo(state, "on"));
  state.slideHasNarration = true;
}

void AddNarrationEndScript(const BuilderState& state, std::vector<std::string>& scripts) {
  if (state.slideHasNarration) scripts.push_back(SendNarrationTo(state, "off"));
}

void RemoveNarration(BuilderState& state) {
  // The handle decides here, not slideHasNarration, and clearing it makes a second call do
  // nothing.
  if (state.narration.IsNull()) return;
  state.movie.Remove(state.narration);
  state.narration = {};
}

}  // namespace lumiframe::builder
