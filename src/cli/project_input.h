// ReadProjectForCommand: opens the project a subcommand works on.
#pragma once

#include <filesystem>

#include "base/result.h"
#include "cli/command_line.h"
#include "doc/album.h"
#include "doc/project_file.h"

namespace lumiframe::cli {

// Reads the project at path into album, showing a "loading" bar unless quiet. The commands show no
// thumbnails, so only the photos' headers are read. Returns kExitOk, or prints one line naming the
// problem and why, and returns kExitCannotRead (unreadable) or kExitMalformed (not a project file).
int ReadProjectForCommand(const std::filesystem::path& path, doc::Album& album,
                          const Invocation& invocation, bool quiet);

// Fails, saying so, when the album read from project has no slide left to make a movie of.
base::Status HasSlides(const doc::Album& album, const std::filesystem::path& project);

}  // namespace lumiframe::cli
