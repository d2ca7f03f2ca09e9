// clear-cache: removes the prepared pictures kept between runs.
#pragma once

#include "cli/command_line.h"

namespace lumiframe::cli {

inline constexpr std::string_view kClearCacheUsage = "clear-cache";
inline constexpr std::string_view kClearCacheSummary =
    "remove the prepared pictures that publish, video and export keep between runs (in "
    "~/.cache/lumiframe/pictures)";

int RunClearCache(const Invocation& invocation);

}  // namespace lumiframe::cli
