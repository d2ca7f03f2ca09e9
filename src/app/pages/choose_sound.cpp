// The sound dialog's start folder and its memory.
#include "app/pages/choose_sound.h"

#include "app/settings/dialog_folders.h"

namespace lumiframe::app {

// Starts the dialog in the folder that DialogFolders derives from current, and passes the result
// back unchanged; a cancelled dialog leaves the remembered sounds folder as it was.
std::optional<std::filesystem::path> ChooseSound(Dialogs& dialogs, QSettings& settings,
                                                 const std::filesystem::path& current) {
  DialogFolders folders(settings);
  std::optional<std::filesystem::path> chosen =
      dialogs.AskSoundPath(folders.StartFolder(FolderKind::kSounds, current));
  if (chosen) folders.Remember(FolderKind::kSounds, *chosen);
  return chosen;
}

}  // namespace lumiframe::app
