// The preview movie.
#include "publish/preview_movie.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "base/temporary_files.h"
#include "base/warning_collector.h"
#include "publish/build_with_progress.h"
#include "publish/description/album_check.h"
#include "publish/description/movie_description_export.h"
#include "publish/publish_movie.h"

namespace lumiframe::publish {
namespace {

// The range the current-slide preview starts with, before the export sets its own.
constexpr int kCurrentSlideRange = 4;

// Reads the whole movie into memory, since the file is deleted once MakePreview returns. A file
// that cannot be opened is also how a build that wrote nothing comes to light, because MakePreview
// does not look at the build's outcome.
base::Result<std::vector<std::uint8_t>> ReadMovie(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return base::MakeError(base::ErrorKind::kIo, "the preview movie was not written");
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>());
}

base::Result<std::vector<std::uint8_t>> MakePreview(
    const doc::Album& album, const PreviewOptions& options, base::Progress& progress,
    base::TemporaryDirectory& temporaryDirectory,
    const std::function<void(std::string_view)>& warn) {
  // Both checks come before the temporary files and the progress range are set up, so a refused
  // preview leaves the display as it was.
  if (!CanPreview(album, options)) {
    return base::MakeError(base::ErrorKind::kInvalidInput, "there is no slide to preview");
  }
  if (base::Status values = CheckAlbumValues(album); !values) return values.GetError();
  base::TemporaryFiles files(temporaryDirectory);  // the movie and the pictures
  // An album of 10 slides gives 0 to 22. The range for the current slide only stands until the
  // export replaces it.
  progress.SetRange(0, options.wholeMovie ? 2 * album.SlideCount() + 2 : kCurrentSlideRange, 1);
  progress.ShowMessage(kCreatingMessage);

  const std::filesystem::path movie = files.NewPath("preview", ".swf");
  ExportOptions exportOptions;
  exportOptions.includeSounds = options.includeSounds;
  exportOptions.includeTransitions = options.includeTransitions;
  exportOptions.wholeMovie = options.wholeMovie;
  exportOptions.pictureCache = options.pictureCache;
  exportOptions.warning = warn;
  // The pictures are prepared here into files, which has to stay alive until the build below has
  // finished with them.
  const auto description = DescribeMovie(album, progress, files, exportOptions);
  if (!description) return description.GetError();
  // The outcome is dropped on purpose: a build the user stopped still leaves a movie with the
  // slides made so far, and ReadMovie returns it.
  BuildWithProgress(*description.Value(), movie, progress, temporaryDirectory, warn);
  return ReadMovie(movie);
}

}  // namespace

// The slide count is tested first, so an empty album is refused even for the whole movie.
// Otherwise one selected slide is enough, wherever it stands.
bool CanPreview(const doc::Album& album, const PreviewOptions& options) {
  const auto slides = album.Slides();
  return album.SlideCount() > 0 && (options.wholeMovie || std::any_of(slides.begin(), slides.end(),
                                                                      [](const doc::Slide& slide) {
                                                                        return slide.selected;
                                                                      }));
}

base::Report<std::vector<std::uint8_t>> PreviewMovie(const doc::Album& album,
                                                     const PreviewOptions& options,
                                                     base::Progress& progress,
                                                     base::TemporaryDirectory& temporaryDirectory) {
  // Declared outside MakePreview so that warnings given before a failure are still there to go
  // into the report.
  base::WarningCollector warnings;
  return base::WithWarnings(
      MakePreview(album, options, progress, temporaryDirectory, warnings.Sink()), warnings);
}

}  // namespace lumiframe::publish
