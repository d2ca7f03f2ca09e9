// PhotoStamp: what tells whether a photo file may have changed, read without opening it.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace lumiframe::publish {

// Equal stamps mean the file's content is taken to be the same; any difference means it may not be.
struct PhotoStamp {
  std::uintmax_t device = 0;
  std::uintmax_t inode = 0;  // an editor that saves a new file under the old name makes another
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;
  // Moves on with every write and cannot be set back, unlike the modification time, which tools
  // that edit a photo in place often restore.
  std::int64_t changedNs = 0;

  friend auto operator<=>(const PhotoStamp&, const PhotoStamp&) = default;
};

// The stamp of the file at path, links followed; nothing when it cannot be read.
std::optional<PhotoStamp> ReadPhotoStamp(const std::filesystem::path& path);

}  // namespace lumiframe::publish
