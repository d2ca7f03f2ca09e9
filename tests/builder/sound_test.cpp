// Tests of the sound clips as the movie holds them: their frames, labels and sound starts, the
// background music started in the opening frame, and each slide's narration started, stopped
// and removed with its slide.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder_test_support.h"
#include "mp3_test_frames.h"

namespace lumiframe::builder {
namespace {

// Builds movies with sound files made from short MP3 frame sequences and follows each sound from
// its root or slide element to the clip in the finished movie. A sound becomes a three-frame clip
// that waits silently until a root script sends it to its "on" or "off" label. Background music
// gets an opening frame of its own and stays placed, while narration is started, silenced and
// removed with its slide. Sounds that make no clip must leave the slides' frames and scripts as
// they would be without them.
class SoundTest : public BuilderTest {
 protected:
  // Writes the bytes as given, whatever the name promises, so the same helper makes empty files
  // and files that are not MP3. The returned path goes straight into a FileName attribute.
  std::string WriteMp3(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = dir_ / name;
    test::WriteFile(path, bytes);
    return path.string();
  }

  // Slides of 2 seconds at 10 frames per second; extras[i] goes into slide i + 1.
  std::string Movie(const std::string& rootExtra, const std::vector<std::string>& extras) {
    const std::string picture = WritePicture();
    std::string slides;
    // The number of extras is the number of slides, and an empty string gives a silent slide. {"",
    // ""} therefore makes two slides of 20 frames.
    for (const auto& extra : extras) slides += Slide(picture, "Time=\"0\"", "Time=\"200\"", extra);
    return "<Movie FrameRate=\"10\">" + rootExtra + "<Slides>" + slides + "</Slides></Movie>";
  }

  // An empty autoLoop still writes the attribute, with no text in it. Leaving the attribute out
  // altogether is a separate case and needs the element spelt by hand.
  static std::string SoundElement(const std::string& path, const std::string& autoLoop = "True") {
    return "<Sound FileName=\"" + path + "\" AutoLoop=\"" + autoLoop + "\"/>";
  }
};

// Returns null when the frame has no placement at the depth, else a pointer into the frame, so the
// movie that was read must outlive it. A clip placed earlier and merely still showing is not found
// in later frames.
const test::ReadPlacement* AtDepth(const test::ReadFrame& frame, int depth) {
  for (const auto& p : frame.placements) {
    if (p.depth == depth) return &p;
  }
  return nullptr;
}

// Looks through the whole movie, so a false result shows that no clip was placed late or in
// another slide.
bool AnyAtDepth(const test::ReadMovie& movie, int depth) {
  for (const auto& frame : movie.frames) {
    if (AtDepth(frame, depth)) return true;
  }
  return false;
}

// The three frames every sound clip has, with the labels of its prefix.
void ExpectSoundClip(const test::ReadMovie& movie, const test::ReadPlacement& placement,
                     const std::string& prefix, bool looping) {
  // A fatal assertion leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(placement.characterId);
  const auto& clip = movie.sprites.at(*placement.characterId);
  ASSERT_EQ(clip.frameCount, 3);
  ASSERT_EQ(clip.frames.size(), 3u);
  const auto stop = CompiledAll({"stop();"});
  EXPECT_TRUE(clip.frames[0].labels.empty());
  EXPECT_TRUE(clip.frames[0].sounds.empty());
  // The stop in the first frame keeps the clip silent after it is placed; the other two keep it on
  // the label it was sent to.
  EXPECT_EQ(FrameScripts(clip.frames[0]), stop);

  EXPECT_EQ(clip.frames[1].labels, std::vector<std::string>{prefix + "off"});
  ASSERT_EQ(clip.frames[1].sounds.size(), 1u);
  EXPECT_TRUE(clip.frames[1].sounds[0].stop);
  EXPECT_EQ(FrameScripts(clip.frames[1]), stop);

  EXPECT_EQ(clip.frames[2].labels, std::vector<std::string>{prefix + "on"});
  ASSERT_EQ(clip.frames[2].sounds.size(), 1u);
  const auto& start = clip.frames[2].sounds[0];
  EXPECT_FALSE(start.stop);
  EXPECT_TRUE(start.noMultiple);
  // An absent loop count means one play, so it compares equal to a written 1. Looping is a large
  // finite count, 9999.
  EXPECT_EQ(start.loopCount.value_or(1), looping ? 9999 : 1);
  // Both labels must name the same sound, or going to "off" would leave the one started by "on"
  // playing.
  EXPECT_EQ(start.soundId, clip.frames[1].sounds[0].soundId);
  EXPECT_TRUE(movie.sounds.contains(start.soundId));
  EXPECT_EQ(FrameScripts(clip.frames[2]), stop);
}

TEST_F(SoundTest, BackgroundMusicStartsInTheOpeningFrame) {
  for (const bool looping : {true, false}) {
    SCOPED_TRACE(looping ? "looping" : "once");
    const std::string mp3 = WriteMp3("music.mp3", Frames(k44kJointStereo, 5));
    // The opening frame plus two slides of 20 frames make 41, and Slide_1 moves from frame index 0
    // to 1.
    const auto read = Build(Movie(SoundElement(mp3, looping ? "True" : "False"), {"", ""}));
    // The music's frame comes before the two slides of 20 frames.
    ASSERT_EQ(read.frameCount, 41);
    const auto* placement = AtDepth(read.frames[0], 100);
    ASSERT_NE(placement, nullptr);
    // The instance name must match the one in the script below, since the script reaches the clip
    // by that name.
    EXPECT_EQ(placement->name, "bg_mc");
    EXPECT_EQ(FrameScripts(read.frames[0]),
              CompiledAll({"_root.bRun=1;", "_root.bg_mc.gotoAndPlay('bg_sound_on');"}));
    EXPECT_EQ(read.frames[1].labels, std::vector<std::string>{"Slide_1"});
    ExpectSoundClip(read, *placement, "bg_sound_", looping);
    // Never removed: it plays on over every slide.
    for (const auto& frame : read.frames) {
      EXPECT_TRUE(std::find(frame.removals.begin(), frame.removals.end(), 100) ==
                  frame.removals.end());
    }
  }
}

TEST_F(SoundTest, FlagsFollowTheFrames) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int flags;
  };
  // The cases show how the flags are built up: stereo adds 1 (38 and 39), and the step from 16 to
  // 22.05 kHz adds 4 (38 and 42). One more rate step and stereo turn 42 into 47.
  const Case cases[] = {
      {"44.1 kHz joint stereo", Frames(k44kJointStereo), 47},
      {"22.05 kHz mono", Frames(k22kMono), 42},
      {"16 kHz MPEG-2 mono", Frames(k16kMono), 38},
      {"16 kHz MPEG-2 stereo", Frames(k16kStereo), 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Build(Movie(SoundElement(WriteMp3("music.mp3", c.file)), {""}));
    const auto* placement = AtDepth(read.frames[0], 100);
    ASSERT_NE(placement, nullptr);
    const auto& clip = read.sprites.at(*placement->characterId);
    ASSERT_EQ(clip.frames.size(), 3u);
    ASSERT_EQ(clip.frames[2].sounds.size(), 1u);
    const auto& sound = read.sounds.at(clip.frames[2].sounds[0].soundId);
    EXPECT_EQ(sound.flags, c.flags);
    // The audio is kept whole: as many bytes as the file holds, with nothing dropped from the
    // frames.
    EXPECT_EQ(sound.data.size(), c.file.size());
  }
}

TEST_F(SoundTest, MusicThatMakesNoClipAddsNothing) {
  struct Case {
    const char* name;
    std::string sound;
  };
  // The name ends in .mp3 but the content has no frame header, so the decision has to come from
  // the bytes.
  const std::string wav = WriteMp3("wav.mp3", std::vector<std::uint8_t>(2048, 'R'));
  const Case cases[] = {
      {"no such file", SoundElement((dir_ / "missing.mp3").string())},
      {"no frame header", SoundElement(wav)},
      {"an empty file", SoundElement(WriteMp3("empty.mp3", {}))},
      {"no file name", "<Sound AutoLoop=\"True\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Build(Movie(c.sound, {""}));
    // Twenty frames show that the extra opening frame is left out along with the clip, which puts
    // Slide_1 back in the first frame.
    EXPECT_EQ(read.frameCount, 20);
    EXPECT_FALSE(AnyAtDepth(read, 100));
    EXPECT_TRUE(read.sounds.empty());
    EXPECT_EQ(read.frames[0].labels, std::vector<std::string>{"Slide_1"});
  }
}

TEST_F(SoundTest, NarrationPlaysWithItsSlideAndLeavesBeforeTheNext) {
  const std::string mp3 = WriteMp3("voice.mp3", Frames(k22kMono, 4));
  const auto read = Build(Movie("", {"", SoundElement(mp3, "False"), ""}));
  ASSERT_EQ(read.frameCount, 60);
  // Slide 2 covers frame indexes 20 to 39. Its narration is placed and started at 20, sent to
  // "off" at 39 and removed at 40, together with the picture at depth 1006.
  const auto* placement = AtDepth(read.frames[20], 101);
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ(placement->name, "slide2_sound_mc");
  EXPECT_EQ(
      FrameScripts(read.frames[20]),
      CompiledAll({"_root.curSlide=2;", "_root.slide2_sound_mc.gotoAndPlay('slide2_sound_on');"}));
  ExpectSoundClip(read, *placement, "slide2_sound_", false);
  EXPECT_EQ(FrameScripts(read.frames[39]),
            CompiledAll({"_root.slide2_sound_mc.gotoAndPlay('slide2_sound_off');"}));
  auto removals = read.frames[40].removals;
  // Sorted because the order of removals within one frame does not matter here.
  std::sort(removals.begin(), removals.end());
  EXPECT_EQ(removals, (std::vector<std::uint16_t>{101, 1006}));
  // Slides without narration place nothing at its depth and stop nothing.
  EXPECT_EQ(AtDepth(read.frames[0], 101), nullptr);
  EXPECT_EQ(AtDepth(read.frames[40], 101), nullptr);
  EXPECT_TRUE(read.frames[19].actions.empty());
}

TEST_F(SoundTest, NarrationThatMakesNoClipGetsNoStopScript) {
  struct Case {
    const char* name;
    std::string sound;
  };
  const std::string good = WriteMp3("voice.mp3", Frames(k22kMono));
  // For narration the AutoLoop attribute must be present and not empty, so even a good MP3 makes
  // no clip without it.
  const Case cases[] = {
      {"not an MP3", SoundElement(WriteMp3("voice.wav", std::vector<std::uint8_t>(999, 'W')))},
      {"missing file", SoundElement((dir_ / "none.mp3").string())},
      {"no AutoLoop", "<Sound FileName=\"" + good + "\"/>"},
      {"empty AutoLoop", SoundElement(good, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Build(Movie("", {c.sound, ""}));
    // The slide keeps its 20 frames without its sound. Its last frame must carry no script, as
    // there is no clip for an "off" jump to reach.
    ASSERT_EQ(read.frameCount, 40);
    EXPECT_FALSE(AnyAtDepth(read, 101));
    EXPECT_EQ(FrameScripts(read.frames[0]),
              CompiledAll({"_root.bRun=1;", "_root.totalSlides=2;", "_root.curSlide=1;"}));
    EXPECT_TRUE(read.frames[19].actions.empty());
  }
}

TEST_F(SoundTest, NarrationOnTheLastSlideStopsBeforeTheEnding) {
  const std::string mp3 = WriteMp3("voice.mp3", Frames(k44kJointStereo));
  const auto read = Build(Movie("", {"", SoundElement(mp3)}));
  ASSERT_EQ(read.frameCount, 40);
  ExpectSoundClip(read, *AtDepth(read.frames[20], 101), "slide2_sound_", true);
  // The "off" jump comes first and the movie's own stop second, in the same frame. The narration
  // loops, and stopping the root timeline does not silence a sound already started, so both
  // scripts are needed.
  EXPECT_EQ(
      FrameScripts(read.frames[39]),
      CompiledAll({"_root.slide2_sound_mc.gotoAndPlay('slide2_sound_off');", "_root.stop();"}));
}

}  // namespace
}  // namespace lumiframe::builder
