// PictureDiskCache: prepared pictures kept on disk from one run of the program to the next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "base/result.h"
#include "imaging/prepare_movie_picture.h"
#include "publish/photos/photo_stamp.h"
#include "publish/photos/picture_request.h"

namespace lumiframe::publish {

// Every new process would otherwise decode every photo again. Each picture is one file in the
// folder, named by the SHA-256 of its key text (see PictureKeyText) and holding that text, so a
// name shared by two keys cannot hand out the wrong picture, and a checksum, so a damaged file is
// dropped rather than handed out. Files are written under a unique temporary name and renamed into
// place, so several programs may use one folder at once and none sees half a file. Each use
// touches a file's time; when a store takes the folder past its limit, the least recently used
// files go. Files that vanish underneath (another program's eviction, a user clearing the folder)
// are simply not found. Safe for several threads at once. Failures to store are silent: the cache
// only saves time.
class PictureDiskCache {
 public:
  static constexpr std::uintmax_t kDefaultByteLimit = std::uintmax_t{1} << 30;

  // The folder is made, owner-only, at the first store.
  explicit PictureDiskCache(std::filesystem::path folder,
                            std::uintmax_t byteLimit = kDefaultByteLimit);
  PictureDiskCache(const PictureDiskCache&) = delete;
  PictureDiskCache& operator=(const PictureDiskCache&) = delete;

  // The picture kept for request and the photo's stamp, written at outputPath; nothing when none
  // is kept, the kept one is damaged (it is dropped) or outputPath cannot be written (nothing is
  // left there).
  std::optional<imaging::PreparedPicture> Find(const PictureRequest& request,
                                               const PhotoStamp& stamp,
                                               const std::filesystem::path& outputPath);

  // Keeps a copy of picture, prepared for request from the photo with stamp.
  void Store(const PictureRequest& request, const PhotoStamp& stamp,
             const imaging::PreparedPicture& picture);

  // Removes every kept picture; gives how many went. A folder that was never made holds none.
  base::Result<int> Clear();

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path EntryPath(const std::string& keyText) const;
  bool WriteAside(const std::filesystem::path& entryPath, const std::string& content) const;
  void EvictWhenOver(std::uintmax_t storedBytes);

  const std::filesystem::path folder_;
  const std::uintmax_t byteLimit_;
  std::mutex mutex_;  // guards bytesGuess_
  // The folder's bytes at the last scan plus what this object stored since; unknown before the
  // first store. Other programs' stores are seen at the next scan.
  std::optional<std::uintmax_t> bytesGuess_;
};

// The cache in the user's folder for kept pictures, $XDG_CACHE_HOME/lumiframe/pictures or
// ~/.cache/lumiframe/pictures; none when neither variable names an absolute folder.
std::unique_ptr<PictureDiskCache> UserPictureDiskCache();

}  // namespace lumiframe::publish
