// Tests of the preview movie: its bytes, its progress, what it refuses, and that no file is left.
#include "publish/preview_movie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export_test_support.h"
#include "recording_progress.h"

namespace lumiframe::publish {
namespace {

using namespace testing;
using imaging::testing::FixtureFolder;
using ::testing::Contains;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Runs previews of a small album and checks what comes back as bytes in memory, what the progress
// display was told, and that the temporary folder ends up empty. The fixture builds four slides,
// and its Preview method passes on the result alone, so the test that reads warnings calls
// PreviewMovie itself. Tests change the album first and then run the preview. Refusals are told
// apart from later failures by the progress range, which must not have been set.
bool IsEmptyFolder(const fs::path& folder) {
  return fs::directory_iterator(folder) == fs::end(fs::directory_iterator(folder));
}

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kSlides; ++i) {
      album_.AppendSlide(PhotoSlide(MakePhoto(photos_, std::to_string(i) + ".jpg", 320, 240)));
      album_.MutableSlide(i).transitionId = vocabulary::TransitionRows()[1].id;
    }
  }

  base::Result<std::vector<std::uint8_t>> Preview(RecordingProgress& progress,
                                                  const PreviewOptions& options) {
    return PreviewMovie(album_, options, progress, temporary_.Directory()).result;
  }

  static constexpr int kSlides = 4;
  FixtureFolder photos_;
  FixtureFolder temporary_;  // the run's temporary folder: empty again after every preview
  doc::Album album_;
};

TEST_F(PreviewTest, HandsBackTheMovieAndLeavesNoFile) {
  const struct {
    const char* name;
    bool wholeMovie;
    // Two steps for each slide in the preview and two more: 4 slides give 10, and the 3 around the
    // current slide give 8.
    int upper;
  } cases[] = {
      {"whole movie", true, 2 * kSlides + 2},
      // The second slide with its two neighbours.
      {"current slide", false, 2 * 3 + 2},
  };
  // Stays selected for both cases, so the first also shows that a whole-movie preview does not
  // narrow itself to the selection.
  album_.MutableSlide(1).selected = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProgress progress;
    PreviewOptions options;
    options.wholeMovie = c.wholeMovie;
    auto movie = Preview(progress, options);
    ASSERT_TRUE(movie) << movie.GetError().message;
    // Guards the read of the first three bytes below, and asks for more than the 8 bytes that open
    // an SWF file.
    ASSERT_GT(movie.Value().size(), 8u);
    EXPECT_EQ(std::string(movie.Value().begin(), movie.Value().begin() + 3), "FWS");
    EXPECT_EQ(progress.upper, c.upper);
    EXPECT_EQ(progress.message, "Creating...\n\nPlease wait");
    EXPECT_TRUE(IsEmptyFolder(temporary_.Directory().Path()));
  }
}

// The builder's own words reach the caller, and its description never goes through a file.
TEST_F(PreviewTest, TellsTheBuildersMessagesAndWritesNoDescription) {
  album_.MutableSettings().music = {true, MakeNoiseNamedMp3(photos_).string()};
  // Takes the place of the usual progress object, so it gets to look into the temporary folder
  // while the preview is still running.
  DescriptionWatch watch{temporary_.Directory().Path()};
  const auto movie = PreviewMovie(album_, {}, watch, temporary_.Directory());
  ASSERT_TRUE(movie.result) << movie.result.GetError().message;
  EXPECT_THAT(movie.warnings,
              Contains(HasSubstr("music.mp3\" is left out: no MPEG Layer III frame")));
  // Without any step the watch would have looked at nothing, and a count of zero description files
  // would prove nothing.
  EXPECT_GT(watch.steps, 0);
  EXPECT_EQ(watch.descriptionFiles, 0);
}

TEST_F(PreviewTest, NothingToPreviewIsRefusedBeforeAnyWork) {
  RecordingProgress progress;
  // No slide has been selected in this test, so there is no current slide to show.
  PreviewOptions currentSlide;
  currentSlide.wholeMovie = false;
  auto unselected = Preview(progress, currentSlide);
  ASSERT_FALSE(unselected);
  EXPECT_EQ(unselected.GetError().kind, base::ErrorKind::kInvalidInput);
  album_ = doc::Album();
  auto empty = Preview(progress, PreviewOptions{});
  ASSERT_FALSE(empty);
  // Both previews share this progress object, so one check covers the two refusals.
  EXPECT_EQ(progress.rangeCalls, 0) << "no progress was shown";
}

// A project edited by hand may hold what no movie can; the preview names it and does nothing.
TEST_F(PreviewTest, AValueOutOfRangeIsRefusedBeforeAnyWork) {
  // Slides are indexed from 0 but named from 1, so index 2 is "Slide 3" in the message.
  album_.MutableSlide(2).start.xScale = 0;
  RecordingProgress progress;
  auto refused = Preview(progress, PreviewOptions{});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.GetError().kind, base::ErrorKind::kInvalidInput);
  EXPECT_EQ(refused.GetError().message,
            "Slide 3: the zoom at the start point is 0; it must be between 1 and 500.");
  EXPECT_EQ(progress.rangeCalls, 0) << "no progress was shown";
}

TEST_F(PreviewTest, ACancelledExportLeavesNoFile) {
  RecordingProgress progress;
  progress.cancelAfter = 1;
  auto movie = Preview(progress, PreviewOptions{});
  ASSERT_FALSE(movie);
  EXPECT_EQ(movie.GetError().kind, base::ErrorKind::kCancelled);
  EXPECT_TRUE(IsEmptyFolder(temporary_.Directory().Path()));
}

}  // namespace
}  // namespace lumiframe::publish
