#include "video/audio_decoder.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "video/audio_format.h"
#include "video_test_support.h"

namespace lumiframe::video {
namespace {

namespace fs = std::filesystem;

// A tone at half scale, as an MP3 of the given shape.
struct ToneShape {
  const char* name;
  int rate;
  int channels;
};

constexpr ToneShape kShapes[] = {
    {"Mono22k", 22050, 1},
    {"Stereo44k", 44100, 2},
    {"Mono48k", 48000, 1},
};

constexpr double kAmplitude = 0.5;

fs::path MakeTone(const fs::path& folder, const ToneShape& shape, double seconds = 1) {
  const fs::path path = folder / (std::string(shape.name) + ".mp3");
  test::WriteTone(path, {.amplitude = kAmplitude,
                         .rate = shape.rate,
                         .channels = shape.channels,
                         .seconds = seconds});
  return path;
}

using test::ReadAll;

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

using AudioDecoderTest = test::ScratchFolderTest;

class DecodedTone : public AudioDecoderTest, public testing::WithParamInterface<ToneShape> {};

TEST_P(DecodedTone, LastsItsDurationAtTheMixRateOnBothSides) {
  auto decoder = AudioDecoder::Open(MakeTone(folder_.Path(), GetParam()));
  ASSERT_TRUE(decoder.Ok()) << decoder.GetError().message;
  const std::vector<float> samples = ReadAll(*decoder.Value());

  const auto frames = static_cast<int>(samples.size() / kMixChannels);
  EXPECT_NEAR(frames, kMixRate, kMixRate / 100);
  EXPECT_NEAR(Peak(samples), kAmplitude, 0.05);  // a mono sound is as loud on each side
  for (std::size_t i = 0; i < samples.size(); i += kMixChannels) {
    ASSERT_FLOAT_EQ(samples[i], samples[i + 1]) << "frame " << i / kMixChannels;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DecodedTone, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes malloc holds for the program: its heaps' and its own mappings'.
std::int64_t HeldBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// Read in pieces as the mixer reads it, a long sound never sits decoded in memory as a whole.
TEST_F(AudioDecoderTest, ReadingInPiecesHoldsLittleOfTheSound) {
  constexpr double kSeconds = 60;  // 23 MB of samples at the mix rate
  auto decoder = AudioDecoder::Open(MakeTone(folder_.Path(), kShapes[0], kSeconds));
  ASSERT_TRUE(decoder.Ok()) << decoder.GetError().message;
  const std::int64_t before = HeldBytes();
  std::int64_t most = before;
  std::int64_t frames = 0;
  std::vector<float> piece;
  for (;;) {
    piece.clear();
    auto read = decoder.Value()->Read(4096, piece);
    ASSERT_TRUE(read.Ok()) << read.GetError().message;
    if (read.Value() == 0) break;
    frames += read.Value();
    most = std::max(most, HeldBytes());
  }
  EXPECT_NEAR(frames, kSeconds * kMixRate, kMixRate / 10);
  EXPECT_LT(most - before, 2 << 20);
}

TEST_F(AudioDecoderTest, RewindPlaysTheSameSoundAgain) {
  auto decoder = AudioDecoder::Open(MakeTone(folder_.Path(), kShapes[0]));
  ASSERT_TRUE(decoder.Ok()) << decoder.GetError().message;
  AudioDecoder& d = *decoder.Value();
  const std::vector<float> first = ReadAll(d);

  ASSERT_TRUE(d.Rewind().Ok());
  EXPECT_EQ(ReadAll(d), first);
  // Rewinding part way through, with resampled samples still held, starts clean as well.
  std::vector<float> part;
  ASSERT_TRUE(d.Rewind().Ok());
  ASSERT_TRUE(d.Read(777, part).Ok());
  ASSERT_TRUE(d.Rewind().Ok());
  EXPECT_EQ(ReadAll(d), first);
}

struct BadFile {
  const char* name;
  const char* content;  // nullptr: no file at all
  base::ErrorKind kind;
};

constexpr BadFile kBadFiles[] = {
    {"Missing", nullptr, base::ErrorKind::kIo},
    {"Empty", "", base::ErrorKind::kInvalidInput},
    {"Text", "This is not a sound, only a few words of text.\n", base::ErrorKind::kInvalidInput},
};

class UnreadableSound : public AudioDecoderTest, public testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableSound, FailsNamingTheFile) {
  const fs::path path = folder_.Path() / (std::string(GetParam().name) + ".mp3");
  if (GetParam().content) std::ofstream(path, std::ios::binary) << GetParam().content;

  auto decoder = AudioDecoder::Open(path);
  ASSERT_FALSE(decoder.Ok());
  EXPECT_EQ(decoder.GetError().kind, GetParam().kind);
  EXPECT_NE(decoder.GetError().message.find(path.filename().string()), std::string::npos)
      << decoder.GetError().message;
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSound, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioDecoderTest, DoesNotFollowAListOfOtherFiles) {
  // FFmpeg would play the files such a list names; a crafted "song" could so read any file.
  const fs::path named = MakeTone(folder_.Path(), kShapes[0]);
  const fs::path list = folder_.Path() / "list.mp3";
  std::ofstream(list) << "ffconcat version 1.0\nfile " << named.filename().string() << "\n";

  auto decoder = AudioDecoder::Open(list);
  ASSERT_FALSE(decoder.Ok());
  EXPECT_EQ(decoder.GetError().kind, base::ErrorKind::kInvalidInput);
}

// A file damaged while it is read plays what is left of it and ends cleanly, never with a crash
// (the sanitizer builds check the "never"). The tone is long enough that most of it is still on
// disk, not in the reader's buffer, when the damage happens.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& path);
  double minimumShare;  // of the whole sound, still played
  double maximumShare;
};

constexpr Damage kDamages[] = {
    {"CutShort", [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 3); }, 0.25,
     0.45},
    // The open file lives on until closed.
    {"Removed", [](const fs::path& path) { fs::remove(path); }, 0.99, 1.01},
    {"JunkInTheMiddle",
     [](const fs::path& path) {
       std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
       file.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
       file << std::string(2000, '\x5a');
     },
     0.95, 1.01},
};

class DamagedWhileOpen : public AudioDecoderTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedWhileOpen, PlaysWhatIsLeftAndEnds) {
  constexpr int kSeconds = 10;
  const fs::path path = MakeTone(folder_.Path(), kShapes[1], kSeconds);
  auto decoder = AudioDecoder::Open(path);
  ASSERT_TRUE(decoder.Ok()) << decoder.GetError().message;
  std::vector<float> samples;
  ASSERT_TRUE(decoder.Value()->Read(100, samples).Ok());

  GetParam().apply(path);
  samples = ReadAll(*decoder.Value());
  const double share = (100.0 + samples.size() / kMixChannels) / (kSeconds * kMixRate);
  EXPECT_GE(share, GetParam().minimumShare);
  EXPECT_LE(share, GetParam().maximumShare);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedWhileOpen, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumiframe::video
