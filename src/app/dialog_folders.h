// DialogFolders: where each kind of file dialog opens, remembered in the settings between runs.
#pragma once

#include <QSettings>
#include <filesystem>

namespace lumiframe::app {

enum class FolderKind { kProjects, kPhotos, kSounds };

class DialogFolders {
 public:
  explicit DialogFolders(QSettings& settings) : settings_(settings) {}

  // The folder of the file in hand when there is one, else the folder this kind was last chosen
  // from; empty the first time, which leaves the choice to the dialog.
  std::filesystem::path StartFolder(FolderKind kind,
                                    const std::filesystem::path& current = {}) const;
  // Keeps the folder of a file just chosen for the next dialog of its kind.
  void Remember(FolderKind kind, const std::filesystem::path& chosen);

 private:
  QSettings& settings_;
};

}  // namespace lumiframe::app
