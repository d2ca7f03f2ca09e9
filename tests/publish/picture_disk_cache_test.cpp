// Tests of the pictures kept on disk between runs: a new run is answered from them byte for byte;
// anything that makes a kept picture wrong or unreadable has it prepared again; the byte limit
// keeps the most recently used; writers at once leave one whole picture.
#include "publish/photos/picture_disk_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "export_test_support.h"
#include "publish/photos/prepared_picture_cache.h"
#include "publish/publish_movie.h"
#include "recording_progress.h"

namespace lumiframe::publish {
namespace {

using namespace testing;
using imaging::testing::FixtureFolder;
using imaging::testing::ReadBytes;
namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::exists(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  }
  return files;
}

void FlipByte(const fs::path& file, std::uintmax_t at) {
  std::vector<std::uint8_t> bytes = ReadBytes(file);
  bytes.at(at) ^= 0x01;
  imaging::testing::WriteBytes(file, bytes);
}

class PictureDiskCacheTest : public ::testing::Test {
 protected:
  // What one run of the program hands out for a request.
  struct Run {
    std::vector<std::uint8_t> bytes;
    float preparedWidth = 0;
    float preparedHeight = 0;
    PreparedPictureCacheCounts counts;
  };

  // A run of the program: a new session cache over the disk cache in folder (none when empty),
  // asked for request once.
  Run RunOnce(const PictureRequest& request, const fs::path& folder) {
    PreparedPictureCache session(
        PreparedPictureCache::kDefaultByteLimit, sessions_.Directory().Path(),
        folder.empty() ? nullptr : std::make_unique<PictureDiskCache>(folder));
    auto picture = session.Prepare(request, outputs_.Directory().UniqueName("run", ".jpg"));
    EXPECT_TRUE(picture);
    if (!picture) return {};
    return {ReadBytes(picture.Value().path), picture.Value().preparedWidth,
            picture.Value().preparedHeight, session.Counts()};
  }

  imaging::PreparedPicture Afresh(const PictureRequest& request) {
    auto picture = PreparePicture(request, outputs_.Directory().UniqueName("fresh", ".jpg"));
    EXPECT_TRUE(picture);
    return picture.Value();
  }

  PictureRequest Request(const std::string& photoName, int percent = 100) {
    const fs::path photo = photos_.File(photoName);
    if (!fs::exists(photo)) MakePhoto(photos_, photoName, 1600, 1200);
    return {photo, percent, {640, 480}, {}};
  }

  FixtureFolder photos_;
  FixtureFolder outputs_;
  FixtureFolder sessions_;
  FixtureFolder disks_;  // each case's disk cache folder is made in here
};

// A second run is answered from the first run's picture unless something between the two makes
// that picture wrong or unreadable; then it is prepared again, stored anew, and a third run is
// answered from disk once more. Every run hands out the picture a preparation makes.
TEST_F(PictureDiskCacheTest, ANewRunReusesOnlyAWholeMatchingPicture) {
  using Between = std::function<void(PictureRequest&, const fs::path& entry)>;
  const struct {
    const char* name;
    Between between;
    bool secondRunHasDisk;
    bool preparedAgain;
  } cases[] = {
      {"nothing", [](PictureRequest&, const fs::path&) {}, true, false},
      {"the photo's stamp changed",
       [](PictureRequest& r, const fs::path&) {
         fs::last_write_time(r.photo, fs::last_write_time(r.photo) + std::chrono::seconds(1));
       },
       true, true},
      {"the entry cut short",
       [](PictureRequest&, const fs::path& entry) {
         fs::resize_file(entry, fs::file_size(entry) - 1);
       },
       true, true},
      {"a byte of the picture flipped",
       [](PictureRequest&, const fs::path& entry) { FlipByte(entry, fs::file_size(entry) - 2); },
       true, true},
      {"a byte of the key flipped",
       [](PictureRequest&, const fs::path& entry) { FlipByte(entry, 40); }, true, true},
      {"another key's entry under its name (a hash collision)",
       [this](PictureRequest& r, const fs::path& entry) {
         PictureRequest other = r;
         other.percent = 50;
         RunOnce(other, entry.parent_path());
         for (const fs::path& file : FilesIn(entry.parent_path())) {
           if (file != entry) fs::rename(file, entry);
         }
       },
       true, true},
      {"the cache cleared",
       [](PictureRequest&, const fs::path& entry) {
         auto cleared = PictureDiskCache(entry.parent_path()).Clear();
         ASSERT_TRUE(cleared);
         EXPECT_EQ(cleared.Value(), 1);
         EXPECT_TRUE(FilesIn(entry.parent_path()).empty());
       },
       true, true},
      {"the cache turned off", [](PictureRequest&, const fs::path&) {}, false, true},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = disks_.File("case" + std::to_string(index++));
    PictureRequest request = Request("photo" + std::to_string(index) + ".jpg");
    const Run first = RunOnce(request, folder);
    EXPECT_EQ(first.counts.prepared, 1);
    const std::vector<fs::path> entries = FilesIn(folder);
    ASSERT_EQ(entries.size(), 1u) << "one file an entry";
    c.between(request, entries.front());

    const Run second = RunOnce(request, c.secondRunHasDisk ? folder : fs::path());
    EXPECT_EQ(second.counts.prepared, c.preparedAgain ? 1 : 0);
    EXPECT_EQ(second.counts.fromDisk, c.preparedAgain ? 0 : 1);
    const imaging::PreparedPicture fresh = Afresh(request);
    EXPECT_EQ(second.bytes, ReadBytes(fresh.path));
    EXPECT_EQ(second.preparedWidth, fresh.preparedWidth);
    EXPECT_EQ(second.preparedHeight, fresh.preparedHeight);

    const Run third = RunOnce(request, folder);
    EXPECT_EQ(third.counts.prepared, 0) << "stored again by the run that prepared it";
    EXPECT_EQ(third.bytes, second.bytes);
  }
}

TEST_F(PictureDiskCacheTest, KeepsTheMostRecentlyUsedWithinItsLimit) {
  const PictureRequest a = Request("a.jpg"), b = Request("b.jpg"), c = Request("c.jpg");
  const auto store = [this](PictureDiskCache& cache, const PictureRequest& request) {
    cache.Store(request, *ReadPhotoStamp(request.photo), Afresh(request));
  };
  const auto has = [this](PictureDiskCache& cache, const PictureRequest& request) {
    return cache
        .Find(request, *ReadPhotoStamp(request.photo), outputs_.Directory().UniqueName("f", ".jpg"))
        .has_value();
  };
  std::uintmax_t entryBytes = 0;  // within a few bytes the same for all three
  {
    PictureDiskCache probe(disks_.File("probe"));
    store(probe, a);
    entryBytes = fs::file_size(FilesIn(probe.Folder()).at(0));
  }

  PictureDiskCache cache(disks_.File("limited"), 2 * entryBytes + entryBytes / 2);
  store(cache, a);
  store(cache, b);
  EXPECT_TRUE(has(cache, a));
  store(cache, c);
  EXPECT_EQ(FilesIn(cache.Folder()).size(), 2u);
  EXPECT_TRUE(has(cache, a)) << "used just before c came, so kept";
  EXPECT_TRUE(has(cache, c));
  EXPECT_FALSE(has(cache, b)) << "the least recently used, so gone";

  PictureDiskCache tooSmall(disks_.File("small"), entryBytes / 2);
  store(tooSmall, a);
  EXPECT_TRUE(FilesIn(tooSmall.Folder()).empty()) << "a picture above the whole limit is not kept";
}

// Two programs storing the same picture at once: one whole entry, no file left half-written.
TEST_F(PictureDiskCacheTest, WritersAtOnceLeaveOneWholeEntry) {
  const PictureRequest request = Request("photo.jpg");
  const PhotoStamp stamp = *ReadPhotoStamp(request.photo);
  const imaging::PreparedPicture picture = Afresh(request);
  const fs::path folder = disks_.File("shared");
  PictureDiskCache first(folder), second(folder);
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i) {
    writers.emplace_back([&, i] { (i % 2 ? first : second).Store(request, stamp, picture); });
  }
  for (std::thread& writer : writers) writer.join();

  EXPECT_EQ(FilesIn(folder).size(), 1u);
  const auto found =
      PictureDiskCache(folder).Find(request, stamp, outputs_.Directory().UniqueName("f", ".jpg"));
  ASSERT_TRUE(found);
  EXPECT_EQ(ReadBytes(found->path), ReadBytes(picture.path));
}

// A new run publishing the same album prepares nothing and writes the very same movie.
TEST_F(PictureDiskCacheTest, ANewRunPublishesTheSameMovieWithoutPreparing) {
  doc::Album album;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    album.AppendSlide(PhotoSlide(Request(name).photo));
  const fs::path folder = disks_.File("pictures");
  const auto publish = [&](bool withDisk) {
    PreparedPictureCache session(PreparedPictureCache::kDefaultByteLimit,
                                 sessions_.Directory().Path(),
                                 withDisk ? std::make_unique<PictureDiskCache>(folder) : nullptr);
    PublishOptions options;
    options.pictureWorkers = 3;
    options.pictureCache = &session;
    RecordingProgress progress;
    const fs::path movie = outputs_.Directory().UniqueName("show", ".swf");
    const auto published = PublishMovie(album, movie, progress, sessions_.Directory(), options);
    EXPECT_TRUE(published.result);
    return std::make_pair(ReadBytes(movie), session.Counts());
  };
  const auto [cold, coldCounts] = publish(true);
  const auto [warm, warmCounts] = publish(true);
  EXPECT_EQ(coldCounts.prepared, 3);
  EXPECT_EQ(warmCounts.prepared, 0);
  EXPECT_EQ(warmCounts.fromDisk, 3);
  EXPECT_EQ(warm, cold);
  EXPECT_EQ(publish(false).first, cold);
}

}  // namespace
}  // namespace lumiframe::publish
