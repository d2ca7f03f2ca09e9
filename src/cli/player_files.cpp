// Finding the Ruffle player's files installed beside the program.
#include "cli/player_files.h"

#include "cli/outcome_output.h"
#include "publish/page/player_page.h"

namespace lumiframe::cli {

// Finds the player through the link to the running program, so neither the current folder nor the
// way the program was called matters; ruffle.js stands for the whole player.
std::optional<std::filesystem::path> PlayerFilesFolder(const Invocation& invocation) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = program.parent_path() / publish::kPlayerFolderName;
  // A failed link read leaves the folder relative, so error is tested before the lookup, which
  // would overwrite it.
  if (error || !std::filesystem::exists(folder / "ruffle.js", error)) {
    PrintOutcome(
        invocation, "publish",
        {"the Ruffle player is not installed in " + folder.string() + "; no page is written"},
        nullptr);
    return std::nullopt;
  }
  return folder;
}

}  // namespace lumiframe::cli
