// Tests of publishing: the movie and its page, progress, cancelling, failures and clean-up.
#include "publish/publish_movie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "export_test_support.h"
#include "publish/page/player_page.h"
#include "recording_progress.h"

namespace lumiframe::publish {
namespace {

using namespace testing;
using imaging::testing::FixtureFolder;
namespace fs = std::filesystem;

// Publishes small albums to a folder on disk and checks the movie, the page beside it, the copied
// player files and the progress, then that nothing temporary is left. The fixture sets up photos,
// a player folder and an output folder, and most tests go through its Publish method; the table of
// refusals builds its own albums and calls PublishMovie directly. Failures fall into two groups:
// those found before work starts, recognised by a progress range that was not set, and those that
// come up midway. The listing here includes subfolders, so even an empty folder left behind is
// noticed.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

class PublishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kSlides; ++i) {
      album_.AppendSlide(PhotoSlide(MakePhoto(photos_, std::to_string(i) + ".jpg", 320, 240)));
      album_.MutableSlide(i).transitionId = vocabulary::TransitionRows()[1].id;
    }
    fs::create_directories(player_);
    imaging::testing::WriteText(player_ / "ruffle.js", "// player");
    imaging::testing::WriteText(player_ / "core.wasm", "wasm");
    // A source map lies beside the player so that the first test can show that it is not copied
    // along.
    imaging::testing::WriteText(player_ / "ruffle.js.map", "{}");
    fs::create_directories(out_);
  }

  base::Result<PublishedFiles> Publish(RecordingProgress& progress, const fs::path& output) {
    PublishOptions options;
    options.playerFiles = player_;
    options.pictureWorkers = 2;
    return PublishMovie(album_, output, progress, temporary_.Directory(), options).result;
  }

  static constexpr int kSlides = 3;
  FixtureFolder photos_;
  FixtureFolder temporary_;  // the run's temporary folder: empty again after every publish
  FixtureFolder site_;
  // These paths build on one another, and members are initialised in the order of their
  // declaration: site_ has to stay above player_ and out_, and out_ above movie_.
  fs::path player_ = site_.File("player");
  fs::path out_ = site_.File("out");
  fs::path movie_ = out_ / "show.swf";
  doc::Album album_;
};

TEST_F(PublishTest, WritesTheMovieAndItsPageAndRemovesEveryTemporaryFile) {
  // The panel's 40 is added to the frame's height, so the page must give the movie 480 + 40 = 520.
  album_.MutableSettings().navPanel = {true, vocabulary::kBlack, 40};
  RecordingProgress progress;
  auto published = Publish(progress, movie_);
  ASSERT_TRUE(published) << published.GetError().message;

  EXPECT_EQ(ReadText(movie_).substr(0, 3), "FWS");
  EXPECT_EQ(published.Value().movie, movie_);
  ASSERT_TRUE(published.Value().page.has_value());
  EXPECT_EQ(*published.Value().page, out_ / "show.html");
  const std::string page = ReadText(out_ / "show.html");
  EXPECT_NE(page.find("<script src=\"ruffle/ruffle.js\">"), std::string::npos) << page;
  EXPECT_NE(page.find("src=\"show.swf\" width=\"640\" height=\"520\""), std::string::npos)
      << "the navigation panel adds to the stage\n"
      << page;
  EXPECT_TRUE(fs::exists(out_ / "ruffle" / "ruffle.js"));
  EXPECT_TRUE(fs::exists(out_ / "ruffle" / "core.wasm"));
  EXPECT_FALSE(fs::exists(out_ / "ruffle" / "ruffle.js.map"));

  EXPECT_EQ(progress.lower, 0);
  EXPECT_EQ(progress.upper, 2 * kSlides + 2);
  // As many advances as the range holds, 2 * 3 + 2 = 8, so the display ends exactly full.
  EXPECT_EQ(progress.advances, 2 * kSlides + 2);
  EXPECT_EQ(progress.message, "Creating...\n\nPlease wait");
  // Comparing lists instead of a count makes a failure print the paths that were left.
  EXPECT_EQ(FilesIn(temporary_.Directory().Path()), std::vector<fs::path>{});
  EXPECT_FALSE(album_.Modified());
}

TEST_F(PublishTest, StoppingOrFailingLeavesNoTemporaryFile) {
  const struct {
    const char* name;
    int cancelAfter;
    fs::path output;
    base::ErrorKind error;
    // A cancel during the build still leaves the movie file at its output path, though the call
    // reports kCancelled and no page is written.
    bool movieWritten;
  } cases[] = {
      {"cancelled during the export", 1, movie_, base::ErrorKind::kCancelled, false},
      {"cancelled during the build", kSlides + 2, movie_, base::ErrorKind::kCancelled, true},
      {"output folder missing", INT_MAX, out_ / "missing" / "show.swf", base::ErrorKind::kIo,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case leaves a movie behind, so the output folder is made anew for each case.
    fs::remove_all(out_);
    fs::create_directories(out_);
    RecordingProgress progress;
    // Of the 8 steps, stopping after 1 falls in the export and after 3 + 2 = 5 in the build.
    // INT_MAX lies beyond them all, so the last case fails through its output path alone.
    progress.cancelAfter = c.cancelAfter;
    auto published = Publish(progress, c.output);
    ASSERT_FALSE(published);
    EXPECT_EQ(published.GetError().kind, c.error) << published.GetError().message;
    EXPECT_EQ(fs::exists(c.output), c.movieWritten);
    EXPECT_FALSE(fs::exists(out_ / "show.html"));
    EXPECT_EQ(FilesIn(temporary_.Directory().Path()), std::vector<fs::path>{});
  }
}

// Each of these is found before a single picture is prepared, and nothing is written.
TEST_F(PublishTest, RefusesWhatCannotMakeAMovieBeforeAnyWork) {
  const fs::path photo = album_.SlideAt(0).path.Str();
  // Kept to show at the end of each case that the photo was not overwritten, since some outputs
  // aim at the photo itself.
  const std::string photoBytes = ReadText(photo);
  imaging::testing::WriteText(out_ / "a-file", "");
  fs::create_directories(out_ / "a-folder.swf");
  const struct {
    const char* name;
    // Null where the album is fine and the output path alone is at fault.
    std::function<void(doc::Album&)> change;
    fs::path output;
    base::ErrorKind error;
    const char* message;
  } cases[] = {
      {"no slides", [](doc::Album& a) { a = doc::Album(a.Settings(), {}); }, movie_,
       base::ErrorKind::kInvalidInput, "Please add pictures"},
      {"frame width 0", [](doc::Album& a) { a.MutableSettings().frameWidth = 0; }, movie_,
       base::ErrorKind::kInvalidInput, "The frame width is 0"},
      {"negative frame height", [](doc::Album& a) { a.MutableSettings().frameHeight = -4; }, movie_,
       base::ErrorKind::kInvalidInput, "The frame height is -4"},
      {"frame rate 0", [](doc::Album& a) { a.MutableSettings().frameRate = 0; }, movie_,
       base::ErrorKind::kInvalidInput, "The frame rate is 0"},
      {"zoom 0", [](doc::Album& a) { a.MutableSlide(1).end.xScale = 0; }, movie_,
       base::ErrorKind::kInvalidInput, "Slide 2: the zoom at the end point is 0"},
      {"the page would be the movie", nullptr, out_ / "show.html", base::ErrorKind::kInvalidInput,
       "overwrite the movie with its own page"},
      {"the movie would be a photo", nullptr, photo, base::ErrorKind::kInvalidInput,
       "would overwrite"},
      {"the page would be a photo", nullptr, photo.parent_path() / (photo.stem().string() + ".swf"),
       base::ErrorKind::kInvalidInput, "would overwrite"},
      {"output folder missing", nullptr, out_ / "missing" / "show.swf", base::ErrorKind::kIo,
       "its folder does not exist"},
      {"output folder is a file", nullptr, out_ / "a-file" / "show.swf", base::ErrorKind::kIo,
       "its folder is not a folder"},
      {"output is a folder", nullptr, out_ / "a-folder.swf", base::ErrorKind::kIo,
       "it is a folder"},
  };
  // The second photo is named like the page that publishing to the first one's .swf name makes.
  const fs::path pagePhoto = photo.parent_path() / (photo.stem().string() + ".html");
  // Publishing to 0.swf would write its page to 0.html. With a photo of that name in the album,
  // the page would destroy one of the movie's own sources.
  fs::copy_file(photo, pagePhoto);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc::Album album;
    // A new album for each case, so that a bad value set by one case does not cause the refusal in
    // the next.
    for (const fs::path& p : {photo, pagePhoto}) album.AppendSlide(PhotoSlide(p));
    if (c.change) c.change(album);
    RecordingProgress progress;
    PublishOptions options;
    options.playerFiles = player_;
    auto published =
        PublishMovie(album, c.output, progress, temporary_.Directory(), options).result;
    ASSERT_FALSE(published);
    EXPECT_EQ(published.GetError().kind, c.error);
    EXPECT_THAT(published.GetError().message, ::testing::HasSubstr(c.message));
    EXPECT_EQ(progress.rangeCalls, 0) << "no work was started";
    // Looks at the usual movie path and not at the case's output, because some of those outputs,
    // such as the photo and a-folder.swf, exist from the start.
    EXPECT_FALSE(fs::exists(movie_));
    EXPECT_FALSE(fs::exists(out_ / "show.html"));
    EXPECT_EQ(ReadText(photo), photoBytes);
  }
}

TEST_F(PublishTest, WritesNothingWhenNoSlideCanBeMade) {
  // The slides stay in the album and just their files are gone, so this is not the refusal for an
  // album without slides.
  for (int i = 0; i < kSlides; ++i) fs::remove(album_.SlideAt(i).path.Str());
  RecordingProgress progress;
  auto published = Publish(progress, movie_);
  ASSERT_FALSE(published);
  EXPECT_EQ(published.GetError().kind, base::ErrorKind::kInvalidInput);
  EXPECT_THAT(published.GetError().message, ::testing::HasSubstr("nothing was written"));
  EXPECT_FALSE(fs::exists(movie_));
  EXPECT_FALSE(fs::exists(out_ / "show.html"));
  EXPECT_EQ(FilesIn(temporary_.Directory().Path()), std::vector<fs::path>{});
}

TEST(PlayerPageText, EscapesTheMovieNameForTheAddressAndTheTitle) {
  // The name holds characters that need different treatment in the two places. The title drops
  // ".swf" and uses HTML entities, so "&" becomes "&amp;". The address uses percent codes, so "#"
  // becomes "%23"; left as it is, a browser would take the rest of the name for a fragment and ask
  // for the wrong file.
  const std::string page = PlayerPageText("Tom & Jerry's <best> #1.swf", {320, 240});
  EXPECT_NE(page.find("<title>Tom &amp; Jerry&#39;s &lt;best&gt; #1</title>"), std::string::npos)
      << page;
  EXPECT_NE(page.find("src=\"Tom%20%26%20Jerry%27s%20%3Cbest%3E%20%231.swf\""), std::string::npos)
      << page;
  EXPECT_NE(page.find("width=\"320\" height=\"240\""), std::string::npos) << page;
}

}  // namespace
}  // namespace lumiframe::publish
