// Publishing the album as a movie.
#include "publish/publish_movie.h"

#include <functional>
#include <string>
#include <string_view>

#include "base/saturating.h"
#include "base/temporary_files.h"
#include "base/warning_collector.h"
#include "publish/build_with_progress.h"
#include "publish/description/album_check.h"
#include "publish/description/movie_description_export.h"
#include "publish/output_check.h"
#include "publish/page/player_page.h"

namespace lumiframe::publish {
namespace {

using Warn = std::function<void(std::string_view)>;

// The stage the builder makes: the frame, with the navigation panel below it.
StageSize MovieStage(const doc::Album& album) {
  // With a frame of 640 by 480 and an enabled panel 40 high, the stage is 640 by 520; a disabled
  // panel adds 0 whatever its height. The saturating sum keeps extreme heights from overflowing.
  const doc::NavigationPanel panel = album.GetNavigationPanel();
  return {album.Settings().frameWidth,
          base::SaturatingAdd(album.Settings().frameHeight, panel.enabled ? panel.height : 0)};
}

// Called once the movie is already saved, so a page that fails becomes a warning and not an error.
// The caller gets nullopt both then and when no player files were given; only the warning tells
// the two apart.
std::optional<std::filesystem::path> WritePage(const std::filesystem::path& moviePath,
                                               const doc::Album& album,
                                               const PublishOptions& options, const Warn& warn) {
  if (!options.playerFiles) return std::nullopt;
  auto page = WritePlayerPage(moviePath, MovieStage(album), *options.playerFiles);
  if (!page) {
    warn("the movie was written, but not its page: " + page.GetError().message);
    return std::nullopt;
  }
  return page.Value();
}

// What makes a publish pointless or harmful, found before any work is done.
base::Status CheckPublishable(const doc::Album& album, const std::filesystem::path& outputPath,
                              const PublishOptions& options) {
  // The album is judged before the output, so an album without slides is reported as such even
  // when the output path is bad too. The last argument tells the output check whether a page will
  // be written as well.
  if (auto makesMovie = CheckAlbumMakesMovie(album); !makesMovie) return makesMovie;
  return CheckPublishOutputs(album, outputPath, options.playerFiles.has_value());
}

base::Result<PublishedFiles> Publish(const doc::Album& album,
                                     const std::filesystem::path& outputPath,
                                     base::Progress& progress,
                                     base::TemporaryDirectory& temporaryDirectory,
                                     const PublishOptions& options, const Warn& warn) {
  if (auto publishable = CheckPublishable(album, outputPath, options); !publishable) {
    return publishable.GetError();
  }
  // Owns the prepared pictures, so the early return after a failed description removes them too.
  base::TemporaryFiles pictures(temporaryDirectory);
  progress.SetRange(0, 2 * album.SlideCount() + 2, 1);
  progress.ShowMessage(kCreatingMessage);

  // Sounds, transitions and the extent of the movie are not set here, unlike in the preview, so no
  // preview choice can reach a published movie.
  ExportOptions exportOptions;
  exportOptions.pictureWorkers = options.pictureWorkers;
  exportOptions.pictureCache = options.pictureCache;
  exportOptions.warning = warn;
  const auto description = DescribeWholeMovie(album, progress, pictures, exportOptions);
  // Nothing has been written at outputPath yet, so a failure or a cancel during the export leaves
  // an existing movie there alone.
  if (!description) return description.GetError();

  const builder::BuildOutcome built =
      BuildWithProgress(*description.Value(), outputPath, progress, temporaryDirectory, warn);
  // Must follow the build, which still needs the picture files; from here on only the movie
  // matters.
  pictures.DeleteAll();

  // Tested before the stop request, so a movie that could not be written is reported as kIo even
  // when the user also stopped. Both conditions are needed: a finished build may still not have
  // been saved.
  if (built.result != builder::BuildResult::kBuilt || !built.saved) {
    return base::MakeError(base::ErrorKind::kIo,
                           "cannot write the movie \"" + outputPath.string() + "\"");
  }
  // A stopped publish keeps its shortened movie but returns before WritePage, so no page is made
  // for it.
  if (progress.StopRequested()) {
    return base::MakeError(base::ErrorKind::kCancelled,
                           "publishing was stopped; the movie holds the slides made before");
  }
  return PublishedFiles{outputPath, WritePage(outputPath, album, options, warn)};
}

}  // namespace

base::Status CheckAlbumMakesMovie(const doc::Album& album) {
  // Tested first so that an empty album gets the message asking for pictures.
  if (album.SlideCount() == 0) {
    return base::MakeError(base::ErrorKind::kInvalidInput, kNoSlidesMessage);
  }
  return CheckAlbumValues(album);
}

base::Report<PublishedFiles> PublishMovie(const doc::Album& album,
                                          const std::filesystem::path& outputPath,
                                          base::Progress& progress,
                                          base::TemporaryDirectory& temporaryDirectory,
                                          const PublishOptions& options) {
  base::WarningCollector warnings;
  return base::WithWarnings(
      Publish(album, outputPath, progress, temporaryDirectory, options, warnings.Sink()), warnings);
}

}  // namespace lumiframe::publish
