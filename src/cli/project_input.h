// ReadProjectForCommand: opens the project a subcommand works on.
#pragma once

#include <filesystem>
#include <string_view>

#include "cli/command_line.h"
#include "doc/album.h"
#include "doc/project_file.h"

namespace lumiframe::cli {

// Reads the project at path into album, showing a "loading" bar unless quiet. The commands show no
// thumbnails, so only the photos' headers are read. Returns kExitOk, or prints one line naming the
// problem and returns kExitCannotRead (unreadable) or kExitMalformed (not a project file).
int ReadProjectForCommand(const std::filesystem::path& path, doc::Album& album,
                          const Invocation& invocation, bool quiet);

// Prints each text as a warning line of the command.
void PrintWarning(const Invocation& invocation, std::string_view command, std::string_view text);

}  // namespace lumiframe::cli
