// PreparedPictureCache: prepared pictures kept for the program's session, reused while their photo
// is unchanged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "base/result.h"
#include "base/temporary_directory.h"
#include "imaging/prepare_movie_picture.h"
#include "publish/photos/photo_stamp.h"
#include "publish/photos/picture_disk_cache.h"
#include "publish/photos/picture_request.h"

namespace lumiframe::publish {

// What a cache has done so far and what it holds now.
struct PreparedPictureCacheCounts {
  int prepared = 0;  // requests it had to prepare
  int reused = 0;    // requests it answered with a picture kept this session
  int fromDisk = 0;  // requests its disk cache answered, kept by an earlier run
  int kept = 0;      // pictures held now
  std::uintmax_t keptBytes = 0;
};

// Preparing a slide's picture (decoding a large photo) is most of a publish's or a preview's work,
// and the same pictures are asked for again and again in one session. The cache keeps each
// prepared picture in a private folder of its own and answers a later request equal in every
// field, for a photo whose stamp has not changed, with a hard link (or, across file systems, a
// copy) of the kept file at the caller's output, so the caller deletes its file as before and
// never the cache's. When the kept bytes pass the limit the least recently used pictures go. With
// a disk cache, a picture the session lacks is looked for there before it is prepared, and every
// picture prepared is stored there for later runs. Safe for several threads at once; the owner
// keeps it alive while an export uses it. Its folder and everything in it are removed with the
// cache; the disk cache's stay.
class PreparedPictureCache {
 public:
  static constexpr std::uintmax_t kDefaultByteLimit = std::uintmax_t{512} << 20;

  // Makes the private folder in parent (empty: $TMPDIR or /tmp). When it cannot be made, nothing
  // is kept for the session and Folder() is empty. disk, when given, keeps pictures between runs.
  explicit PreparedPictureCache(std::uintmax_t byteLimit = kDefaultByteLimit,
                                const std::filesystem::path& parent = {},
                                std::unique_ptr<PictureDiskCache> disk = nullptr);
  PreparedPictureCache(const PreparedPictureCache&) = delete;
  PreparedPictureCache& operator=(const PreparedPictureCache&) = delete;

  // The picture request asks for, at outputPath (a fresh name the caller lists for deletion): a
  // kept one when there is one, else prepared and kept. Results and errors are PreparePicture's;
  // a failure is never kept, and a kept picture that cannot be handed out is prepared afresh.
  base::Result<imaging::PreparedPicture> Prepare(const PictureRequest& request,
                                                 const std::filesystem::path& outputPath);

  // How a picture the cache lacks is made at an output path: PreparePicture, or a caller's way
  // that writes the very same picture and does more work on the same decoding.
  using Preparation = std::function<base::Result<imaging::PreparedPicture>(
      const PictureRequest& request, const std::filesystem::path& outputPath)>;
  // Prepare, making a missing picture with prepare, which is not called when one is kept.
  base::Result<imaging::PreparedPicture> Prepare(const PictureRequest& request,
                                                 const std::filesystem::path& outputPath,
                                                 const Preparation& prepare);

  PreparedPictureCacheCounts Counts() const;
  std::filesystem::path Folder() const;

 private:
  // A request is answered from a kept picture only for the very same file content.
  struct Key {
    PictureRequest request;
    PhotoStamp stamp;

    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Kept {
    std::filesystem::path file;
    float preparedWidth;
    float preparedHeight;
    std::uintmax_t bytes;
  };
  using Recent = std::list<std::pair<Key, Kept>>;  // most recently used first

  std::optional<imaging::PreparedPicture> HandOut(const Key& key,
                                                  const std::filesystem::path& outputPath);
  std::optional<imaging::PreparedPicture> FromDisk(const Key& key,
                                                   const std::filesystem::path& outputPath);
  base::Result<imaging::PreparedPicture> PrepareAfresh(const PictureRequest& request,
                                                       const std::filesystem::path& outputPath,
                                                       const Preparation& prepare);
  void Keep(const Key& key, const imaging::PreparedPicture& picture);
  void Forget(Recent::iterator entry);

  const std::uintmax_t byteLimit_;
  const std::unique_ptr<PictureDiskCache> disk_;
  mutable std::mutex mutex_;  // guards everything below
  std::optional<base::TemporaryDirectory> folder_;
  Recent recent_;
  std::map<Key, Recent::iterator> index_;
  PreparedPictureCacheCounts counts_;
};

}  // namespace lumiframe::publish
