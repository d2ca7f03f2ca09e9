// PlayerFilesFolder: where the Ruffle player's files are installed beside the program.
#pragma once

#include <filesystem>
#include <optional>

#include "cli/command_line.h"

namespace lumiframe::cli {

// The folder "ruffle" beside this program, when it holds the player; otherwise a warning says
// that no page will be written, and nothing is returned.
std::optional<std::filesystem::path> PlayerFilesFolder(const Invocation& invocation);

}  // namespace lumiframe::cli
