// Tests of the picture cache: reuse across publishes, a miss for every changed input, the byte
// limit, falling back to preparing, and its folder's life.
#include "publish/photos/prepared_picture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "export_test_support.h"
#include "publish/publish_movie.h"
#include "recording_progress.h"

namespace lumiframe::publish {
namespace {

using namespace testing;
using imaging::testing::FixtureFolder;
using imaging::testing::ReadBytes;
namespace fs = std::filesystem;

// Checks the picture cache by asking for a picture, altering something, asking again, and
// comparing its counters and bytes with a picture prepared without it. The first fixture calls the
// cache directly: FromCache gives its answer and Afresh the reference, both as byte lists that
// compare in one step. The second runs whole publishes with several workers and compares the
// movies. Files in the cache's folder are counted too, since the counters alone would not show a
// file left behind or deleted by others. The counters add up over a cache's life, so a test needs
// a new cache or a snapshot taken beforehand.
std::size_t FileCount(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

class PictureCacheTest : public ::testing::Test {
 protected:
  // The picture the cache hands out at a fresh output, or an empty list when it failed.
  std::vector<std::uint8_t> FromCache(PreparedPictureCache& cache, const PictureRequest& request) {
    const fs::path output = outputs_.Directory().UniqueName("cached", ".jpg");
    auto picture = cache.Prepare(request, output);
    // The bytes come from the path named in the result, not from the output that was asked for. A
    // failure becomes an empty list, so two failures compare as equal; a test that needs a real
    // picture has to check for that itself.
    return picture ? ReadBytes(picture.Value().path) : std::vector<std::uint8_t>{};
  }
  // The picture prepared without any cache.
  std::vector<std::uint8_t> Afresh(const PictureRequest& request) {
    const fs::path output = outputs_.Directory().UniqueName("fresh", ".jpg");
    auto picture = PreparePicture(request, output);
    return picture ? ReadBytes(picture.Value().path) : std::vector<std::uint8_t>{};
  }
  // A BMP photo: its size follows its dimensions alone, so new content can keep the old size.
  fs::path MakeBmp(const std::string& name, imaging::testing::Colour colour) {
    // The same name gives the same path again, so a second call changes a photo the cache has
    // already seen.
    const fs::path path = photos_.File(name);
    imaging::testing::WritePhoto(path, imaging::testing::SolidImage(800, 600, colour));
    return path;
  }

  FixtureFolder photos_;
  FixtureFolder outputs_;
  FixtureFolder caches_;  // the caches' folders are made in here
};

// Every input of the prepared picture, changed alone after the picture was kept, must make the
// cache prepare again: reusing the kept one would put a wrong picture into the movie.
TEST_F(PictureCacheTest, AChangedInputPreparesAgain) {
  using Change = std::function<void(PictureRequest&)>;
  const fs::path other = photos_.File("other.bmp");
  const struct {
    const char* name;
    Change change;
    // Both expected counters follow from this flag: two requests give 1 prepared and 1 reused when
    // true, 2 prepared and 0 reused when false.
    bool reused;
  } cases[] = {
      {"nothing changed", [](PictureRequest&) {}, true},
      {"zoom percent", [](PictureRequest& r) { r.percent = 50; }, false},
      {"frame width", [](PictureRequest& r) { r.frame.width = 320; }, false},
      {"frame height", [](PictureRequest& r) { r.frame.height = 200; }, false},
      {"movie background",
       [](PictureRequest& r) {
         r.backdrop = {255, 255, 255};
       },
       false},
      {"another path to the same photo",
       [&](PictureRequest& r) {
         // The copy has the same bytes, so the right picture is the same too. The case still
         // expects a miss: a kept picture belongs to the photo's path and is not shared between
         // files of equal content.
         fs::copy_file(r.photo, other, fs::copy_options::overwrite_existing);
         r.photo = other;
       },
       false},
      {"rewritten with other content and a later time",
       [&](PictureRequest& r) {
         const auto time = fs::last_write_time(r.photo);
         MakeBmp(r.photo.filename().string(), imaging::testing::kRed);
         // The old time plus a whole second differs from the old time even where the file system
         // stores times coarsely. Relying on the time of the rewrite itself could leave both
         // equal.
         fs::last_write_time(r.photo, time + std::chrono::seconds(1));
       },
       false},
      {"replaced by a file of the same size and time",
       [&](PictureRequest& r) {
         const auto time = fs::last_write_time(r.photo);
         const fs::path replacement = MakeBmp("replacement.bmp", imaging::testing::kBlue);
         fs::last_write_time(replacement, time);
         // The rename puts another file under the old path, with the old size and write time. A
         // cache that compared only those three would hand out the green picture instead of the
         // blue one.
         fs::rename(replacement, r.photo);
       },
       false},
      {"edited in place, keeping its size and time",
       [&](PictureRequest& r) {
         // Taken before the edit and put back after it, so that neither size nor write time gives
         // the edit away. The pause makes sure that the change time does: without it the edit
         // could fall into the same clock tick as the first writing of the photo, and the test
         // would fail now and then.
         const auto time = fs::last_write_time(r.photo);
         // The kernel stamps change times from a clock that ticks every few milliseconds.
         std::this_thread::sleep_for(std::chrono::milliseconds(20));
         MakeBmp(r.photo.filename().string(), imaging::testing::kWhite);
         fs::last_write_time(r.photo, time);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cache for each case starts its counters at zero and holds nothing from the case
    // before.
    PreparedPictureCache cache(PreparedPictureCache::kDefaultByteLimit, caches_.Directory().Path());
    // Writing the green photo again undoes what the previous case did to photo.bmp.
    PictureRequest request{MakeBmp("photo.bmp", imaging::testing::kGreen), 100, {640, 480}, {}};
    // The first picture must exist, or there would be nothing kept that the second request could
    // wrongly reuse.
    ASSERT_FALSE(FromCache(cache, request).empty());
    c.change(request);
    const std::vector<std::uint8_t> handedOut = FromCache(cache, request);
    EXPECT_EQ(cache.Counts().reused, c.reused ? 1 : 0);
    EXPECT_EQ(cache.Counts().prepared, c.reused ? 1 : 2);
    // The reference is prepared from the request and photo as they are after the change, so stale
    // bytes are caught even if the counters look right.
    EXPECT_EQ(handedOut, Afresh(request));
  }
}

TEST_F(PictureCacheTest, KeepsTheMostRecentlyUsedWithinItsLimit) {
  const fs::path a = MakePhoto(photos_, "a.jpg", 1600, 1200);
  const fs::path b = MakePhoto(photos_, "b.jpg", 1600, 1200);
  const fs::path c = MakePhoto(photos_, "c.jpg", 1600, 1200);
  const auto request = [](const fs::path& photo) {
    return PictureRequest{photo, 100, {640, 480}, {}};
  };
  std::uintmax_t pictureBytes = 0;  // the same for all three: same pixels, same size
  {
    // The size of a prepared picture is not known beforehand, so a cache with ample room measures
    // it. The limits below are built from that figure.
    PreparedPictureCache probe(PreparedPictureCache::kDefaultByteLimit, caches_.Directory().Path());
    ASSERT_FALSE(FromCache(probe, request(a)).empty());
    pictureBytes = probe.Counts().keptBytes;
  }
  ASSERT_GT(pictureBytes, 0u);

  // Room for two and a half pictures: at 1000 bytes each the limit is 2500, so two (2000) fit and
  // a third (3000) does not. The spare half keeps the test away from the exact boundary.
  PreparedPictureCache cache(2 * pictureBytes + pictureBytes / 2, caches_.Directory().Path());
  // The second request for a makes b the one unused for longest, so c pushes out b. A cache that
  // dropped the oldest entry regardless of use would lose a instead, which the checks below would
  // show.
  for (const fs::path& photo : {a, b, a, c}) FromCache(cache, request(photo));
  EXPECT_EQ(cache.Counts().kept, 2);
  EXPECT_EQ(cache.Counts().keptBytes, 2 * pictureBytes);
  EXPECT_EQ(FileCount(cache.Folder()), 2u);
  const int prepared = cache.Counts().prepared;
  // The order matters: a has to be asked for before b. Preparing b again needs room, and at this
  // point a has been unused for longer than c, so asking for b first would push out a and break
  // this check.
  FromCache(cache, request(a));
  EXPECT_EQ(cache.Counts().prepared, prepared) << "used just before c came, so kept";
  FromCache(cache, request(b));
  EXPECT_EQ(cache.Counts().prepared, prepared + 1) << "the least recently used, so gone";

  // One byte less than a single picture needs, so even an empty cache has no room for it. The
  // request must still succeed with the right bytes.
  PreparedPictureCache tooSmall(pictureBytes - 1, caches_.Directory().Path());
  EXPECT_EQ(FromCache(tooSmall, request(a)), Afresh(request(a)));
  EXPECT_EQ(tooSmall.Counts().kept, 0) << "a picture above the whole limit is not kept";
}

// Whatever stands in the cache's way, the picture is still prepared, and failures are not kept.
TEST_F(PictureCacheTest, FallsBackToPreparing) {
  const PictureRequest good{MakePhoto(photos_, "good.jpg", 320, 240), 100, {640, 480}, {}};
  const fs::path damaged = photos_.File("damaged.jpg");
  imaging::testing::WriteText(damaged, "not a photo");
  const struct {
    const char* name;
    fs::path cacheParent;
    std::function<void(PreparedPictureCache&)> betweenRequests;
    PictureRequest request;
    // Counts attempts over both requests, failed ones included: a damaged photo is tried twice and
    // gives 2. A remembered failure would give 1.
    int prepared;
  } cases[] = {
      {"kept file lost", caches_.Directory().Path(),
       [](PreparedPictureCache& cache) {
         // Deletes the kept picture behind the cache's back, while the cache still has it on
         // record.
         for (const auto& entry : fs::directory_iterator(cache.Folder())) fs::remove(entry);
       },
       good, 2},
      {"no folder for the cache", caches_.File("missing"), nullptr, good, 2},
      {"photo that cannot be decoded",
       caches_.Directory().Path(),
       nullptr,
       {damaged, 100, {640, 480}, {}},
       2},
      {"photo that is gone",
       caches_.Directory().Path(),
       nullptr,
       {photos_.File("gone.jpg"), 100, {640, 480}, {}},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPictureCache cache(PreparedPictureCache::kDefaultByteLimit, c.cacheParent);
    const std::vector<std::uint8_t> first = FromCache(cache, c.request);
    // Most cases do nothing here and hold a null function, and calling an empty std::function
    // throws.
    if (c.betweenRequests) c.betweenRequests(cache);
    // For the two bad photos both lists are empty, so equality here means that the second request
    // fails just as the first did.
    EXPECT_EQ(FromCache(cache, c.request), first);
    EXPECT_EQ(first, Afresh(c.request));
    EXPECT_EQ(cache.Counts().prepared, c.prepared);
  }
}

TEST_F(PictureCacheTest, ItsFolderIsPrivateAndGoesWithIt) {
  fs::path folder;
  {
    PreparedPictureCache cache(PreparedPictureCache::kDefaultByteLimit, caches_.Directory().Path());
    folder = cache.Folder();
    ASSERT_EQ(folder.parent_path(), caches_.Directory().Path());
    // The mask drops special bits such as set-group-ID, which a folder can inherit from its
    // parent, and leaves the nine access bits: full access for the owner and none for group or
    // others.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    FromCache(cache, {MakePhoto(photos_, "photo.jpg", 320, 240), 100, {640, 480}, {}});
    // With a picture inside, the check after the block shows that the cache removes a folder that
    // still has content.
    EXPECT_EQ(FileCount(folder), 1u);
  }
  EXPECT_FALSE(fs::exists(folder));
}

// Publishing through a cache: the second publish prepares nothing, a changed photo is prepared
// again, and every movie is the one a publish without the cache writes.
class PictureCachePublishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each photo twice, so workers ask for the same picture at once.
    for (int i = 0; i < kSlides; ++i) {
      const std::string name = std::to_string(i % kPhotos) + ".jpg";
      const fs::path photo = photos_.File(name);
      // Slides 0 to 5 use photos 0, 1, 2, 0, 1, 2. The photo is made on the first round only, at
      // widths 960, 1120 and 1280; without the check, slide 3 would rewrite photo 0 at 1440.
      if (!fs::exists(photo)) MakePhoto(photos_, name, 960 + 160 * i, 720);
      album_.AppendSlide(PhotoSlide(photo, 100, 150));
      album_.MutableSlide(i).transitionId = vocabulary::TransitionRows()[1 + i].id;
    }
  }

  std::vector<std::uint8_t> Publish(PreparedPictureCache* cache) {
    PublishOptions options;
    options.pictureWorkers = 4;
    options.pictureCache = cache;
    RecordingProgress progress;
    const fs::path movie = out_.File("show.swf");
    auto published = PublishMovie(album_, movie, progress, temporary_.Directory(), options).result;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to return
    // the bytes.
    EXPECT_TRUE(published) << published.GetError().message;
    EXPECT_EQ(FileCount(temporary_.Directory().Path()), 0u) << "every temporary file removed";
    return ReadBytes(movie);
  }

  static constexpr int kPhotos = 3;
  static constexpr int kSlides = 2 * kPhotos;
  FixtureFolder photos_;
  FixtureFolder temporary_;
  FixtureFolder out_;
  doc::Album album_;
};

TEST_F(PictureCachePublishTest, ReusesUnchangedPicturesAndWritesTheSameMovie) {
  PreparedPictureCache cache;
  const std::vector<std::uint8_t> first = Publish(&cache);
  EXPECT_EQ(first, Publish(nullptr));
  // Only the sum is certain. Two workers may ask for the same picture before either has finished,
  // so prepared can lie anywhere from 3 to 6, with reused making up the rest to 6.
  EXPECT_EQ(cache.Counts().prepared + cache.Counts().reused, kSlides);
  EXPECT_EQ(cache.Counts().kept, kPhotos);
  EXPECT_EQ(FileCount(cache.Folder()), std::size_t{kPhotos}) << "the export deleted its own only";

  const PreparedPictureCacheCounts before = cache.Counts();
  EXPECT_EQ(Publish(&cache), first);
  EXPECT_EQ(cache.Counts().prepared, before.prepared);
  EXPECT_EQ(cache.Counts().reused, before.reused + kSlides);

  const fs::path changed = album_.SlideAt(0).path.Str();
  const auto time = fs::last_write_time(changed);
  MakePhoto(photos_, changed.filename().string(), 960, 720, imaging::testing::kRed);
  fs::last_write_time(changed, time + std::chrono::seconds(1));
  const std::vector<std::uint8_t> third = Publish(&cache);
  // Shows that the change reaches the movie at all. Without it, the next comparison could pass on
  // a photo that had not really changed.
  EXPECT_NE(third, first);
  EXPECT_EQ(third, Publish(nullptr));
  EXPECT_EQ(cache.Counts().kept, kPhotos + 1) << "the changed photo's picture joins the others";
  // Its two slides ask at once: one may find the other's picture already kept.
  const int preparedAgain = cache.Counts().prepared - before.prepared;
  EXPECT_TRUE(preparedAgain == 1 || preparedAgain == 2) << preparedAgain;
  // Three publishes of six slides make 18 requests: 6 in the snapshot and 12 since, each counted
  // either as prepared or as reused.
  EXPECT_EQ(cache.Counts().prepared + cache.Counts().reused,
            before.prepared + before.reused + 2 * kSlides);
}

}  // namespace
}  // namespace lumiframe::publish
