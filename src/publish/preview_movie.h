// PreviewMovie: the album, or its current slide with its neighbours, as movie bytes to play.
#pragma once

#include <cstdint>
#include <vector>

#include "base/progress.h"
#include "base/report.h"
#include "base/result.h"
#include "base/temporary_directory.h"
#include "doc/album.h"

namespace lumiframe::publish {

class PreparedPictureCache;

struct PreviewOptions {
  bool includeSounds = true;
  bool includeTransitions = true;
  // The whole album; otherwise the first selected slide with its neighbours.
  bool wholeMovie = true;
  // Pictures prepared by an earlier preview or publish; nothing prepares them afresh.
  PreparedPictureCache* pictureCache = nullptr;
};

// Whether there is something to preview: a slide, and for the current slide only a selected one.
bool CanPreview(const doc::Album& album, const PreviewOptions& options);

// Builds the preview movie from its description in memory into the run's temporary folder and
// hands back its bytes; the movie file and every prepared picture are gone when it returns,
// whatever happened. Fails with kInvalidInput for an album without slides, for the current slide
// only without a selected slide, or with a number outside the range a movie holds
// (CheckAlbumValues; nothing is done then); with the export's error when it fails or is cancelled;
// with kIo when the builder wrote no movie. A build the user stopped still hands back the slides
// built so far. The progress range is 0 to 2 x slides + 2 for the whole album, and the export's own
// for the current slide. The report's warnings name each slide left out and each warning of the
// SWF writer.
base::Report<std::vector<std::uint8_t>> PreviewMovie(const doc::Album& album,
                                                     const PreviewOptions& options,
                                                     base::Progress& progress,
                                                     base::TemporaryDirectory& temporaryDirectory);

}  // namespace lumiframe::publish
