// Keeping prepared pictures on disk between runs.
#include "publish/photos/picture_disk_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "publish/photos/picture_cache_entry.h"

namespace lumiframe::publish {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEntryExtension = ".picture";

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Marks the file as used now. The clock is read here rather than left to the kernel, whose file
// times tick only every few milliseconds, so that uses close together keep their order.
void Touch(const fs::path& path) {
  std::error_code ignored;  // a file gone meanwhile needs no time
  fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
}

struct FolderFile {
  fs::path path;
  fs::file_time_type used;
  std::uintmax_t bytes;
};

// The folder's files; those that vanish while it is read are left out.
std::vector<FolderFile> ListFiles(const fs::path& folder) {
  std::vector<FolderFile> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code gone;
    if (!it->is_regular_file(gone)) continue;
    const fs::file_time_type used = it->last_write_time(gone);
    const std::uintmax_t bytes = it->file_size(gone);
    if (!gone) files.push_back({it->path(), used, bytes});
  }
  return files;
}

// Removes the least recently used files until total, their bytes, is at most target; gives the
// bytes left.
std::uintmax_t RemoveOldest(std::vector<FolderFile> files, std::uintmax_t total,
                            std::uintmax_t target) {
  std::sort(files.begin(), files.end(),
            [](const FolderFile& a, const FolderFile& b) { return a.used < b.used; });
  for (const FolderFile& file : files) {
    if (total <= target) break;
    std::error_code ignored;  // gone already: another program evicted it
    fs::remove(file.path, ignored);
    total -= file.bytes;
  }
  return total;
}

}  // namespace

PictureDiskCache::PictureDiskCache(fs::path folder, std::uintmax_t byteLimit)
    : folder_(std::move(folder)), byteLimit_(byteLimit) {}

std::optional<imaging::PreparedPicture> PictureDiskCache::Find(const PictureRequest& request,
                                                               const PhotoStamp& stamp,
                                                               const fs::path& outputPath) {
  const std::string keyText = PictureKeyText(request, stamp);
  const fs::path entryPath = EntryPath(keyText);
  const std::optional<std::string> content = ReadFile(entryPath);
  if (!content) return std::nullopt;
  const std::optional<PictureCacheEntry> entry = DecodePictureCacheEntry(*content, keyText);
  if (!entry) {
    std::error_code ignored;  // damaged, or another key's: the next store writes it anew
    fs::remove(entryPath, ignored);
    return std::nullopt;
  }
  if (!WriteFile(outputPath, entry->jpeg)) {
    std::error_code ignored;
    fs::remove(outputPath, ignored);
    return std::nullopt;
  }
  Touch(entryPath);
  return imaging::PreparedPicture{outputPath, entry->preparedWidth, entry->preparedHeight};
}

void PictureDiskCache::Store(const PictureRequest& request, const PhotoStamp& stamp,
                             const imaging::PreparedPicture& picture) {
  std::optional<std::string> jpeg = ReadFile(picture.path);
  if (!jpeg) return;
  const std::string keyText = PictureKeyText(request, stamp);
  const std::string content = EncodePictureCacheEntry(
      keyText, {picture.preparedWidth, picture.preparedHeight, std::move(*jpeg)});
  if (content.size() > byteLimit_) return;  // it would push out everything, itself included
  std::error_code error;
  if (fs::create_directories(folder_, error)) {
    fs::permissions(folder_, fs::perms::owner_all, error);  // other users' photos stay theirs
  }
  if (WriteAside(EntryPath(keyText), content)) EvictWhenOver(content.size());
}

base::Result<int> PictureDiskCache::Clear() {
  std::error_code error;
  if (!fs::exists(folder_, error) && !error) return 0;
  int removed = 0;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::error_code gone;
    if (fs::remove(it->path(), gone) && it->path().extension() == kEntryExtension) ++removed;
  }
  if (error) {
    return base::MakeError(base::ErrorKind::kIo,
                           "cannot clear " + folder_.string() + ": " + error.message());
  }
  std::lock_guard lock(mutex_);
  bytesGuess_.reset();
  return removed;
}

fs::path PictureDiskCache::EntryPath(const std::string& keyText) const {
  return folder_ / (Sha256Hex(keyText) + std::string(kEntryExtension));
}

// A unique name in the cache's own folder (so the rename stays on one file system), made by
// mkstemp so that programs sharing the folder never write into one file.
bool PictureDiskCache::WriteAside(const fs::path& entryPath, const std::string& content) const {
  std::string aside = (folder_ / ".writing-XXXXXX").string();
  const int descriptor = ::mkstemp(aside.data());
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, content);
  std::error_code error;
  if (::close(descriptor) == 0 && written) {
    Touch(aside);
    fs::rename(aside, entryPath, error);
    if (!error) return true;
  }
  fs::remove(aside, error);
  return false;
}

void PictureDiskCache::EvictWhenOver(std::uintmax_t storedBytes) {
  std::lock_guard lock(mutex_);
  if (bytesGuess_ && (*bytesGuess_ += storedBytes) <= byteLimit_) return;
  // Unknown or over the limit: count what the folder really holds.
  const std::vector<FolderFile> files = ListFiles(folder_);
  std::uintmax_t total = 0;
  for (const FolderFile& file : files) total += file.bytes;
  // Down to seven eighths, so that a full cache is not scanned again at every store.
  if (total > byteLimit_) total = RemoveOldest(files, total, byteLimit_ - byteLimit_ / 8);
  bytesGuess_ = total;
}

std::unique_ptr<PictureDiskCache> UserPictureDiskCache() {
  const fs::path pictures = fs::path("lumiframe") / "pictures";
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome && fs::path(cacheHome).is_absolute()) {
    return std::make_unique<PictureDiskCache>(fs::path(cacheHome) / pictures);
  }
  const char* home = std::getenv("HOME");
  if (home && fs::path(home).is_absolute()) {
    return std::make_unique<PictureDiskCache>(fs::path(home) / ".cache" / pictures);
  }
  return nullptr;
}

}  // namespace lumiframe::publish
