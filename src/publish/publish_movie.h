// PublishMovie: the whole album to a finished movie file, and the page that plays it.
#pragma once

#include <filesystem>
#include <optional>

#include "base/progress.h"
#include "base/report.h"
#include "base/result.h"
#include "base/temporary_directory.h"
#include "doc/album.h"

namespace lumiframe::publish {

class PreparedPictureCache;

// The message the progress display shows while a movie is made.
inline constexpr char kCreatingMessage[] = "Creating...\n\nPlease wait";
// Why an album without slides is not published.
inline constexpr char kNoSlidesMessage[] = "Please add pictures";

struct PublishOptions {
  // Pictures prepared at once; 0 for one per core.
  int pictureWorkers = 0;
  // Pictures kept from earlier publishes and previews, reused while their photos are unchanged;
  // without one, every picture is prepared afresh. The movie is the same either way.
  PreparedPictureCache* pictureCache = nullptr;
  // The Ruffle player's files; when set, the page NAME.html and the player's folder are written
  // beside NAME.swf.
  std::optional<std::filesystem::path> playerFiles;
};

// kInvalidInput when the album makes no movie: it has no slides (kNoSlidesMessage), or a number
// outside the range a movie holds (CheckAlbumValues).
base::Status CheckAlbumMakesMovie(const doc::Album& album);

struct PublishedFiles {
  std::filesystem::path movie;
  std::optional<std::filesystem::path> page;  // when asked for and written
};

// Publishes every slide with every transition and sound, whatever the preview shows: describes the
// movie in memory with its pictures prepared into `temporaryDirectory`, builds the movie at
// outputPath and removes every prepared picture, also after a failure or a cancel. The progress
// range is 0 to 2 x slides + 2. Before any work, fails with kInvalidInput (kNoSlidesMessage) for an
// album without slides, a number outside the range a movie holds, or an output that would overwrite
// its own page or a file the album uses, and with kIo when the output's folder cannot take it.
// Fails with kInvalidInput and writes nothing when no slide's photo could be prepared, with
// kCancelled when the user stopped (during the export nothing is written; during the build the
// movie holds the slides built so far) and kIo when no movie could be written. The album is not
// changed. The report's warnings name each slide left out, each warning of the SWF writer and a
// page that could not be written.
base::Report<PublishedFiles> PublishMovie(const doc::Album& album,
                                          const std::filesystem::path& outputPath,
                                          base::Progress& progress,
                                          base::TemporaryDirectory& temporaryDirectory,
                                          const PublishOptions& options = {});

}  // namespace lumiframe::publish
