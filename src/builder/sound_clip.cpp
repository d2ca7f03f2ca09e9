// BuildSoundClip: an MP3 file wrapped in a three-frame movie clip that scripts start and stop by
// sending it to a label.
#include "builder/sound_clip.h"

#include <fstream>

#include "builder/mp3_format.h"

namespace lumiframe::builder {
namespace {

void AddStopAndClose(const BuilderState& state, swf::MovieClip& clip) {
  if (auto code = state.CompileScript("stop();")) clip.AddAction(std::move(*code));
  clip.NextFrame();
}

// The movie goes on without the sound; the message tells why it stays silent.
void LeaveOut(const BuilderState& state, const std::string& path, const std::string& why) {
  state.sinks.Error("the sound \"" + path + "\" is left out: " + why);
}

}  // namespace

std::string SoundPrefix(const BuilderState& state) {
  if (state.currentSlide <= 0) return "bg_sound_";
  return "slide" + std::to_string(state.currentSlide) + "_sound_";
}

std::shared_ptr<const swf::MovieClip> BuildSoundClip(const BuilderState& state,
                                                     const std::string& path, bool looping) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    LeaveOut(state, path, "cannot open the file");
    return nullptr;
  }
  const auto format = ScanMp3Format(file);
  if (!format) {
    LeaveOut(state, path, format.GetError().message);
    return nullptr;
  }
  // The writer reads the frames again when the movie is saved, from the path.
  auto sound = swf::LoadMp3Sound(path, Mp3SoundFlags(format.Value()), state.sinks);
  if (!sound) return nullptr;
  const std::string prefix = SoundPrefix(state);

  auto clip = std::make_shared<swf::MovieClip>();
  AddStopAndClose(state, *clip);
  clip->StopSound(sound);
  clip->LabelFrame(prefix + "off");
  AddStopAndClose(state, *clip);
  swf::SoundInstance start = clip->StartSound(sound);
  start.SetNoMultiple();
  if (looping) start.SetLoopCount(kSoundLoopCount);
  clip->LabelFrame(prefix + "on");
  AddStopAndClose(state, *clip);
  return clip;
}

}  // namespace lumiframe::builder
