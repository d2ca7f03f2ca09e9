// The commands' picture cache.
#include "cli/picture_cache_option.h"

namespace lumiframe::cli {

// Gives the caller sole ownership of a cache, or null with --no-cache; commands lend its raw
// pointer to their options, so they keep it alive while working.
std::unique_ptr<publish::PreparedPictureCache> PictureCacheFor(const Arguments& arguments) {
  if (arguments.Has(kNoCacheOption.longName)) return nullptr;
  return std::make_unique<publish::PreparedPictureCache>(
      publish::PreparedPictureCache::kDefaultByteLimit, std::filesystem::path(),
      publish::UserPictureDiskCache());
}

}  // namespace lumiframe::cli
