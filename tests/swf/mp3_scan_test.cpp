// Tests of the MP3 scan on real encoders' files (tests/swf/data, made by make_mp3_fixtures.sh) and
// on those files damaged or joined: every frame is found, the tags around and between them and
// the junk are stepped over, a sync word inside junk is not taken for a frame, and the movie's
// sound holds all the frames.
#include "swf/mp3_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "movie_test_support.h"
#include "mp3_test_bytes.h"
#include "swf/file_bytes.h"
#include "swf/mp3_frame_header.h"

namespace lumiframe::swf {
namespace {

using test::ApeTag;
using test::Bytes;
using test::Id3v2Tag;
using test::Join;
using test::Slice;

constexpr std::size_t kId3v1Size = 128;

Bytes Fixture(const std::string& name) {
  auto bytes = ReadFileBytes(std::filesystem::path(LUMIFRAME_SWF_DATA_DIR) / name);
  EXPECT_TRUE(bytes) << "cannot read " << name;
  return bytes.value_or(Bytes{});
}

// The bytes the scan says are frames, one range after another: what the movie embeds.
Bytes FrameBytes(const Bytes& file, const Mp3Frames& frames) {
  Bytes out;
  for (const ByteRange& range : frames.ranges) {
    const Bytes part = Slice(file, range.offset, range.End());
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// Where the frame after `count` frames from `start` begins, walking the headers.
std::size_t FrameBoundary(const Bytes& file, std::size_t start, int count) {
  for (int i = 0; i < count; ++i) {
    const auto header = ParseMp3FrameHeader(std::span(file).subspan(start));
    EXPECT_TRUE(header) << "no frame at " << start;
    if (!header) break;
    start += header->length;
  }
  return start;
}

// Bytes full of sync words: an MPEG-2 22.05 kHz header (104-byte frames) and an MPEG-1 44.1 kHz
// one (417-byte frames) take turns every 50 bytes, so none is followed by a header of its kind
// one frame length on.
Bytes JunkWithSyncWords(std::size_t size) {
  Bytes junk(size);
  for (std::size_t i = 0; i < size; ++i) junk[i] = static_cast<std::uint8_t>(i * 37 + 11);
  for (std::size_t i = 0; i + 4 <= size; i += 50) {
    const bool mpeg2 = (i / 50) % 2 == 0;
    const Bytes header = mpeg2 ? Bytes{0xFF, 0xF3, 0x40, 0xC4} : Bytes{0xFF, 0xFB, 0x90, 0xC4};
    std::copy(header.begin(), header.end(), junk.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return junk;
}

struct EncoderCase {
  const char* file;
  std::uint32_t frames;  // ffprobe's packet count, plus the Xing/Info frame ffprobe leaves out
  std::uint32_t samplesPerFrame;
  int sampleRate;
  bool stereo;
  ByteRange audio;  // after the ID3v2 tag, before the APE and ID3v1 tags
};

// The frame counts are what make_mp3_fixtures.sh prints from ffprobe. lame at 32 kbit/s makes
// the same 1254 bytes of audio each time.
constexpr EncoderCase kEncoderCases[] = {
    {"mp3_lame_mpeg2.mp3", 12, 576, 22050, false, {0, 1254}},
    {"mp3_lame_info.mp3", 11 + 1, 1152, 44100, false, {0, 2506}},
    {"mp3_lame_vbr_xing.mp3", 12 + 1, 576, 22050, false, {0, 1171}},
    {"mp3_lame_id3v2_id3v1.mp3", 12, 576, 22050, false, {133, 1254}},
    {"mp3_lame_id3v1.mp3", 12, 576, 22050, false, {0, 1254}},
    {"mp3_lame_ape_id3v1.mp3", 12, 576, 22050, false, {0, 1254}},
    {"mp3_ffmpeg_cover.mp3", 11 + 1, 1152, 44100, true, {369, 2506}},
    {"mp3_ffmpeg_mpeg25.mp3", 7, 576, 11025, false, {0, 731}},
};

TEST(Mp3Scan, FindsEveryFrameOfEncodersFiles) {
  for (const EncoderCase& c : kEncoderCases) {
    SCOPED_TRACE(c.file);
    const auto scan = ScanMp3(Fixture(c.file));
    ASSERT_TRUE(scan.Ok()) << scan.GetError().message;
    EXPECT_EQ(scan.Value().frameCount, c.frames);
    EXPECT_EQ(scan.Value().sampleCount, c.frames * c.samplesPerFrame);
    EXPECT_EQ(scan.Value().sampleRate, c.sampleRate);
    EXPECT_EQ(scan.Value().stereo, c.stereo);
    EXPECT_EQ(scan.Value().ranges, std::vector<ByteRange>{c.audio});
  }
}

struct DamagedCase {
  const char* name;
  Bytes file;
  std::uint32_t frames;
  std::uint32_t samples;
  Bytes frameBytes;        // every frame, in order
  std::size_t rangeCount;  // runs of frames that follow each other
};

TEST(Mp3Scan, FindsEveryFramePastJunkAndTagsAnywhere) {
  const Bytes mpeg2 = Fixture("mp3_lame_mpeg2.mp3");    // 12 frames, no tags
  const Bytes info = Fixture("mp3_lame_info.mp3");      // 12 frames, no tags
  const Bytes cover = Fixture("mp3_ffmpeg_cover.mp3");  // ID3v2 with a picture, 12 frames, ID3v1
  const Bytes coverAudio = Slice(cover, 369, cover.size() - kId3v1Size);  // 369: its ID3v2 tag
  const std::size_t split = FrameBoundary(info, 0, 4);
  const std::size_t lastFrame = FrameBoundary(mpeg2, 0, 11);
  const Bytes id3v1 = Slice(cover, cover.size() - kId3v1Size, cover.size());
  const Bytes cut = Slice(mpeg2, 0, mpeg2.size() - 50);
  const DamagedCase cases[] = {
      {"leading junk", Join({JunkWithSyncWords(300), mpeg2}), 12, 12 * 576, mpeg2, 1},
      {"junk between frames, from a sync word of another kind on",
       Join({Slice(info, 0, split), JunkWithSyncWords(500), Slice(info, split, info.size())}), 12,
       12 * 1152, info, 2},
      {"a second file's ID3v2 and the first one's ID3v1 tag in the middle", Join({cover, cover}),
       24, 24 * 1152, Join({coverAudio, coverAudio}), 2},
      {"ID3v2 tag with a footer, holding junk and frames' bytes",
       Join({Id3v2Tag(Join({JunkWithSyncWords(200), Slice(mpeg2, 0, lastFrame)}), true), mpeg2}),
       12, 12 * 576, mpeg2, 1},
      {"junk, then a lone frame that ends the file",
       Join({JunkWithSyncWords(120), Slice(mpeg2, lastFrame, mpeg2.size())}), 1, 576,
       Slice(mpeg2, lastFrame, mpeg2.size()), 1},
      {"partial last frame before an ID3v1 tag", Join({cut, id3v1}), 11, 11 * 576,
       Slice(mpeg2, 0, lastFrame), 1},
      {"ID3v2 tag whose size runs past the end: searched through",
       Join({{'I', 'D', '3', 3, 0, 0, 0, 0, 0x7F, 0x7F}, mpeg2}), 12, 12 * 576, mpeg2, 1},
      {"APE tag without a header holding frames' bytes",
       Join({mpeg2, ApeTag(Slice(mpeg2, 0, lastFrame), false)}), 12, 12 * 576, mpeg2, 1},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scan = ScanMp3(c.file);
    ASSERT_TRUE(scan.Ok()) << scan.GetError().message;
    EXPECT_EQ(scan.Value().frameCount, c.frames);
    EXPECT_EQ(scan.Value().sampleCount, c.samples);
    EXPECT_EQ(FrameBytes(c.file, scan.Value()), c.frameBytes);
    EXPECT_EQ(scan.Value().ranges.size(), c.rangeCount);
  }
}

TEST(Mp3Scan, FailsWithoutAWholeFrame) {
  const Bytes info = Fixture("mp3_lame_info.mp3");
  const Bytes firstFrame = Slice(info, 0, FrameBoundary(info, 0, 1));
  const std::vector<Bytes> cases = {
      {},
      JunkWithSyncWords(3000),
      Bytes(1000, 0xFF),  // sync bits everywhere, but no valid header
      {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F},
      Join({Id3v2Tag(Bytes(20, 0), false), {'T', 'A', 'G'}, Bytes(125, ' ')}),  // tags alone
      Slice(firstFrame, 0, firstFrame.size() - 1),
      Join({JunkWithSyncWords(100), firstFrame, JunkWithSyncWords(100)}),  // unconfirmed
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(ScanMp3(cases[i]).Ok());
  }
}

TEST(Mp3Sound, HoldsTheFramesOnBothSidesOfJunk) {
  const Bytes info = Fixture("mp3_lame_info.mp3");  // 12 frames of 1152 samples, no tags
  const std::size_t split = FrameBoundary(info, 0, 5);
  ScratchDir dir;
  const auto path = dir / "damaged.mp3";
  test::WriteFile(
      path, Join({Slice(info, 0, split), JunkWithSyncWords(333), Slice(info, split, info.size())}));
  RecordingSinks sinks;
  Movie movie;
  movie.StartSound(LoadMp3Sound(path, 0x2E, sinks.Get()));
  movie.NextFrame();
  const auto read = SaveAndRead(movie, dir, &sinks);
  ASSERT_EQ(read.sounds.size(), 1u);
  const auto& sound = read.sounds.begin()->second;
  EXPECT_EQ(sound.sampleCount, 12u * 1152);
  EXPECT_EQ(sound.data, info);
  EXPECT_TRUE(sinks.errors.empty());
}

}  // namespace
}  // namespace lumiframe::swf
