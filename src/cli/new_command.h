// new: makes a project from photos.
#pragma once

#include "cli/command_line.h"

namespace lumiframe::cli {

inline constexpr std::string_view kNewUsage = "new [--quiet] PHOTO... -o PROJECT.lmf";
inline constexpr std::string_view kNewSummary =
    "make a project with one slide a photo, in the given order";

int RunNew(const Invocation& invocation);

}  // namespace lumiframe::cli
