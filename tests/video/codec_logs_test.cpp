#include "video/codec_logs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "video/audio_decoder.h"
#include "video/video_encoder.h"
#include "video_test_support.h"

namespace lumiframe::video {
namespace {

namespace fs = std::filesystem;

using CodecLogsTest = test::ScratchFolderTest;

void DecodeWhole(const fs::path& sound) {
  auto decoder = AudioDecoder::Open(sound);
  ASSERT_TRUE(decoder.Ok()) << decoder.GetError().message;
  test::ReadAll(*decoder.Value());
}

// A frame of black, finished and closed: x264 prints its statistics as it closes.
void EncodeOneFrame(const fs::path& video) {
  constexpr int kSize = 16;
  const std::vector<std::uint8_t> black(kSize * kSize * 4);
  auto encoder = VideoEncoder::Open(video, {.width = kSize, .height = kSize, .withAudio = false});
  ASSERT_TRUE(encoder.Ok()) << encoder.GetError().message;
  ASSERT_TRUE(encoder.Value()->AddFrame({black.data(), kSize, kSize, kSize * 4}).Ok());
  ASSERT_TRUE(encoder.Value()->Finish().Ok());
}

// What FFmpeg prints to stderr while an MP3 without a length header is read and a short H.264
// video is written.
std::string StderrOfDecodingAndEncoding(const fs::path& folder) {
  const fs::path sound = folder / "sound.mp3";
  test::WriteTone(sound, {.seconds = 0.1, .lengthHeader = false});
  ::testing::internal::CaptureStderr();
  DecodeWhole(sound);
  EncodeOneFrame(folder / "video.mp4");
  return ::testing::internal::GetCapturedStderr();
}

// The level is the process's: from here on FFmpeg stays quiet for the rest of this program.
TEST_F(CodecLogsTest, QuietingLeavesWarningsAndNotesUnsaid) {
  const std::string before = StderrOfDecodingAndEncoding(folder_.Path());
  EXPECT_NE(before.find("Estimating duration from bitrate"), std::string::npos) << before;
  EXPECT_NE(before.find("kb/s"), std::string::npos) << before;  // x264's closing statistics

  QuietCodecLogs();
  EXPECT_EQ(StderrOfDecodingAndEncoding(folder_.Path()), "");
}

}  // namespace
}  // namespace lumiframe::video
