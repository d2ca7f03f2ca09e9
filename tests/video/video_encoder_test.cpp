/*
 * Encodes short movies of solid colours and a tone through VideoEncoder, then inspects the files
 * with ffprobe, ffmpeg and a small reader of MP4 boxes. WriteMovie drives the encoder in its
 * working order: open, then each picture followed by the sound due by its end, then finish; the
 * first error ends the run and is returned. The EncodedMovie fixture writes and probes a new file
 * before each of its tests, which then share the path and the probed fields. The remaining tests
 * cover the layout of MP4 files, video without sound, and the kind of error given for bad formats,
 * unwritable places and frames of the wrong size.
 */
#include "video/video_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "video/audio_format.h"
#include "video_test_support.h"

namespace lumiframe::video {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<int, 3>;

// Width and height must be even: the encoder refuses odd sizes, as the OddWidth and OddHeight
// cases check.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Three runs of kRunLength frames, so each colour in kColours is shown once; KeepsSolidColours
// needs a full run for each.
constexpr int kFrames = 24;
constexpr int kRunLength = 8;  // frames of each colour
// Saturated enough that decoding with the wrong colour matrix misses by more than the tolerance.
constexpr Rgb kColours[] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}};
// In steps of a 0 to 255 channel, to allow for lossy coding and the rounding between RGB and YUV.
constexpr int kColourTolerance = 6;

using test::Run;

// ffprobe's view of a file, as "streams_stream_0_codec_name" -> "h264" and so on.
std::map<std::string, std::string> Probe(const fs::path& path) {
  // The s=_ option joins the parts of a key with underscores in place of dots, and each field
  // comes out on a line of its own.
  const std::string flat =
      Run("ffprobe -v error -show_streams -show_format -of flat=s=_ '" + path.string() + "'");
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  // Only text ended by a newline counts as a line, and the search resumes just past that newline.
  for (std::size_t end; (end = flat.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = flat.substr(start, end - start);
    // The first equals sign splits the line, so a value may contain more of them.
    const std::size_t equals = line.find('=');
    std::string value = line.substr(equals + 1);
    // ffprobe quotes strings but not numbers. Dropping the quotes lets tests compare both as plain
    // text: "h264" with its quotes becomes h264.
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    fields[line.substr(0, equals)] = value;
  }
  return fields;
}

// A stream's length in seconds: its own duration, or Matroska's "HH:MM:SS.nnn" tag.
double StreamSeconds(std::map<std::string, std::string>& probe, int index) {
  const std::string prefix = "streams_stream_" + std::to_string(index) + "_";
  // Indexing the map adds an empty string for an absent field, which is why the map is taken by
  // non-const reference and emptiness is tested next.
  const std::string duration = probe[prefix + "duration"];
  if (!duration.empty() && duration != "N/A") return std::stod(duration);
  const std::string tag = probe[prefix + "tags_DURATION"];
  int hours = 0, minutes = 0;
  // If the tag is absent too, nothing is scanned and the result is -1, which no duration check can
  // mistake for a real length. A tag of 00:00:02.048 gives 2.048.
  double seconds = -1;
  std::sscanf(tag.c_str(), "%d:%d:%lf", &hours, &minutes, &seconds);
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

// The top-level boxes of an MP4 file in order.
std::vector<std::string> TopLevelBoxes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(file), {});
  std::vector<std::string> boxes;
  // A box starts with a 32-bit size, which counts the header itself, and a four-letter type. Fewer
  // than 8 bytes left cannot hold another header, so the walk ends.
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    std::uint64_t size = 0;
    // Sizes are big-endian: bytes 00 00 00 20 give 32.
    for (int i = 0; i < 4; ++i) size = size << 8 | bytes[at + i];
    boxes.emplace_back(bytes.begin() + at + 4, bytes.begin() + at + 8);
    if (size == 1 && at + 16 <= bytes.size()) {  // a 64-bit size follows the type
      size = 0;
      for (int i = 8; i < 16; ++i) size = size << 8 | bytes[at + i];
    }
    // A size smaller than the header could not lead to a next box, and 0 would loop forever. The
    // type has been recorded by now, so the last box is still listed.
    if (size < 8) break;  // 0: the box runs to the end of the file
    at += size;
  }
  return boxes;
}

// Every frame of the file decoded by ffmpeg, as rgb24 pictures.
std::vector<unsigned char> DecodeFrames(const fs::path& video, const fs::path& raw) {
  // Raw video has no header or padding, so the file is exactly frames x width x height x 3 bytes,
  // and callers can find a pixel by arithmetic.
  Run("ffmpeg -v error -y -i '" + video.string() + "' -f rawvideo -pix_fmt rgb24 '" + raw.string() +
      "'");
  std::ifstream file(raw, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Writes kFrames frames, kRunLength of each colour, with a 440 Hz tone for exactly as long.
base::Status WriteMovie(const fs::path& path, const VideoFormat& format) {
  auto encoder = VideoEncoder::Open(path, format);
  if (!encoder) return encoder.GetError();
  VideoEncoder& e = *encoder.Value();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(format.width * format.height * 4));
  std::int64_t samplesWritten = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    // Frames 0 to 7 take the first colour, 8 to 15 the second and 16 to 23 the third; the
    // remainder keeps the index in range should kFrames grow.
    const Rgb& colour = kColours[frame / kRunLength % std::size(kColours)];
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<std::uint8_t>(colour[2]);  // cairo's B, G, R, A
      pixels[i + 1] = static_cast<std::uint8_t>(colour[1]);
      pixels[i + 2] = static_cast<std::uint8_t>(colour[0]);
      pixels[i + 3] = 255;
    }
    auto added = e.AddFrame({pixels.data(), format.width, format.height, format.width * 4});
    if (!added) return added;
    // The sound up to the end of this frame, as the movie's exporter counts it.
    const std::int64_t samplesDue =
        std::int64_t{frame + 1} * kMixRate * format.rateDenominator / format.rateNumerator;
    // The samples due are counted from the start of the movie, not added up per frame, so rounding
    // at a fractional rate cannot accumulate. This frame gets only what is due beyond
    // samplesWritten.
    std::vector<float> sound;
    for (std::int64_t n = samplesWritten; n < samplesDue; ++n) {
      const auto sample =
          static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * n / kMixRate));
      // The same value goes to each channel of the interleaved sound.
      sound.insert(sound.end(), kMixChannels, sample);
    }
    samplesWritten = samplesDue;
    // This is called for formats without sound as well, so SilentVideoHasNoSoundStream relies on
    // AddAudio succeeding there.
    if (auto status = e.AddAudio(sound); !status) return status;
  }
  return e.Finish();
}

using VideoEncoderTest = test::ScratchFolderTest;

// A format to encode, with the codec names and frame rate that ffprobe should print for it, as
// text.
struct Movie {
  const char* name;
  Container container;
  int rateNumerator;
  int rateDenominator;
  const char* extension;
  const char* videoCodec;
  const char* audioCodec;
  const char* probedRate;
};

// ffprobe prints rates in lowest terms: 3072/256 is 12/1, and 3000/256 divided through by 8 is
// 375/32.
constexpr Movie kMovies[] = {
    // The movie's 8.8 fixed-point rates: 12 and 11.71875 frames a second.
    {"Mp4", Container::kMp4, 3072, 256, ".mp4", "h264", "aac", "12/1"},
    {"Mp4AtAFractionalRate", Container::kMp4, 3000, 256, ".mp4", "h264", "aac", "375/32"},
    {"Webm", Container::kWebm, 3072, 256, ".webm", "vp9", "opus", "12/1"},
    {"WebmAtAFractionalRate", Container::kWebm, 3000, 256, ".webm", "vp9", "opus", "375/32"},
};

class EncodedMovie : public VideoEncoderTest, public testing::WithParamInterface<Movie> {
 protected:
  void SetUp() override {
    const Movie& movie = GetParam();
    path_ = folder_.Path() / (std::string("movie") + movie.extension);
    // withAudio is left at its default, which must be true for the two streams that
    // HoldsTheAskedStreams expects.
    const VideoFormat format{.container = movie.container,
                             .width = kWidth,
                             .height = kHeight,
                             .rateNumerator = movie.rateNumerator,
                             .rateDenominator = movie.rateDenominator};
    auto written = WriteMovie(path_, format);
    ASSERT_TRUE(written.Ok()) << written.GetError().message;
    probe_ = Probe(path_);
  }

  // Starting from a double avoids integer division: 24 frames last 2 s at 3072/256 and 2.048 s at
  // 3000/256.
  double Seconds() const {
    return double{kFrames} * GetParam().rateDenominator / GetParam().rateNumerator;
  }
  double FrameSeconds() const {
    return static_cast<double>(GetParam().rateDenominator) / GetParam().rateNumerator;
  }

  fs::path path_;
  // Tests read this by indexing, so a field ffprobe did not report reads as an empty string and
  // fails its comparison.
  std::map<std::string, std::string> probe_;
};

// The order matters as well: the pictures must be stream 0 and the sound stream 1, and later tests
// index them that way.
TEST_P(EncodedMovie, HoldsTheAskedStreams) {
  EXPECT_EQ(probe_["format_nb_streams"], "2");
  EXPECT_EQ(probe_["streams_stream_0_codec_name"], GetParam().videoCodec);
  EXPECT_EQ(probe_["streams_stream_0_pix_fmt"], "yuv420p");
  EXPECT_EQ(probe_["streams_stream_0_width"], std::to_string(kWidth));
  EXPECT_EQ(probe_["streams_stream_0_height"], std::to_string(kHeight));
  EXPECT_EQ(probe_["streams_stream_0_r_frame_rate"], GetParam().probedRate);
  EXPECT_EQ(probe_["streams_stream_1_codec_name"], GetParam().audioCodec);
  EXPECT_EQ(probe_["streams_stream_1_sample_rate"], std::to_string(kMixRate));
  EXPECT_EQ(probe_["streams_stream_1_channels"], "2");
}

TEST_P(EncodedMovie, LastsAsLongAsItsFrames) {
  // Encoder delay and the padding of the last sound frame must not lengthen the file.
  EXPECT_NEAR(std::stod(probe_["format_duration"]), Seconds(), FrameSeconds());
  // The pictures themselves end on time: WebM counts whole milliseconds and shifts everything by
  // Opus's 6.5 ms of start-up, hence the 10 ms.
  EXPECT_NEAR(StreamSeconds(probe_, 0), Seconds(), 0.01);
  // Sound is coded in blocks of its own size, so it may miss the end by up to one picture, about
  // 83 ms at 12 frames a second.
  EXPECT_NEAR(StreamSeconds(probe_, 1), Seconds(), FrameSeconds());
  const auto decoded = DecodeFrames(path_, folder_.Path() / "frames.rgb");
  // The total size stands for the number of pictures, so a dropped or repeated frame shows up
  // here.
  EXPECT_EQ(decoded.size(), std::size_t{kFrames} * kWidth * kHeight * 3);
}

TEST_P(EncodedMovie, KeepsSolidColours) {
  const auto decoded = DecodeFrames(path_, folder_.Path() / "frames.rgb");
  // This must stop the test on failure, because the loop below indexes into the data by position.
  ASSERT_EQ(decoded.size(), std::size_t{kFrames} * kWidth * kHeight * 3);
  for (std::size_t run = 0; run < std::size(kColours); ++run) {
    SCOPED_TRACE("colour " + std::to_string(run));
    // The middle of the run keeps clear of the colour changes: for the second colour it is 1 * 8 +
    // 4 = 12, within frames 8 to 15.
    const std::size_t frame = run * kRunLength + kRunLength / 2;
    // Byte offset of the middle pixel within a picture: (24 * 64 + 32) * 3 = 4704.
    const std::size_t centre = (kHeight / 2 * kWidth + kWidth / 2) * 3;
    const unsigned char* pixel = &decoded[frame * kWidth * kHeight * 3 + centre];
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(pixel[channel], kColours[run][channel], kColourTolerance)
          << "channel " << channel;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Containers, EncodedMovie, testing::ValuesIn(kMovies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoEncoderTest, Mp4HasItsIndexBeforeTheMedia) {
  const fs::path path = folder_.Path() / "movie.mp4";
  ASSERT_TRUE(WriteMovie(path, {Container::kMp4, kWidth, kHeight, 12, 1, true}).Ok());
  const auto boxes = TopLevelBoxes(path);
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
  const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
  // Checked first because a missing mdat would be the end iterator, and any moov found would then
  // pass as being before it. A missing moov fails the comparison by itself.
  ASSERT_NE(mdat, boxes.end());
  EXPECT_LT(moov, mdat) << testing::PrintToString(boxes);
}

TEST_F(VideoEncoderTest, SilentVideoHasNoSoundStream) {
  for (const auto& [container, extension] :
       {std::pair{Container::kMp4, ".mp4"}, std::pair{Container::kWebm, ".webm"}}) {
    SCOPED_TRACE(extension);
    const fs::path path = folder_.Path() / (std::string("silent") + extension);
    auto written = WriteMovie(path, {container, kWidth, kHeight, 12, 1, false});
    ASSERT_TRUE(written.Ok()) << written.GetError().message;
    auto probe = Probe(path);
    EXPECT_EQ(probe["format_nb_streams"], "1");
    EXPECT_EQ(probe["streams_stream_0_codec_type"], "video");
  }
}

struct BadFormat {
  const char* name;
  VideoFormat format;
};

// Each entry spoils one field of an otherwise usable format. Odd sides are refused because yuv420p
// stores colour at half the width and height.
const BadFormat kBadFormats[] = {
    {"OddWidth", {Container::kMp4, 63, 48, 12, 1, true}},
    {"OddHeight", {Container::kWebm, 64, 47, 12, 1, true}},
    {"NoWidth", {Container::kMp4, 0, 48, 12, 1, true}},
    {"NegativeHeight", {Container::kMp4, 64, -48, 12, 1, true}},
    {"NoRate", {Container::kMp4, 64, 48, 0, 1, true}},
    {"NoRateDenominator", {Container::kMp4, 64, 48, 12, 0, true}},
};

class RefusedFormat : public VideoEncoderTest, public testing::WithParamInterface<BadFormat> {};

TEST_P(RefusedFormat, IsInvalidInputAndMakesNoFile) {
  const fs::path path = folder_.Path() / "movie.mp4";
  auto encoder = VideoEncoder::Open(path, GetParam().format);
  ASSERT_FALSE(encoder.Ok());
  EXPECT_EQ(encoder.GetError().kind, base::ErrorKind::kInvalidInput);
  // The format has to be checked before the output is created, so that a refusal leaves nothing
  // behind.
  EXPECT_FALSE(fs::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Formats, RefusedFormat, testing::ValuesIn(kBadFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoEncoderTest, PlacesThatCannotBeWrittenAreIoErrors) {
  const VideoFormat format{Container::kMp4, kWidth, kHeight, 12, 1, true};
  // The first path lies in a folder that does not exist; the second is itself a folder.
  for (const fs::path& path : {folder_.Path() / "missing" / "movie.mp4", folder_.Path()}) {
    SCOPED_TRACE(path.string());
    auto encoder = VideoEncoder::Open(path, format);
    ASSERT_FALSE(encoder.Ok());
    EXPECT_EQ(encoder.GetError().kind, base::ErrorKind::kIo);
    EXPECT_NE(encoder.GetError().message.find(path.string()), std::string::npos);
  }
}

TEST_F(VideoEncoderTest, FullDiskIsAnIoError) {
  // /dev/full takes the file but fails every write, as a full disk does.
  for (Container container : {Container::kMp4, Container::kWebm}) {
    // The path has no extension, so the container must come from the format. Whichever step first
    // reports the failed write, WriteMovie passes its error on.
    auto written = WriteMovie("/dev/full", {container, kWidth, kHeight, 12, 1, true});
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.GetError().kind, base::ErrorKind::kIo);
  }
}

TEST_F(VideoEncoderTest, FrameOfAnotherSizeIsRefused) {
  auto encoder =
      VideoEncoder::Open(folder_.Path() / "movie.webm", {Container::kWebm, 64, 48, 12, 1, true});
  ASSERT_TRUE(encoder.Ok()) << encoder.GetError().message;
  std::vector<std::uint8_t> pixels(32 * 48 * 4);
  // Buffer, size and stride agree with each other, so the only thing wrong is the width of 32
  // where the video was opened with 64.
  auto added = encoder.Value()->AddFrame({pixels.data(), 32, 48, 32 * 4});
  ASSERT_FALSE(added.Ok());
  EXPECT_EQ(added.GetError().kind, base::ErrorKind::kInvalidInput);
}

}  // namespace
}  // namespace lumiframe::video
