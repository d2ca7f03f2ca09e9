// The dialogs' start folders, one setting a kind in a group of their own.
#include "app/settings/dialog_folders.h"

namespace lumiframe::app {
namespace {

constexpr std::array<FolderKind, 3> kKinds = {FolderKind::kProjects, FolderKind::kPhotos,
                                              FolderKind::kSounds};

QString Key(FolderKind kind) {
  switch (kind) {
    case FolderKind::kProjects:
      return "DialogFolders/Projects";
    case FolderKind::kPhotos:
      return "DialogFolders/Photos";
    case FolderKind::kSounds:
      return "DialogFolders/Sounds";
  }
  __builtin_unreachable();  // the switch names every kind
}

}  // namespace

DialogFolderSettings LoadDialogFolders(QSettings& settings) {
  DialogFolderSettings stored;
  for (FolderKind kind : kKinds)
    stored.Of(kind) = settings.value(Key(kind)).toString().toStdString();
  return stored;
}

// A kind never chosen stays out of the settings.
void SaveDialogFolders(QSettings& settings, const DialogFolderSettings& stored) {
  for (FolderKind kind : kKinds) {
    if (!stored.Of(kind).empty())
      settings.setValue(Key(kind), QString::fromStdString(stored.Of(kind).string()));
  }
}

std::filesystem::path DialogFolders::StartFolder(FolderKind kind,
                                                 const std::filesystem::path& current) const {
  if (current.has_parent_path()) return current.parent_path();
  return LoadDialogFolders(settings_).Of(kind);
}

void DialogFolders::Remember(FolderKind kind, const std::filesystem::path& chosen) {
  if (!chosen.has_parent_path()) return;
  DialogFolderSettings stored = LoadDialogFolders(settings_);
  stored.Of(kind) = chosen.parent_path();
  SaveDialogFolders(settings_, stored);
}

}  // namespace lumiframe::app
