// The commands' picture cache.
#include "cli/picture_cache_option.h"

namespace lumiframe::cli {

std::unique_ptr<publish::PreparedPictureCache> PictureCacheFor(const Arguments& arguments) {
  if (arguments.Has(kNoCacheOption.longName)) return nullptr;
  const auto folder = publish::UserPictureCacheFolder();
  return std::make_unique<publish::PreparedPictureCache>(
      publish::PreparedPictureCache::kDefaultByteLimit, std::filesystem::path(),
      folder ? std::make_unique<publish::PictureDiskCache>(*folder) : nullptr);
}

}  // namespace lumiframe::cli
