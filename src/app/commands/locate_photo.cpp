// Finding missing photos again.
#include "app/commands/locate_photo.h"

#include <system_error>

#include "app/commands/run_with_progress.h"
#include "publish/photos/load_photos.h"

namespace lumiframe::app {
namespace {

namespace fs = std::filesystem;

fs::path PhotoPath(const doc::Slide& slide) { return fs::path(slide.path.Str()); }

// The located photos in the order asked, each with the slide loaded from it; a photo that could
// not be loaded is left out.
std::vector<editing::LocatedPhoto> Located(const doc::Album& album,
                                           const std::vector<PhotoToLocate>& photos,
                                           publish::LoadedPhotos& loaded) {
  std::vector<editing::LocatedPhoto> located;
  auto next = loaded.slides.begin();
  // LoadPhotos keeps the order it was given and leaves out what it skipped.
  for (const PhotoToLocate& photo : photos) {
    if (next == loaded.slides.end() || PhotoPath(**next) != photo.path) continue;
    doc::Slide& found = **next++;
    located.push_back({&album.SlideAt(photo.index), found.path, std::move(found.picture),
                       found.reductionRatio, found.photoWidth, found.photoHeight});
  }
  return located;
}

}  // namespace

std::vector<PhotoToLocate> PhotosToLocate(const doc::Album& album, int index,
                                          const fs::path& chosen) {
  const fs::path oldFolder = PhotoPath(album.SlideAt(index)).parent_path();
  const fs::path newFolder = chosen.parent_path();
  std::vector<PhotoToLocate> photos{{index, chosen}};
  for (int i = 0; i < album.SlideCount(); ++i) {
    const doc::Slide& slide = album.SlideAt(i);
    const fs::path old = PhotoPath(slide);
    if (i == index || slide.picture || old.parent_path() != oldFolder) continue;
    fs::path beside = newFolder / old.filename();
    std::error_code error;
    if (fs::is_regular_file(beside, error)) photos.push_back({i, std::move(beside)});
  }
  return photos;
}

void LocatePhoto(QWidget* window, QSettings& settings, Dialogs& dialogs, const doc::Album& album,
                 int index, const std::function<bool(editing::Edit)>& apply) {
  const std::optional<fs::path> chosen = dialogs.AskPhotoLocation(PhotoPath(album.SlideAt(index)));
  if (!chosen) return;
  const std::vector<PhotoToLocate> photos = PhotosToLocate(album, index, *chosen);
  std::vector<fs::path> paths;
  for (const PhotoToLocate& photo : photos) paths.push_back(photo.path);
  publish::LoadedPhotos loaded;
  const bool cancelled =
      RunWithProgress(window, settings, QString(), [&](base::Progress& progress) {
        // The new slides' random transitions are never used.
        base::RandomGenerator unused{0};
        loaded = publish::LoadPhotos(paths, progress, unused);
      });
  std::vector<editing::LocatedPhoto> located = Located(album, photos, loaded);
  if (located.empty() || located.front().slide != &album.SlideAt(index)) {
    // The chosen photo is the first asked for, so the first skipped when it could not be loaded.
    if (!cancelled && !loaded.skipped.empty()) {
      dialogs.ShowError("Could not use " + chosen->string() + ": " + loaded.skipped.front().reason);
    }
    return;
  }
  apply(editing::LocatePhotos{std::move(located)});
}

}  // namespace lumiframe::app
