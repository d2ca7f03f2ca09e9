// Publishing the album as a movie.
#include "publish/publish_movie.h"

#include <string>

#include "base/temporary_files.h"
#include "builder/build_movie.h"
#include "publish/movie_description_export.h"
#include "publish/player_page.h"

namespace lumiframe::publish {
namespace {

// The stage the builder makes: the frame, with the navigation panel below it.
StageSize MovieStage(const doc::Album& album) {
  const doc::NavigationPanel panel = album.GetNavigationPanel();
  return {album.GetFrameWidth(), album.GetFrameHeight() + (panel.enabled ? panel.height : 0)};
}

void Warn(const PublishOptions& options, std::string_view text) {
  if (options.warning) options.warning(text);
}

std::optional<std::filesystem::path> WritePage(const std::filesystem::path& moviePath,
                                               const doc::Album& album,
                                               const PublishOptions& options) {
  if (!options.playerFiles) return std::nullopt;
  auto page = WritePlayerPage(moviePath, MovieStage(album), *options.playerFiles);
  if (!page) {
    Warn(options, "the movie was written, but not its page: " + page.GetError().message);
    return std::nullopt;
  }
  return page.Value();
}

}  // namespace

base::Result<PublishedFiles> PublishMovie(const doc::Album& album,
                                          const std::filesystem::path& outputPath,
                                          base::Progress& progress,
                                          base::TemporaryDirectory& temporaryDirectory,
                                          const PublishOptions& options) {
  base::TemporaryFiles files(temporaryDirectory);  // the description and the pictures
  progress.SetRange(0, 2 * album.SlideCount() + 2, 1);
  progress.ShowMessage(kCreatingMessage);

  const std::filesystem::path description = files.NewPath("movie", ".xml");
  ExportOptions exportOptions;
  exportOptions.pictureWorkers = options.pictureWorkers;
  exportOptions.warning = options.warning;
  if (auto exported = WriteMovieDescription(album, description, progress, files, exportOptions);
      !exported) {
    return exported.GetError();
  }

  bool stopped = false;
  const builder::ProgressCallback step = [&] {
    if (progress.Exists()) {
      progress.Advance();
      progress.Pump();
    }
    stopped = !progress.Exists() || progress.WasCancelled();
    return !stopped;
  };
  builder::BuildOptions buildOptions;
  buildOptions.message = options.warning;
  buildOptions.temporaryDirectory = &temporaryDirectory;
  const builder::BuildOutcome built = BuildMovie(description, outputPath, step, buildOptions);
  files.DeleteAll();

  if (built.result != builder::BuildResult::kBuilt || !built.saved) {
    return base::MakeError(base::ErrorKind::kIo,
                           "cannot write the movie \"" + outputPath.string() + "\"");
  }
  if (stopped) {
    return base::MakeError(base::ErrorKind::kCancelled,
                           "publishing was stopped; the movie holds the slides made before");
  }
  return PublishedFiles{outputPath, WritePage(outputPath, album, options)};
}

}  // namespace lumiframe::publish
