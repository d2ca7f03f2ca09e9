// video: makes a video (MP4 or WebM) of a project's slide show.
#pragma once

#include <string_view>

#include "cli/command_line.h"

namespace lumiframe::cli {

inline constexpr std::string_view kVideoUsage =
    "video [--quiet] [--size WxH] [--quality fast|good|best] [--no-cache] PROJECT.lmf "
    "OUTPUT.mp4|OUTPUT.webm";
inline constexpr std::string_view kVideoSummary =
    "make a video of a project's slide show: H.264 and AAC in .mp4, VP9 and Opus in .webm";

int RunVideo(const Invocation& invocation);

}  // namespace lumiframe::cli
