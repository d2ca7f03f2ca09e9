// DialogFolders: where each kind of file dialog opens, remembered in the settings between runs.
#pragma once

#include <QSettings>
#include <array>
#include <filesystem>

namespace lumiframe::app {

enum class FolderKind { kProjects, kPhotos, kSounds };

// The folder each kind was last chosen from, as a value; empty at first, which leaves the choice
// to the dialog.
struct DialogFolderSettings {
  std::array<std::filesystem::path, 3> folders;  // by FolderKind

  std::filesystem::path& Of(FolderKind kind) { return folders[static_cast<std::size_t>(kind)]; }
  const std::filesystem::path& Of(FolderKind kind) const {
    return folders[static_cast<std::size_t>(kind)];
  }
  friend bool operator==(const DialogFolderSettings&, const DialogFolderSettings&) = default;
};

DialogFolderSettings LoadDialogFolders(QSettings& settings);
void SaveDialogFolders(QSettings& settings, const DialogFolderSettings& stored);

// The stored folders as the dialogs use them: each folder remembered is saved at once.
class DialogFolders {
 public:
  explicit DialogFolders(QSettings& settings) : settings_(settings) {}

  // The folder of the file in hand when there is one, else the folder this kind was last chosen
  // from.
  std::filesystem::path StartFolder(FolderKind kind,
                                    const std::filesystem::path& current = {}) const;
  // Keeps the folder of a file just chosen for the next dialog of its kind.
  void Remember(FolderKind kind, const std::filesystem::path& chosen);

 private:
  QSettings& settings_;
};

}  // namespace lumiframe::app
