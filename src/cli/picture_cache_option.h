// The picture cache of the commands that prepare photos, and --no-cache, which turns it off.
#pragma once

#include <memory>

#include "cli/arguments.h"
#include "publish/photos/prepared_picture_cache.h"

namespace lumiframe::cli {

inline constexpr OptionSpec kNoCacheOption{"--no-cache", ""};

// The cache a command prepares its pictures through: it hands out the pictures earlier runs kept
// in the user's cache folder and keeps those it prepares there. None with --no-cache: every
// picture is then prepared afresh.
std::unique_ptr<publish::PreparedPictureCache> PictureCacheFor(const Arguments& arguments);

}  // namespace lumiframe::cli
