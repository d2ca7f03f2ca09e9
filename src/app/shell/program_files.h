// ProgramFiles: the files installed beside the program: the player, the blank movie, the guide.
#pragma once

#include <filesystem>

namespace lumiframe::app {

struct ProgramFiles {
  std::filesystem::path program;  // the program's own file

  // Found from the running program (symbolic links resolved), so an installed copy and one in
  // the build tree both find their own files.
  static ProgramFiles OfThisProgram();

  std::filesystem::path Folder() const { return program.parent_path(); }
  std::filesystem::path PlayerFolder() const;  // the Ruffle player's files
  std::filesystem::path BlankMovie() const;    // shown by the preview when there is nothing to play
  // The user guide: the program's own name with the extension ".html", in its folder.
  std::filesystem::path HelpPage() const;
};

}  // namespace lumiframe::app
