// DescribeMovie: the movie description of an album, with its prepared pictures.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/progress.h"
#include "base/result.h"
#include "base/temporary_files.h"
#include "doc/album.h"
#include "publish/photos/picture_request.h"
#include "xml/xml_node.h"

namespace lumiframe::publish {

class PreparedPictureCache;

struct ExportOptions {
  // Each slide's transition; in current-slide mode also the neighbouring slides.
  bool includeTransitions = true;
  // The background music and the slides' narration.
  bool includeSounds = true;
  // Every slide and the movie-wide extras (link, music, navigation panel, preloader); otherwise
  // only the first selected slide and its neighbours, as the preview shows them.
  bool wholeMovie = true;
  // Pictures prepared at once; 0 for one per core. The description is the same for any number.
  int pictureWorkers = 0;
  // Where pictures prepared by an earlier export are taken from and new ones kept; without one,
  // every picture is prepared afresh. The pictures and the description are the same either way.
  PreparedPictureCache* pictureCache = nullptr;
  // Told about each slide left out because its picture could not be prepared.
  std::function<void(std::string_view)> warning;
  // Told about each picture the description uses, with what it was prepared from.
  std::function<void(const std::filesystem::path& picture, const PictureRequest& request)>
      pictureUsed;
};

// Prepares every slide's picture into a new file listed in `pictures` (deleted with that list,
// after the build) and describes the movie: the description's top element. Whole-movie mode
// advances progress once per slide (the caller sets the range); current-slide mode sets the range
// to 2n + 2 for its n slides and advances n times. Fails with kCancelled when the progress display
// was closed or the user asked to stop, and kInvalidInput when the current slide's picture cannot
// be prepared.
base::Result<std::unique_ptr<xml::XmlNode>> DescribeMovie(const doc::Album& album,
                                                          base::Progress& progress,
                                                          base::TemporaryFiles& pictures,
                                                          const ExportOptions& options = {});

// The description of DescribeMovie written to outputPath, for a build run later; returns the
// number of Slide elements written. Fails as DescribeMovie does (nothing is written then), and
// with kIo when the file cannot be written (found before any picture is prepared when its folder
// is missing or refuses new files).
base::Result<int> WriteMovieDescription(const doc::Album& album,
                                        const std::filesystem::path& outputPath,
                                        base::Progress& progress, base::TemporaryFiles& pictures,
                                        const ExportOptions& options = {});

// The whole movie's description for a publish or a video, held in memory, with its pictures in
// `pictures`. Fails as DescribeMovie does, and with kInvalidInput when none of the slides' photos
// could be prepared.
base::Result<std::unique_ptr<xml::XmlNode>> DescribeWholeMovie(const doc::Album& album,
                                                               base::Progress& progress,
                                                               base::TemporaryFiles& pictures,
                                                               const ExportOptions& options);

// What the whole movie's description asks for each slide's picture, in slide order: the pictures
// a publish, a video at the album's size or a preview of the whole album prepares, or finds kept.
std::vector<PictureRequest> WholeMoviePictureRequests(const doc::Album& album);

// The one of those requests that is slide's, in an album of settings.
PictureRequest WholeMoviePictureRequest(const doc::Slide& slide,
                                        const doc::MovieSettings& settings);

}  // namespace lumiframe::publish
