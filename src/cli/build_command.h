// build: makes a movie from a movie description.
#pragma once

#include "cli/command_line.h"

namespace lumiframe::cli {

inline constexpr std::string_view kBuildUsage = "build [--quiet] DESCRIPTION.xml OUTPUT.swf";
inline constexpr std::string_view kBuildSummary = "build an SWF movie from a movie description";

int RunBuild(const Invocation& invocation);

}  // namespace lumiframe::cli
