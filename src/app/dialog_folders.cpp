// The dialogs' start folders, one setting a kind in a group of their own.
#include "app/dialog_folders.h"

namespace lumiframe::app {
namespace {

// These strings are the stored settings' names, so changing one loses the folder remembered under
// it.
QString Key(FolderKind kind) {
  switch (kind) {
    case FolderKind::kProjects:
      return "DialogFolders/Projects";
    case FolderKind::kPhotos:
      return "DialogFolders/Photos";
    case FolderKind::kSounds:
      return "DialogFolders/Sounds";
  }
  return {};
}

}  // namespace

std::filesystem::path DialogFolders::StartFolder(FolderKind kind,
                                                 const std::filesystem::path& current) const {
  // A bare file name has no parent and falls through to the remembered folder. A key never stored
  // reads as an empty string, giving an empty path.
  if (current.has_parent_path()) return current.parent_path();
  return settings_.value(Key(kind)).toString().toStdString();
}

void DialogFolders::Remember(FolderKind kind, const std::filesystem::path& chosen) {
  // Skipping a bare name keeps an empty folder from overwriting the remembered one.
  if (chosen.has_parent_path()) {
    settings_.setValue(Key(kind), QString::fromStdString(chosen.parent_path().string()));
  }
}

}  // namespace lumiframe::app
