// Tests of the build driver: results, progress calls and stops, and the message sinks.
#include "builder/build_movie.h"

#include <gtest/gtest.h>

#include "builder_test_support.h"

namespace lumiframe::builder {
namespace {

class BuildMovieTest : public BuilderTest {
 protected:
  // Times are in hundredths of a second, so 0 to 200 lasts two seconds: 20 frames a slide at 10
  // frames per second, 60 in all.
  std::string ThreeSlides() {
    const std::string picture = WritePicture();
    std::string slides;
    for (int i = 0; i < 3; ++i) slides += Slide(picture, "Time=\"0\"", "Time=\"200\"");
    return "<Movie FrameRate=\"10\"><Slides>" + slides + "</Slides></Movie>";
  }
};

// A file that cannot be opened and one that cannot be parsed give different results, but both
// leave no output, make no progress step and hand the previous values back unchanged.
TEST_F(BuildMovieTest, ADescriptionThatCannotBeReadWritesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: a path that is no file
    BuildResult expected;
  };
  const Case cases[] = {
      {"no file", std::nullopt, BuildResult::kCannotOpen},
      {"a folder", std::nullopt, BuildResult::kCannotOpen},
      {"empty", "", BuildResult::kCannotParse},
      {"no element", "just text", BuildResult::kCannotParse},
      {"mismatched end tag", "<Movie><Slides></Movie>", BuildResult::kCannotParse},
      {"attribute without a value", "<Movie Loop><Slides/></Movie>", BuildResult::kCannotParse},
  };
  BuildOptions options;
  // A colour is set here so that the comparison of values below has something to carry through.
  options.previous.backgroundColour = vocabulary::Colour::FromRgb(9, 9, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left, including the empty folder, which would otherwise block
    // writing the next description.
    std::filesystem::remove(dir_ / "movie.xml");
    if (std::string_view(c.name) == "a folder")
      std::filesystem::create_directory(dir_ / "movie.xml");
    StepProgress progress;
    // BuildFile would write the description first, so the cases without text call the driver
    // directly.
    const auto outcome = c.text ? BuildFile(*c.text, options, &progress)
                                : BuildMovie(dir_ / "movie.xml", Output(), progress, options);
    EXPECT_EQ(outcome.result, c.expected);
    EXPECT_EQ(outcome.values, options.previous);
    EXPECT_FALSE(std::filesystem::exists(Output()));
    EXPECT_EQ(progress.steps, 0);
  }
}

// One step before the slides, one after each of the three and one at the end make 5.
TEST_F(BuildMovieTest, ProgressStepsOncePerSlideAndAroundThem) {
  StepProgress progress;
  Build(ThreeSlides(), {}, &progress);
  EXPECT_EQ(progress.steps, 5);
  EXPECT_TRUE(outcome_.saved);
}

// Step 1 comes before the slides and step k + 1 after slide k, so a stop at step 2 keeps one
// slide's 20 frames and a stop at step 4 keeps all 60. Stopped at step 1, the movie still has one
// frame.
TEST_F(BuildMovieTest, AStopStillSavesWhatWasBuilt) {
  struct Case {
    const char* name;
    int stopAtStep;
    int expectedFrames;
  };
  const Case cases[] = {
      {"before the first slide", 1, 1},
      {"after the first slide", 2, 20},
      {"after the last slide", 4, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed so that the frames read back cannot come from the case before.
    std::filesystem::remove(Output());
    StepProgress progress(c.stopAtStep);
    const auto read = Build(ThreeSlides(), {}, &progress);
    EXPECT_EQ(progress.steps, c.stopAtStep) << "the bar moved on after the stop";
    EXPECT_EQ(read.frameCount, c.expectedFrames);
  }
}

// The one frame carries the opening script, and no slide picture has been put into the file.
TEST_F(BuildMovieTest, StoppedBeforeTheSlidesTheFileHoldsOnlyTheOpeningItems) {
  StepProgress progress(1);
  const auto read = Build(ThreeSlides(), {}, &progress);
  ASSERT_EQ(read.frameCount, 1);
  EXPECT_EQ(read.frames[0].placements.size(), 2u);  // stage mask and background
  EXPECT_EQ(FrameScripts(read.frames[0]), CompiledAll({"_root.bRun=1;"}));
  EXPECT_TRUE(read.bitmaps.empty());
}

TEST_F(BuildMovieTest, WriterMessagesReachTheCallerWithTheirPrefixes) {
  std::vector<std::string> messages;
  BuildOptions options;
  // The text arrives as a view, so it is copied to be kept after the call.
  options.message = [&](std::string_view m) { messages.emplace_back(m); };
  // Three bytes that are no JPEG: the picture fails, yet the build goes on and reports one
  // message.
  test::WriteFile(dir_ / "broken.jpg", std::vector<std::uint8_t>{'n', 'o', 't'});
  const auto outcome = BuildFile(
      "<Movie><Slides>" + Slide((dir_ / "broken.jpg").string(), "", "") + "</Slides></Movie>",
      options);
  EXPECT_EQ(outcome.result, BuildResult::kBuilt);
  ASSERT_EQ(messages.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(messages[0].rfind("SWF-GEN-ERROR:", 0), 0u) << messages[0];

  messages.clear();
  base::NullProgress progress;
  // Builds the description written above again, now into a folder that does not exist. The result
  // still says built, since it tells how the description fared, while saved tells whether the
  // movie reached the disk.
  const auto unwritable =
      BuildMovie(dir_ / "movie.xml", dir_ / "no" / "such" / "movie.swf", progress, options);
  EXPECT_EQ(unwritable.result, BuildResult::kBuilt);
  EXPECT_FALSE(unwritable.saved);
  ASSERT_FALSE(messages.empty());
  // The broken picture may report first again, so the last message is the one looked at.
  EXPECT_EQ(messages.back().rfind("SWF-GEN-ERROR:", 0), 0u) << messages.back();
}

}  // namespace
}  // namespace lumiframe::builder
