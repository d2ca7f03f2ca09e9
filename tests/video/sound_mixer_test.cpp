#include "video/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "video/audio_decoder.h"
#include "video/audio_format.h"
#include "video_test_support.h"

namespace lumiframe::video {
namespace {

namespace fs = std::filesystem;

// Pieces of the mix as the video asks for them; their size matches none of the positions below,
// so starts and stops fall inside pieces as well as on their edges.
constexpr std::int64_t kPiece = 1000;
constexpr std::int64_t kLead = 500;  // where sounds start, unless a case says otherwise

std::vector<float> DecodeAll(const fs::path& path) {
  auto decoder = AudioDecoder::Open(path);
  EXPECT_TRUE(decoder.Ok()) << decoder.GetError().message;
  return decoder.Ok() ? test::ReadAll(*decoder.Value()) : std::vector<float>{};
}

std::int64_t Frames(const std::vector<float>& samples) {
  return static_cast<std::int64_t>(samples.size()) / kMixChannels;
}

// The sound played from `at` for `frames` frames, looping, added into `track`.
void AddPlay(std::vector<float>& track, const std::vector<float>& sound, std::int64_t at,
             std::int64_t frames) {
  const auto length = static_cast<std::int64_t>(sound.size());
  for (std::int64_t i = 0; i < frames * kMixChannels; ++i) {
    track[static_cast<std::size_t>(at * kMixChannels + i)] += sound[i % length];
  }
}

void Clip(std::vector<float>& track) {
  for (float& sample : track) sample = std::clamp(sample, -1.0f, 1.0f);
}

// The first frame where the two differ, or -1: a readable failure for tracks of many samples.
std::int64_t FirstDifference(const std::vector<float>& mixed, const std::vector<float>& expected) {
  if (mixed.size() != expected.size()) return -2;
  const auto where = std::mismatch(mixed.begin(), mixed.end(), expected.begin());
  return where.first == mixed.end() ? -1 : (where.first - mixed.begin()) / kMixChannels;
}

class SoundMixerTest : public testing::Test {
 protected:
  // Made once: each sound costs a run of ffmpeg.
  static void SetUpTestSuite() {
    folder_.emplace(test::MakeScratchFolder());
    tone_ = MakeTone("tone.mp3", 0.4);
    loud_ = MakeTone("loud.mp3", 0.8);
    toneSound_ = DecodeAll(tone_);
    loudSound_ = DecodeAll(loud_);
    toneFrames_ = Frames(toneSound_);
  }
  static void TearDownTestSuite() { folder_.reset(); }

  // A tenth of a second of 440 Hz, sampled at 22.05 kHz so that the mixer resamples it.
  static fs::path MakeTone(const std::string& name, double amplitude) {
    const fs::path path = folder_->Path() / name;
    test::WriteTone(path, {.amplitude = amplitude, .rate = 22050, .seconds = 0.1});
    return path;
  }

  // Mixes on from the mixer's position to `end`, a piece at a time.
  static void MixTo(SoundMixer& mixer, std::int64_t end, std::vector<float>& track) {
    while (mixer.Position() < end) {
      const std::int64_t pieceEnd = std::min((mixer.Position() / kPiece + 1) * kPiece, end);
      ASSERT_TRUE(mixer.MixUpTo(pieceEnd, track).Ok());
      ASSERT_EQ(mixer.Position(), pieceEnd);
    }
  }

  static std::vector<float> Silence(std::int64_t frames) {
    return std::vector<float>(static_cast<std::size_t>(frames * kMixChannels), 0.0f);
  }

  static inline std::optional<base::TemporaryDirectory> folder_;
  static inline fs::path tone_, loud_;
  static inline std::vector<float> toneSound_, loudSound_;
  static inline std::int64_t toneFrames_ = 0;
  SoundMixer mixer_;
};

// Starts and stops asked for as the video reaches them: mixed up to the position, then asked.
struct StartStop {
  const char* name;
  std::int64_t start;
  std::int64_t stopAfter;  // frames after the start; past the sound's end: never stopped
};

constexpr StartStop kStartStops[] = {
    {"AtZero", 0, 100000},
    {"InsideAPiece", 1234, 100000},
    {"OnAPieceEdge", 2000, 100000},
    {"StoppedInsideAPiece", 1234, 1500},
    {"StoppedOnAPieceEdge", 1234, 2766},
    {"StoppedAtOnce", 1234, 0},
};

class StartAndStop : public SoundMixerTest, public testing::WithParamInterface<StartStop> {};

TEST_P(StartAndStop, LandOnTheSampleAsked) {
  const auto [name, start, stopAfter] = GetParam();
  const std::int64_t stop = start + std::min(stopAfter, toneFrames_ + 1);
  const std::int64_t end = start + toneFrames_ + 3 * kPiece;
  std::vector<float> track;
  MixTo(mixer_, start, track);
  ASSERT_TRUE(mixer_.Start(tone_, start, 1, false).Ok());
  MixTo(mixer_, stop, track);
  mixer_.Stop(tone_, stop);
  MixTo(mixer_, end, track);

  std::vector<float> expected = Silence(end);
  AddPlay(expected, toneSound_, start, std::min(stopAfter, toneFrames_));
  EXPECT_EQ(FirstDifference(track, expected), -1);
  if (stopAfter > 0) {
    // Silent before the start and audible within a millisecond of it (440 Hz peaks that soon).
    const auto first = track.begin() + start * kMixChannels;
    EXPECT_GT(*std::max_element(first, first + 48 * kMixChannels), 0.3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, StartAndStop, testing::ValuesIn(kStartStops),
                         [](const auto& info) { return std::string(info.param.name); });

// Loops, started and stopped ahead of the mix.
struct LoopCase {
  const char* name;
  int loops;
  double stopAfterPlays;  // 0: never stopped
  double expectedPlays;
};

constexpr LoopCase kLoops[] = {
    {"NoneAskedPlaysOnce", 0, 0, 1},
    {"OnePlaysOnce", 1, 0, 1},
    {"ThreePlayThrice", 3, 0, 3},
    {"BackgroundMusicPlaysUntilStopped", 9999, 2.5, 2.5},
};

class Loops : public SoundMixerTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, RepeatTheSound) {
  const auto [name, loops, stopAfterPlays, expectedPlays] = GetParam();
  ASSERT_TRUE(mixer_.Start(tone_, kLead, loops, false).Ok());
  const auto stop = kLead + static_cast<std::int64_t>(stopAfterPlays * toneFrames_);
  if (stopAfterPlays > 0) mixer_.Stop(tone_, stop);
  const std::int64_t end = kLead + 4 * toneFrames_;
  std::vector<float> track;
  MixTo(mixer_, end, track);

  std::vector<float> expected = Silence(end);
  AddPlay(expected, toneSound_, kLead, static_cast<std::int64_t>(expectedPlays * toneFrames_));
  EXPECT_EQ(FirstDifference(track, expected), -1);
}

INSTANTIATE_TEST_SUITE_P(Counts, Loops, testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param.name); });

// A second start of the same sound while (or just after) the first plays.
struct SecondStart {
  const char* name;
  std::int64_t afterEnd;  // the second start, in frames after the first play's last sample + 1
  bool noMultiple;
  bool plays;
};

constexpr SecondStart kSecondStarts[] = {
    {"OverlapsWithoutNoMultiple", -2000, false, true},
    {"IgnoredWhileTheFirstPlays", -2000, true, false},
    {"IgnoredOnTheFirstsLastSample", -1, true, false},
    {"PlaysRightAfterTheFirstEnds", 0, true, true},
};

class NoMultiple : public SoundMixerTest, public testing::WithParamInterface<SecondStart> {};

TEST_P(NoMultiple, IgnoresAStartOnlyWhileTheSoundPlays) {
  const auto [name, afterEnd, noMultiple, plays] = GetParam();
  const std::int64_t second = kLead + toneFrames_ + afterEnd;
  ASSERT_TRUE(mixer_.Start(tone_, kLead, 1, true).Ok());
  ASSERT_TRUE(mixer_.Start(tone_, second, 1, noMultiple).Ok());
  const std::int64_t end = second + toneFrames_ + kPiece;
  std::vector<float> track;
  MixTo(mixer_, end, track);

  std::vector<float> expected = Silence(end);
  AddPlay(expected, toneSound_, kLead, toneFrames_);
  if (plays) AddPlay(expected, toneSound_, second, toneFrames_);
  EXPECT_EQ(FirstDifference(track, expected), -1);
}

INSTANTIATE_TEST_SUITE_P(Starts, NoMultiple, testing::ValuesIn(kSecondStarts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundMixerTest, ClipsWhatSumsBeyondFullScale) {
  ASSERT_TRUE(mixer_.Start(loud_, 0, 1, false).Ok());
  ASSERT_TRUE(mixer_.Start(loud_, 0, 1, false).Ok());
  std::vector<float> track;
  MixTo(mixer_, toneFrames_, track);

  std::vector<float> expected = Silence(toneFrames_);
  AddPlay(expected, loudSound_, 0, toneFrames_);
  AddPlay(expected, loudSound_, 0, toneFrames_);
  Clip(expected);
  EXPECT_EQ(FirstDifference(track, expected), -1);
  EXPECT_EQ(*std::max_element(track.begin(), track.end()), 1.0f);
  EXPECT_EQ(*std::min_element(track.begin(), track.end()), -1.0f);
}

TEST_F(SoundMixerTest, StopLeavesOtherSoundsPlaying) {
  const fs::path other = folder_->Path() / "other.mp3";
  fs::copy_file(tone_, other, fs::copy_options::overwrite_existing);
  ASSERT_TRUE(mixer_.Start(tone_, 0, 1, false).Ok());
  ASSERT_TRUE(mixer_.Start(other, kLead, 1, false).Ok());
  mixer_.Stop(tone_, kLead);
  std::vector<float> track;
  MixTo(mixer_, kLead + toneFrames_, track);

  std::vector<float> expected = Silence(kLead + toneFrames_);
  AddPlay(expected, toneSound_, 0, kLead);
  AddPlay(expected, toneSound_, kLead, toneFrames_);
  EXPECT_EQ(FirstDifference(track, expected), -1);
}

TEST_F(SoundMixerTest, MissingSoundFailsAtStartAndTheMixGoesOn) {
  auto started = mixer_.Start(folder_->Path() / "missing.mp3", 0, 1, false);
  ASSERT_FALSE(started.Ok());
  EXPECT_EQ(started.GetError().kind, base::ErrorKind::kIo);
  std::vector<float> track;
  MixTo(mixer_, kPiece, track);
  EXPECT_EQ(track, Silence(kPiece));
}

}  // namespace
}  // namespace lumiframe::video
