// The builder run with the progress display.
#include "publish/build_with_progress.h"

namespace lumiframe::publish {

builder::ProgressCallback ProgressSteps(base::Progress& progress, bool& stopped) {
  return [&progress, &stopped] {
    if (progress.Exists()) {
      progress.Advance();
      progress.Pump();
    }
    stopped = !progress.Exists() || progress.WasCancelled();
    return !stopped;
  };
}

ProgressBuild BuildWithProgress(const xml::XmlNode& description,
                                const std::filesystem::path& outputPath, base::Progress& progress,
                                base::TemporaryDirectory& temporaryDirectory,
                                const std::function<void(std::string_view)>& warning) {
  ProgressBuild build;
  const builder::ProgressCallback step = ProgressSteps(progress, build.stopped);
  builder::BuildOptions options;
  options.message = warning;
  options.temporaryDirectory = &temporaryDirectory;
  build.outcome = BuildMovie(description, outputPath, step, options);
  return build;
}

}  // namespace lumiframe::publish
