// Albums in the benchmarks: read as the programs read them, published and previewed in this
// process with the time each took.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/report.h"
#include "base/temporary_directory.h"
#include "bench_measure.h"
#include "doc/album.h"
#include "doc/project_file.h"
#include "publish/photos/slide_picture.h"
#include "publish/preview_movie.h"
#include "publish/publish_movie.h"

namespace lumiframe::bench {

// Reads a project as lumiframe-cli does for a command that never shows the slides.
inline bool ReadAlbum(const std::filesystem::path& project, doc::Album& album) {
  base::NullProgress progress;
  return doc::ReadProject(album, project, progress, publish::LoadSlidePhotoSize).result.Ok();
}

// Tells the report's warnings and failure on stderr, where they stay out of the figures; true when
// it succeeded.
template <typename T>
bool Succeeded(const base::Report<T>& report, const char* what) {
  for (const std::string& warning : report.warnings) {
    std::fprintf(stderr, "warning: %s\n", warning.c_str());
  }
  if (!report.result) {
    std::fprintf(stderr, "%s failed: %s\n", what, report.result.GetError().message.c_str());
  }
  return report.result.Ok();
}

// The time a publish took; nothing when it failed.
inline std::optional<double> TimedPublish(const doc::Album& album,
                                          const std::filesystem::path& movie,
                                          base::TemporaryDirectory& temporary,
                                          publish::PreparedPictureCache* cache) {
  publish::PublishOptions options;
  options.pictureCache = cache;
  base::NullProgress progress;
  const auto start = std::chrono::steady_clock::now();
  const auto published = publish::PublishMovie(album, movie, progress, temporary, options);
  const double seconds = SecondsSince(start);
  if (!Succeeded(published, "publish")) return std::nullopt;
  return seconds;
}

// The time the whole album's preview movie took to build, as the window's Preview builds it;
// nothing when it failed.
inline std::optional<double> TimedPreview(const doc::Album& album,
                                          base::TemporaryDirectory& temporary,
                                          publish::PreparedPictureCache& cache) {
  publish::PreviewOptions options;
  options.pictureCache = &cache;
  base::NullProgress progress;
  const auto start = std::chrono::steady_clock::now();
  const auto preview = publish::PreviewMovie(album, options, progress, temporary);
  const double seconds = SecondsSince(start);
  if (!Succeeded(preview, "preview")) return std::nullopt;
  return seconds;
}

}  // namespace lumiframe::bench
