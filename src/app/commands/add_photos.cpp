// Adding photos as slides.
#include "app/commands/add_photos.h"

#include <string>
#include <utility>

#include "app/commands/invalid_photos.h"
#include "app/commands/run_with_progress.h"
#include "publish/photos/load_photos.h"

namespace lumiframe::app {

// Loads photo files into slides behind a progress window, then hands them to the caller's apply as
// one AddSlides edit. The loading lambda fills a local that is read only after RunWithProgress
// returns. Skipped photos are reported last, once the good ones are in, and no edit is made when
// none loaded.
void AddPhotosAt(QWidget* window, QSettings& settings, FileDialogs& dialogs,
                 const PhotoDestination& destination,
                 const std::vector<std::filesystem::path>& photos, std::optional<int> position,
                 const std::function<bool(editing::Edit)>& apply) {
  publish::LoadedPhotos loaded;
  RunWithProgress(window, settings, QString(), [&](base::Progress& progress) {
    loaded =
        publish::LoadPhotosAndPrepare(photos, progress, destination.movie, destination.pictures);
  });
  if (!loaded.slides.empty()) apply(editing::AddSlides{std::move(loaded.slides), position});
  for (const std::string& message : InvalidPhotoMessages(loaded.skipped)) {
    dialogs.ShowError(message);
  }
}

void AddChosenPhotos(QWidget* window, QSettings& settings, Dialogs& dialogs, DialogFolders& folders,
                     const PhotoDestination& destination,
                     const std::function<bool(editing::Edit)>& apply) {
  const std::vector<std::filesystem::path> photos =
      dialogs.AskPhotos(folders.StartFolder(FolderKind::kPhotos));
  if (photos.empty()) return;
  // Remembered before loading, so the folder is kept even when none of the photos can be used.
  folders.Remember(FolderKind::kPhotos, photos.front());
  AddPhotosAt(window, settings, dialogs, destination, photos, std::nullopt, apply);
}

}  // namespace lumiframe::app
