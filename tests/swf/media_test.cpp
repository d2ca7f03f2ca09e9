// Tests of JPEG bitmaps and MP3 sounds: what is read when they are made, what is streamed at
// save, and how bad or vanished files are reported and left out.
#include <gtest/gtest.h>

#include <sstream>

#include "media_fixtures.h"
#include "movie_test_support.h"
#include "swf/jpeg_info.h"
#include "swf/movie.h"

namespace lumiframe::swf {
namespace {

using test::MakeGreyJpeg;
using test::MakeMp3;
using test::Mp3Kind;
using test::WriteFile;

// Checks how JPEG and MP3 files get into a movie in two steps: loading reads enough to describe
// the file, and saving reads it again to copy its data. Small generated files are loaded, used in
// a movie, sometimes deleted or rewritten, and the saved movie is read back. A file that fails at
// either step is reported once as an error, and whatever depends on it is missing from the movie,
// which stays readable.
base::Result<JpegInfo> InfoOf(const std::vector<std::uint8_t>& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  return ReadJpegInfo(in);
}

TEST(JpegInfo, ReadsDimensionsPastOtherSegments) {
  // A JPEG segment states its length in 16 bits, at most 65535, so 70000 bytes cannot sit in a
  // single segment.
  const auto info = InfoOf(MakeGreyJpeg(160, 120, 70000));
  ASSERT_TRUE(info.Ok()) << info.GetError().message;
  EXPECT_EQ(info.Value().width, 160);
  EXPECT_EQ(info.Value().height, 120);
}

TEST(JpegInfo, RejectsWhatIsNotABaselineJpeg) {
  auto progressive = MakeGreyJpeg(8, 8);
  // The start-of-frame marker's second byte, C0 for baseline, becomes C2 for progressive. The
  // replacement touches each C0 byte in the file, not just the marker.
  std::replace(progressive.begin(), progressive.end(), std::uint8_t{0xC0}, std::uint8_t{0xC2});
  auto zeroWidth = MakeGreyJpeg(0, 8);
  const auto full = MakeGreyJpeg(8, 8);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Cases range from no bytes at all to a complete file with an unusable width, so both a missing
  // marker and a bad value must lead to an error.
  const Case cases[] = {{"empty", {}},
                        {"png signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
                        {"prefixed erroneous header", {0xFF, 0xD9, 0xFF, 0xD8}},
                        {"progressive", progressive},
                        {"zero width", zeroWidth},
                        {"truncated in the frame header", {full.begin(), full.begin() + 75}},
                        {"only a start marker", {0xFF, 0xD8}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(InfoOf(c.bytes).Ok());
  }
}

// One set of sinks serves loading and saving, so the error counts in these tests add up over both
// steps.
class MediaTest : public ::testing::Test {
 protected:
  // Returns the path so that a test can delete or overwrite the file between loading and saving.
  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = dir_ / name;
    WriteFile(path, bytes);
    return path;
  }

  // Declared first and so destroyed last: the folder with the source files outlives the movie that
  // uses them.
  ScratchDir dir_;
  RecordingSinks sinks_;
  Movie movie_;
};

TEST_F(MediaTest, BitmapShowsAsAShapeOfItsPixelSizeFilledWithIt) {
  const auto jpeg = MakeGreyJpeg(160, 120, 1000);
  auto bitmap = LoadJpegBitmap(Write("a.jpg", jpeg), sinks_.Get());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Width(), 160);
  movie_.Add(bitmap).MoveTo(10, 20);
  movie_.NextFrame();
  movie_.Add(bitmap);  // the second use shares both definitions
  movie_.NextFrame();
  const auto read = SaveAndRead(movie_, dir_, &sinks_);
  ASSERT_EQ(read.bitmaps.size(), 1u);
  // The file's bytes go into the movie unchanged, without being encoded again.
  EXPECT_EQ(read.bitmaps.begin()->second, jpeg);
  ASSERT_EQ(read.shapes.size(), 1u);
  const auto& shape = read.shapes.begin()->second;
  // 160 and 120 pixels at 20 twips each give 3200 and 2400.
  EXPECT_EQ(shape.bounds, (test::ReadRect{0, 3200, 0, 2400}));
  ASSERT_EQ(shape.fills.size(), 1u);
  EXPECT_EQ(shape.fills[0].type, 0x41);
  EXPECT_EQ(shape.fills[0].bitmapId, read.bitmaps.begin()->first);
  // The fill matrix maps one bitmap pixel to 20 twips, so the picture shows at its own size.
  EXPECT_NEAR(shape.fills[0].matrix.scaleX, 20, 1e-9);
  // The placement refers to the shape; the bitmap is reached only through the shape's fill.
  EXPECT_EQ(read.frames[0].placements[0].characterId, read.shapes.begin()->first);
  EXPECT_EQ(read.frames[0].placements[0].matrix->translateX, 200);
  EXPECT_TRUE(sinks_.errors.empty());
}

TEST_F(MediaTest, BitmapThatIsNotAJpegIsReportedAndNothingIsPlaced) {
  auto bitmap = LoadJpegBitmap(Write("fake.jpg", {'G', 'I', 'F', '8', '9', 'a'}), sinks_.Get());
  EXPECT_FALSE(bitmap);
  EXPECT_EQ(sinks_.errors.size(), 1u);
  // Adding the failed bitmap is allowed and gives a null item, so a caller need not check the load
  // first.
  EXPECT_TRUE(movie_.Add(bitmap).IsNull());
  EXPECT_FALSE(LoadJpegBitmap(dir_ / "absent.jpg", sinks_.Get()));
  EXPECT_EQ(sinks_.errors.size(), 2u);
  movie_.NextFrame();
  EXPECT_TRUE(SaveAndRead(movie_, dir_).frames[0].placements.empty());
}

TEST_F(MediaTest, BitmapThatVanishesBeforeSaveIsLeftOutWithWhatUsesIt) {
  const auto gone = Write("gone.jpg", MakeGreyJpeg(8, 8, 300000));
  const auto kept = Write("kept.jpg", MakeGreyJpeg(16, 8));
  auto goneBitmap = LoadJpegBitmap(gone, sinks_.Get());
  auto keptBitmap = LoadJpegBitmap(kept, sinks_.Get());
  auto filled = std::make_shared<Shape>();
  // The vanishing bitmap is used in three ways: placed directly, as the fill of a shape, and
  // inside a clip. Each must drop out without leaving a reference to an undefined id.
  filled->SetRightFill(filled->AddBitmapFill(goneBitmap));
  filled->MovePenTo(0, 0);
  filled->DrawLineTo(8, 8);
  auto clip = std::make_shared<MovieClip>();
  auto inClip = clip->Add(goneBitmap);
  clip->NextFrame();
  clip->Remove(inClip);
  clip->NextFrame();
  auto item = movie_.Add(goneBitmap);
  movie_.Add(filled);
  movie_.Add(clip);
  movie_.Add(keptBitmap);
  movie_.NextFrame();
  // The item is moved and removed in the second frame, after its placement. As the placement is
  // left out, neither change may be written, or it would refer to an empty depth.
  item.MoveTo(5, 5);
  movie_.Remove(item);
  movie_.NextFrame();
  // Deleted only after loading, so the failure first shows when saving opens the file.
  std::filesystem::remove(gone);
  const auto read = SaveAndRead(movie_, dir_, &sinks_);
  EXPECT_EQ(sinks_.errors.size(), 1u);  // one report for the file; its users only warn
  ASSERT_EQ(read.bitmaps.size(), 1u);
  EXPECT_EQ(read.bitmaps.begin()->second, MakeGreyJpeg(16, 8));
  ASSERT_EQ(read.frames[0].placements.size(), 2u);  // the clip (now empty) and the kept bitmap
  // The items left out keep depths 1 and 2, so those that remain do not move down.
  EXPECT_EQ(read.frames[0].placements[0].depth, 3);
  EXPECT_EQ(read.frames[0].placements[1].depth, 4);
  EXPECT_TRUE(read.frames[1].removals.empty());
  EXPECT_TRUE(read.frames[1].placements.empty());
  const auto& sprite = read.sprites.begin()->second;
  EXPECT_TRUE(sprite.frames[0].placements.empty());
  EXPECT_TRUE(sprite.frames[1].removals.empty());
}

TEST_F(MediaTest, BitmapThatChangedSizeIsLeftOut) {
  const auto path = Write("changed.jpg", MakeGreyJpeg(8, 8));
  auto bitmap = LoadJpegBitmap(path, sinks_.Get());
  // Pixel dimensions stay 8 by 8; only the file's length differs from what was loaded, and that
  // alone keeps the bitmap out.
  WriteFile(path, MakeGreyJpeg(8, 8, 50));
  movie_.Add(bitmap);
  const auto read = SaveAndRead(movie_, dir_, &sinks_);
  EXPECT_EQ(sinks_.errors.size(), 1u);
  EXPECT_TRUE(read.bitmaps.empty());
}

TEST_F(MediaTest, SoundIsDefinedWithGivenFlagsAndStartedAndStoppedInAClip) {
  const auto mp3 = MakeMp3({Mp3Kind::kMpeg1Mono44k, 5, 64, true});
  auto sound = LoadMp3Sound(Write("a.mp3", mp3), 0x2E, sinks_.Get());
  ASSERT_TRUE(sound);
  auto clip = std::make_shared<MovieClip>();
  clip->NextFrame();
  clip->StopSound(sound);
  clip->NextFrame();
  auto instance = clip->StartSound(sound);
  instance.SetNoMultiple();
  instance.SetLoopCount(9999);
  clip->NextFrame();
  movie_.Add(clip);
  movie_.StartSound(sound);
  movie_.NextFrame();
  const auto read = SaveAndRead(movie_, dir_, &sinks_);
  ASSERT_EQ(read.sounds.size(), 1u);
  const auto& s = read.sounds.begin()->second;
  EXPECT_EQ(s.flags, 0x2E);
  // An MPEG-1 Layer III frame holds 1152 samples, so five frames give 5760.
  EXPECT_EQ(s.sampleCount, 5u * 1152);
  EXPECT_EQ(s.seekSamples, 0);
  // The stored data begins at the first frame, 74 bytes into the file, and covers five frames of
  // 417 bytes, 2085 in all.
  EXPECT_EQ(s.data, std::vector<std::uint8_t>(mp3.begin() + 74, mp3.begin() + 74 + 5 * 417));
  const auto& sprite = read.sprites.begin()->second;
  ASSERT_EQ(sprite.frames[1].sounds.size(), 1u);
  EXPECT_TRUE(sprite.frames[1].sounds[0].stop);
  const auto& start = sprite.frames[2].sounds.at(0);
  EXPECT_FALSE(start.stop);
  EXPECT_TRUE(start.noMultiple);
  EXPECT_EQ(start.loopCount, 9999);
  ASSERT_EQ(read.frames[0].sounds.size(), 1u);
  // A sound started without settings has no loop count at all, as opposed to a count of zero.
  EXPECT_FALSE(read.frames[0].sounds[0].loopCount.has_value());
}

TEST_F(MediaTest, FlagsThatDisagreeWithTheFramesAreWrittenWithAWarning) {
  const auto path = Write("a.mp3", MakeMp3({Mp3Kind::kMpeg2Stereo22k, 2}));
  struct Case {
    std::uint8_t flags;
    std::size_t warnings;
  };
  // 0x2B agrees with the 22 kHz stereo frames. 0x2A differs from it in the channel bit, 0x2F in
  // the rate bits and 0x2E in both, and each disagreement gives its own warning.
  for (const Case c : {Case{0x2B, 0}, Case{0x2A, 1}, Case{0x2F, 1}, Case{0x2E, 2}}) {
    SCOPED_TRACE(c.flags);
    // New sinks for each case, as the counts would otherwise add up over the loop.
    RecordingSinks sinks;
    const auto sound = LoadMp3Sound(path, c.flags, sinks.Get());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Flags(), c.flags);
    EXPECT_EQ(sinks.warnings.size(), c.warnings);
  }
}

TEST_F(MediaTest, Mp3WithoutFramesIsReportedAndStartsNothing) {
  auto sound = LoadMp3Sound(Write("empty.mp3", MakeMp3({Mp3Kind::kMpeg1Mono44k, 0, 10})), 0x2E,
                            sinks_.Get());
  EXPECT_FALSE(sound);
  EXPECT_EQ(sinks_.errors.size(), 1u);
  movie_.StartSound(sound).SetLoopCount(3);  // a null instance ignores its settings
  movie_.StopSound(sound);
  movie_.NextFrame();
  const auto read = SaveAndRead(movie_, dir_);
  // Neither the start nor the stop of the null sound leaves a record in the frame.
  EXPECT_TRUE(read.sounds.empty());
  EXPECT_TRUE(read.frames[0].sounds.empty());
}

TEST_F(MediaTest, SoundThatVanishesBeforeSaveIsLeftOut) {
  const auto path = Write("a.mp3", MakeMp3({}));
  auto sound = LoadMp3Sound(path, 0x2E, sinks_.Get());
  movie_.StartSound(sound);
  movie_.Add(std::make_shared<Shape>());
  movie_.NextFrame();
  std::filesystem::remove(path);
  const auto read = SaveAndRead(movie_, dir_, &sinks_);
  EXPECT_EQ(sinks_.errors.size(), 1u);
  EXPECT_TRUE(read.sounds.empty());
  EXPECT_TRUE(read.frames[0].sounds.empty());
  // The frame loses only the sound; the shape placed in it is kept.
  EXPECT_EQ(read.frames[0].placements.size(), 1u);
}

}  // namespace
}  // namespace lumiframe::swf
