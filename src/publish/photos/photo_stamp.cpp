// Reading a photo file's stamp.
#include "publish/photos/photo_stamp.h"

#include <sys/stat.h>

namespace lumiframe::publish {
namespace {

// Turns one stat call into a PhotoStamp, with both file times flattened to nanosecond counts so
// that stamps compare as plain integers. For example, 2 s and 5 ns become 2'000'000'005.
std::int64_t Nanoseconds(const timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<PhotoStamp> ReadPhotoStamp(const std::filesystem::path& path) {
  struct stat facts {};
  // A failed stat gives nothing, not a zeroed stamp.
  if (::stat(path.c_str(), &facts) != 0) return std::nullopt;
  return PhotoStamp{static_cast<std::uintmax_t>(facts.st_dev),
                    static_cast<std::uintmax_t>(facts.st_ino),
                    static_cast<std::uintmax_t>(facts.st_size), Nanoseconds(facts.st_mtim),
                    Nanoseconds(facts.st_ctim)};
}

}  // namespace lumiframe::publish
