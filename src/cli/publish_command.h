// publish: makes the movie of a project, and the page that plays it.
#pragma once

#include "cli/command_line.h"

namespace lumiframe::cli {

inline constexpr std::string_view kPublishUsage =
    "publish [--quiet] [--no-html] [--no-cache] PROJECT.lmf OUTPUT.swf";
inline constexpr std::string_view kPublishSummary =
    "publish a project as an SWF movie, with an HTML page that plays it (Ruffle)";

int RunPublish(const Invocation& invocation);

}  // namespace lumiframe::cli
