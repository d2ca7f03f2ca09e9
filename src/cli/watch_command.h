// watch: serves a published movie to the browser on this computer.
#pragma once

#include "cli/command_line.h"

namespace lumiframe::cli {

inline constexpr std::string_view kWatchUsage = "watch MOVIE.swf|PAGE.html";
inline constexpr std::string_view kWatchSummary =
    "serve a published movie's folder on 127.0.0.1 and open its page in the browser, until "
    "Ctrl-C";

int RunWatch(const Invocation& invocation);

}  // namespace lumiframe::cli
