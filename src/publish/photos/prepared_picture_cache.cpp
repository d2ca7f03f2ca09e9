// Keeping prepared pictures for reuse.
#include "publish/photos/prepared_picture_cache.h"

#include <iterator>

namespace lumiframe::publish {
namespace {

namespace fs = std::filesystem;

std::optional<base::TemporaryDirectory> MakeFolder(const fs::path& parent) {
  auto folder = base::TemporaryDirectory::Create("lumiframe-pictures-", parent);
  if (!folder) return std::nullopt;
  return std::move(folder).Value();
}

// A second name for the file at from, or a copy where a link cannot be made; false, and nothing
// left at to, when neither can.
bool Duplicate(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_hard_link(from, to, error);
  if (!error) return true;
  if (fs::copy_file(from, to, error)) return true;
  fs::remove(to, error);
  return false;
}

}  // namespace

PreparedPictureCache::PreparedPictureCache(std::uintmax_t byteLimit, const fs::path& parent,
                                           std::unique_ptr<PictureDiskCache> disk)
    : byteLimit_(byteLimit), disk_(std::move(disk)), folder_(MakeFolder(parent)) {}

base::Result<imaging::PreparedPicture> PreparedPictureCache::Prepare(const PictureRequest& request,
                                                                     const fs::path& outputPath) {
  return Prepare(request, outputPath, PreparePicture);
}

base::Result<imaging::PreparedPicture> PreparedPictureCache::Prepare(const PictureRequest& request,
                                                                     const fs::path& outputPath,
                                                                     const Preparation& prepare) {
  const std::optional<PhotoStamp> before = ReadPhotoStamp(request.photo);
  // A photo that cannot be stamped fails in the preparation, with its reason.
  if (!before) return PrepareAfresh(request, outputPath, prepare);
  const Key key{request, *before};
  if (auto kept = HandOut(key, outputPath)) return *kept;
  if (auto stored = FromDisk(key, outputPath)) {
    Keep(key, *stored);
    return *stored;
  }
  auto prepared = PrepareAfresh(request, outputPath, prepare);
  // A photo rewritten while it was read may have given either content.
  if (prepared && ReadPhotoStamp(request.photo) == before) {
    Keep(key, prepared.Value());
    if (disk_) disk_->Store(request, *before, prepared.Value());
  }
  return prepared;
}

PreparedPictureCacheCounts PreparedPictureCache::Counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

fs::path PreparedPictureCache::Folder() const { return folder_ ? folder_->Path() : fs::path(); }

std::optional<imaging::PreparedPicture> PreparedPictureCache::HandOut(const Key& key,
                                                                      const fs::path& outputPath) {
  std::lock_guard lock(mutex_);
  const auto found = index_.find(key);
  if (found == index_.end()) return std::nullopt;
  const Recent::iterator entry = found->second;
  // Done under the lock, so no other thread can evict the file half-way.
  if (!Duplicate(entry->second.file, outputPath)) {
    Forget(entry);  // lost, say to a cleaner of temporary folders
    return std::nullopt;
  }
  recent_.splice(recent_.begin(), recent_, entry);
  ++counts_.reused;
  return imaging::PreparedPicture{outputPath, entry->second.preparedWidth,
                                  entry->second.preparedHeight};
}

std::optional<imaging::PreparedPicture> PreparedPictureCache::FromDisk(const Key& key,
                                                                       const fs::path& outputPath) {
  if (!disk_) return std::nullopt;
  auto stored = disk_->Find(key.request, key.stamp, outputPath);
  if (stored) {
    std::lock_guard lock(mutex_);
    ++counts_.fromDisk;
  }
  return stored;
}

base::Result<imaging::PreparedPicture> PreparedPictureCache::PrepareAfresh(
    const PictureRequest& request, const fs::path& outputPath, const Preparation& prepare) {
  {
    std::lock_guard lock(mutex_);
    ++counts_.prepared;
  }
  return prepare(request, outputPath);
}

void PreparedPictureCache::Keep(const Key& key, const imaging::PreparedPicture& picture) {
  std::error_code error;
  const std::uintmax_t bytes = fs::file_size(picture.path, error);
  // Too large would push out everything, itself included.
  if (error || bytes > byteLimit_ || !folder_) return;
  std::lock_guard lock(mutex_);
  if (index_.contains(key)) return;  // another worker prepared the same picture first
  const fs::path file = folder_->UniqueName("picture", ".jpg");
  if (!Duplicate(picture.path, file)) return;
  recent_.emplace_front(key, Kept{file, picture.preparedWidth, picture.preparedHeight, bytes});
  index_.emplace(key, recent_.begin());
  counts_.keptBytes += bytes;
  ++counts_.kept;
  while (counts_.keptBytes > byteLimit_) Forget(std::prev(recent_.end()));
}

void PreparedPictureCache::Forget(Recent::iterator entry) {
  std::error_code ignored;  // a file that will not go only costs space until the folder goes
  fs::remove(entry->second.file, ignored);
  counts_.keptBytes -= entry->second.bytes;
  --counts_.kept;
  index_.erase(entry->first);
  recent_.erase(entry);
}

}  // namespace lumiframe::publish
