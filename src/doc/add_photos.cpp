// Adding photos to the album as new slides.
#include "doc/add_photos.h"

#include "doc/slide_picture.h"

namespace lumiframe::doc {

AddPhotosOutcome AddPhotos(Album& album, std::span<const std::filesystem::path> photos,
                           base::Progress& progress, base::RandomGenerator& random) {
  AddPhotosOutcome outcome;
  progress.SetRange(0, static_cast<int>(photos.size()), 1);
  progress.ShowMessage(kLoadingMessage);
  for (const std::filesystem::path& photo : photos) {
    std::unique_ptr<Slide> slide = NewSlide(random);
    slide->path = photo.string();
    if (auto loaded = LoadSlidePicture(*slide); loaded) {
      FitSlideToFrame(*slide, album.GetFrameWidth(), album.GetFrameHeight());
      album.AppendSlide(std::move(slide));
      album.MarkModified();
      ++outcome.added;
    } else {
      outcome.skipped.push_back({photo.filename().string(), loaded.GetError().message});
    }
    progress.Advance();
    progress.Pump();
    if (progress.WasCancelled()) break;
  }
  return outcome;
}

}  // namespace lumiframe::doc
