#include "video/sound_mixer.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "video/audio_decoder.h"
#include "video/audio_format.h"

namespace lumiframe::video {
namespace {

// Frames a voice decodes at a time: small enough to keep each playing sound's memory low.
constexpr int kReadFrames = 4096;

// One playing instance of a sound, with a little decoded look-ahead so that it knows whether it
// has ended before its last sample is mixed.
class Voice {
 public:
  Voice(std::filesystem::path sound, std::unique_ptr<AudioDecoder> decoder, int loops)
      : sound_(std::move(sound)), decoder_(std::move(decoder)), loopsLeft_(std::max(loops, 1)) {}

  const std::filesystem::path& Sound() const { return sound_; }

  // Whether another sample follows, rewinding for the next loop when one is due.
  base::Result<bool> HasMore() {
    if (used_ < buffer_.size()) return true;
    buffer_.clear();
    used_ = 0;
    for (;;) {
      auto read = decoder_->Read(kReadFrames, buffer_);
      if (!read) return read.GetError();
      if (read.Value() > 0) return true;
      if (loopsLeft_ <= 1) return false;
      --loopsLeft_;
      if (auto rewound = decoder_->Rewind(); !rewound) return rewound.GetError();
    }
  }

  // Adds up to `frames` frames to `mix`; fewer only when the sound ends. Gives the count added.
  base::Result<std::int64_t> AddTo(float* mix, std::int64_t frames) {
    std::int64_t added = 0;
    while (added < frames) {
      auto more = HasMore();
      if (!more) return more.GetError();
      if (!more.Value()) break;
      const auto available = static_cast<std::int64_t>(buffer_.size() - used_) / kMixChannels;
      const auto count = std::min(available, frames - added);
      const float* from = buffer_.data() + used_;
      float* to = mix + added * kMixChannels;
      std::transform(from, from + count * kMixChannels, to, to, std::plus<>());
      used_ += static_cast<std::size_t>(count * kMixChannels);
      added += count;
    }
    return added;
  }

 private:
  std::filesystem::path sound_;
  std::unique_ptr<AudioDecoder> decoder_;
  int loopsLeft_;  // plays of the sound still to come, this one included
  std::vector<float> buffer_;
  std::size_t used_ = 0;  // floats of buffer_ already mixed
};

// A start or stop waiting for the mix to reach its position. A start holds its decoder, opened
// when it was asked for so that a missing file is reported to the caller at once.
struct Event {
  std::filesystem::path sound;
  std::int64_t at = 0;
  std::unique_ptr<AudioDecoder> decoder;  // none: a stop
  int loops = 1;
  bool noMultiple = false;
};

}  // namespace

struct SoundMixer::Voices {
  std::vector<Voice> playing;
  std::deque<Event> events;  // in the order asked, so positions never go back
  std::int64_t position = 0;

  base::Status Apply(Event& event);
  base::Result<bool> IsPlaying(const std::filesystem::path& sound);
  base::Status Mix(float* mix, std::int64_t frames);
};

SoundMixer::SoundMixer() : voices_(std::make_unique<Voices>()) {}
SoundMixer::~SoundMixer() = default;

base::Status SoundMixer::Start(const std::filesystem::path& sound, std::int64_t at, int loops,
                               bool noMultiple) {
  auto decoder = AudioDecoder::Open(sound);
  if (!decoder) return decoder.GetError();
  voices_->events.push_back({sound, at, std::move(decoder).Value(), loops, noMultiple});
  return base::Done{};
}

void SoundMixer::Stop(const std::filesystem::path& sound, std::int64_t at) {
  voices_->events.push_back({sound, at, nullptr});
}

base::Status SoundMixer::MixUpTo(std::int64_t end, std::vector<float>& out) {
  Voices& v = *voices_;
  if (end <= v.position) return base::Done{};
  const std::int64_t first = v.position;
  std::vector<float> mix(static_cast<std::size_t>(end - first) * kMixChannels, 0.0f);
  for (;;) {
    // An event asked for a position already mixed takes effect now.
    const std::int64_t next =
        v.events.empty() ? end : std::clamp(v.events.front().at, v.position, end);
    auto mixed = v.Mix(mix.data() + (v.position - first) * kMixChannels, next - v.position);
    if (!mixed) return mixed;
    v.position = next;
    // Events at `end` wait for the next call: their sound begins after this piece.
    if (v.position == end) break;
    auto applied = v.Apply(v.events.front());
    v.events.pop_front();
    if (!applied) return applied;
  }
  for (float& sample : mix) sample = std::clamp(sample, -1.0f, 1.0f);
  out.insert(out.end(), mix.begin(), mix.end());
  return base::Done{};
}

std::int64_t SoundMixer::Position() const { return voices_->position; }

base::Status SoundMixer::Voices::Apply(Event& event) {
  if (!event.decoder) {
    std::erase_if(playing, [&](const Voice& voice) { return voice.Sound() == event.sound; });
    return base::Done{};
  }
  if (event.noMultiple) {
    auto already = IsPlaying(event.sound);
    if (!already) return already.GetError();
    if (already.Value()) return base::Done{};
  }
  playing.emplace_back(std::move(event.sound), std::move(event.decoder), event.loops);
  return base::Done{};
}

base::Result<bool> SoundMixer::Voices::IsPlaying(const std::filesystem::path& sound) {
  for (Voice& voice : playing) {
    if (voice.Sound() != sound) continue;
    auto more = voice.HasMore();
    if (!more || more.Value()) return more;
  }
  return false;
}

// Adds every playing voice to the next `frames` frames of `mix`, letting go of those that end.
base::Status SoundMixer::Voices::Mix(float* mix, std::int64_t frames) {
  for (auto voice = playing.begin(); voice != playing.end();) {
    auto added = voice->AddTo(mix, frames);
    if (!added) return added.GetError();
    voice = added.Value() < frames ? playing.erase(voice) : voice + 1;
  }
  return base::Done{};
}

}  // namespace lumiframe::video
