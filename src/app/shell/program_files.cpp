// Locating the files installed beside the program.
#include "app/shell/program_files.h"

#include <system_error>

#include "publish/page/player_page.h"

namespace lumiframe::app {

// Asks Linux's /proc for the running executable and derives the other paths from that file's
// folder, without checking that they exist.
ProgramFiles ProgramFiles::OfThisProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::current_path(error) / "lumiframe";
  return {program};
}

std::filesystem::path ProgramFiles::PlayerFolder() const {
  return Folder() / publish::kPlayerFolderName;
}

std::filesystem::path ProgramFiles::BlankMovie() const { return Folder() / "__black_.swf"; }

std::filesystem::path ProgramFiles::HelpPage() const {
  // A program at /opt/x/lumiframe gives /opt/x/lumiframe.html; an extension the program already
  // has is replaced, not added to.
  return Folder() / std::filesystem::path(program.filename()).replace_extension(".html");
}

}  // namespace lumiframe::app
