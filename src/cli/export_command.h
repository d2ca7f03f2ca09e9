// export: writes the movie description of a project, with its prepared pictures.
#pragma once

#include "cli/command_line.h"

namespace lumiframe::cli {

inline constexpr std::string_view kExportUsage =
    "export [--quiet] [--no-cache] PROJECT.lmf DESCRIPTION.xml";
inline constexpr std::string_view kExportSummary =
    "write the movie description of a project (pictures in a folder beside it) for build";

int RunExport(const Invocation& invocation);

}  // namespace lumiframe::cli
