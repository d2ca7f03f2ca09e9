// Bad photo files on the way from loading to a published movie: each is skipped or left out
// with a message naming it, the rest go on, and nothing crashes or runs out of memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>

#include "doc/project_file.h"
#include "encoded_photos.h"
#include "export_test_support.h"
#include "publish/photos/load_photos.h"
#include "publish/photos/slide_picture.h"
#include "publish/preview_movie.h"
#include "publish/publish_movie.h"
#include "recording_progress.h"

namespace lumiframe::publish {
namespace {

using namespace testing;
using namespace imaging::testing;
namespace fs = std::filesystem;

// Reads the process's high-water mark, which on Linux is in kilobytes and never falls. Only the
// difference between two readings says anything, and it counts growth beyond the earlier peak, not
// memory in use at the moment.
long PeakMemoryKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct BadPhoto {
  const char* name;
  // Runs only when a caller has chosen the path, so the same recipe can serve a new file or take
  // the place of a photo already in an album.
  std::function<void(const fs::path&)> make;
};

// The bad files, each made in folder.
std::vector<BadPhoto> BadPhotos(const FixtureFolder& folder) {
  WritePhoto(folder.File("whole.jpg"), QuadrantImage(1600, 1200));
  const auto whole = ReadBytes(folder.File("whole.jpg"));
  // The first half of a real JPEG still begins as a valid photo, so a reader accepts its start and
  // meets the damage only further on.
  const std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + whole.size() / 2);
  const std::vector<std::uint8_t> truncatedHeic = TruncatedHeicBytes(folder);
  // The recipes hold their bytes by value because they run after this function has returned and
  // its vectors are gone.
  return {
      {"missing.jpg", [](const fs::path&) {}},
      {"empty.jpg", [](const fs::path& p) { WriteText(p, ""); }},
      {"truncated.jpg", [truncated](const fs::path& p) { WriteBytes(p, truncated); }},
      {"text.jpg", [](const fs::path& p) { WriteText(p, "not a photo\n"); }},
      {"drawing.jpg",
       [](const fs::path& p) {
         WriteText(p, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>");
       }},
      {"document.jpg", [](const fs::path& p) { WriteText(p, "%PDF-1.4\n%%EOF\n"); }},
      {"huge.png", [](const fs::path& p) { WriteBytes(p, PngHeaderBytes(100000, 100000)); }},
      {"truncated.heic", [truncatedHeic](const fs::path& p) { WriteBytes(p, truncatedHeic); }},
      {"broken.webp", [](const fs::path& p) { WriteBytes(p, BrokenWebpBytes()); }},
  };
}

class BadPhotosTest : public ::testing::Test {
 protected:
  FixtureFolder folder_;
  doc::Album album_;
};

TEST_F(BadPhotosTest, LoadingSkipsEachAndNamesIt) {
  const long peakBefore = PeakMemoryKilobytes();
  // The good photo must stay at index 0: the loop below pairs skipped[i] with paths[i + 1].
  std::vector<fs::path> paths{MakePhoto(folder_, "good.jpg", 320, 240)};
  for (const BadPhoto& bad : BadPhotos(folder_)) {
    bad.make(folder_.File(bad.name));
    paths.push_back(folder_.File(bad.name));
  }
  RecordingProgress progress;
  const LoadedPhotos outcome = LoadPhotos(paths, progress);
  EXPECT_EQ(outcome.slides.size(), 1u);
  // Stops here on a wrong count, since the loop below indexes paths by it. Nine bad files and one
  // good one give ten paths and nine skipped.
  ASSERT_EQ(outcome.skipped.size(), paths.size() - 1);
  for (std::size_t i = 0; i < outcome.skipped.size(); ++i) {
    EXPECT_EQ(outcome.skipped[i].name, paths[i + 1].filename().string());
    EXPECT_FALSE(outcome.skipped[i].reason.empty());
  }
  // A skipped file still moves the bar one step, so ten paths make ten advances.
  EXPECT_EQ(progress.advances, static_cast<int>(paths.size()));
  // The limit is 200 MB. huge.png claims 100000 x 100000 pixels, ten thousand million of them,
  // which would take about 10 GB even at one byte a pixel.
  EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 200 * 1024) << "a claimed size was decoded";
}

// A photo that changed on disk after it was added is left out of the movie; the others publish.
TEST_F(BadPhotosTest, PublishLeavesOutEachSlideWhosePhotoWentBad) {
  const auto badPhotos = BadPhotos(folder_);
  const fs::path good = MakePhoto(folder_, "good.jpg", 320, 240);
  for (const BadPhoto& bad : badPhotos) {
    SCOPED_TRACE(bad.name);
    // Starts again with the same settings and no slides. Otherwise slides would pile up from one
    // bad file to the next, and the bad one would no longer be slide 2.
    album_ = doc::Album(album_.Settings(), {});
    album_.AppendSlide(PhotoSlide(good));
    const fs::path photo = folder_.File(std::string("gone-bad-") + bad.name);
    fs::copy_file(good, photo, fs::copy_options::overwrite_existing);
    album_.AppendSlide(PhotoSlide(photo));
    // Needed for missing.jpg, whose recipe does nothing: without the removal the good copy would
    // stay in place and no warning would come.
    fs::remove(photo);
    bad.make(photo);

    RecordingProgress progress;
    const auto published =
        PublishMovie(album_, folder_.File("movie.swf"), progress, folder_.Directory());
    ASSERT_TRUE(published.result) << published.result.GetError().message;
    const std::vector<std::string>& warnings = published.warnings;
    ASSERT_EQ(warnings.size(), 1u);
    // Messages count slides from 1, so the slide at index 1 is named "slide 2".
    EXPECT_NE(warnings[0].find("slide 2"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(photo.filename().string()), std::string::npos) << warnings[0];
  }
}

// A project whose photo moved away keeps its slide; publish and preview leave it out by name.
TEST_F(BadPhotosTest, MissingPhotosOfAProjectAreLeftOutOfTheMovieByName) {
  const fs::path good = MakePhoto(folder_, "good.jpg", 320, 240);
  const fs::path gone = folder_.File("moved away.jpg");
  WriteText(folder_.File("album.lmf"), "<Movie AppName=\"LMF\"><Slides><Slide><Image FileName=\"" +
                                           good.string() + "\"/></Slide><Slide><Image FileName=\"" +
                                           gone.string() + "\"/></Slide></Slides></Movie>");
  RecordingProgress reading;
  // Only success is asked of the reading, because the missing photo must not stop the project from
  // opening.
  ASSERT_TRUE(
      doc::ReadProject(album_, folder_.File("album.lmf"), reading, LoadSlidePhotoSize).result);
  // Compared as a whole list, so an extra warning or other wording fails, and publish and preview
  // must say exactly the same.
  const std::vector<std::string> named{"slide 2 left out: cannot open the photo \"" +
                                       gone.string() + "\""};
  RecordingProgress progress;
  const auto published =
      PublishMovie(album_, folder_.File("movie.swf"), progress, folder_.Directory());
  ASSERT_TRUE(published.result) << published.result.GetError().message;
  EXPECT_EQ(published.warnings, named);

  RecordingProgress previewProgress;
  const auto previewed = PreviewMovie(album_, {}, previewProgress, folder_.Directory());
  ASSERT_TRUE(previewed.result) << previewed.result.GetError().message;
  EXPECT_EQ(previewed.warnings, named);
}

}  // namespace
}  // namespace lumiframe::publish
