// ExportVideo: the whole album as a video file that plays the movie as a viewer would see it.
#pragma once

#include <filesystem>
#include <optional>

#include "base/progress.h"
#include "base/report.h"
#include "base/result.h"
#include "base/temporary_directory.h"
#include "doc/album.h"
#include "video/video_encoder.h"

namespace lumiframe::publish {

class PreparedPictureCache;

// The message the progress display shows while a video is made.
inline constexpr char kMakingVideoMessage[] = "Making the video...\n\nPlease wait";

struct VideoSize {
  int width = 0;
  int height = 0;
};

// How long the encoder may spend on each frame (see video::Quality); kGood by default.
using VideoQuality = video::Quality;

struct VideoOptions {
  // The picture's size; without one, the movie's own (made even, as the codecs need). The movie
  // is scaled to fit and centred, with black bars where the shapes differ.
  std::optional<VideoSize> size;
  VideoQuality quality = VideoQuality::kGood;
  // As in PublishOptions.
  int pictureWorkers = 0;
  // Frames painted at once; 0 for one per core, up to a few. The video is the same whatever the
  // number.
  int paintWorkers = 0;
  PreparedPictureCache* pictureCache = nullptr;
};

// Whether the file name asks for a video this program writes: .mp4 or .webm, in any case.
bool IsVideoName(const std::filesystem::path& path);

// Makes the movie of the album as publishing does (in memory, not saved), plays it from its first
// frame until it stops or loops back, and writes each frame with the mixed sound of its music and
// narration: H.264 and AAC in an .mp4, VP9 and Opus in a .webm, at the movie's frame rate. The
// video is written under a temporary name beside outputPath and renamed when complete, so a
// failure or a cancel leaves nothing there. Before any work fails with kInvalidInput for an album
// that makes no movie, a name that is not .mp4 or .webm, a size outside 2..8192 or an output that
// is one of the album's own files, and with kIo when the output's folder cannot take it. Later
// fails with kInvalidInput when no slide's photo could be prepared, kCancelled when the user
// stopped, and kIo when a picture or sound cannot be read on or the video cannot be written. The
// report's warnings are the ones publishing gives (PublishMovie).
base::Report<std::filesystem::path> ExportVideo(const doc::Album& album,
                                                const std::filesystem::path& outputPath,
                                                base::Progress& progress,
                                                base::TemporaryDirectory& temporaryDirectory,
                                                const VideoOptions& options = {});

}  // namespace lumiframe::publish
