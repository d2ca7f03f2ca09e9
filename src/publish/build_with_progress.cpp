// The builder run with the progress display.
#include "publish/build_with_progress.h"

namespace lumiframe::publish {

// Hands the caller's warning function and temporary directory to BuildMovie through its options
// and returns the outcome unchanged. The options hold only a pointer to the directory, so the
// caller keeps owning it.
builder::BuildOutcome BuildWithProgress(const xml::XmlNode& description,
                                        const std::filesystem::path& outputPath,
                                        base::Progress& progress,
                                        base::TemporaryDirectory& temporaryDirectory,
                                        const std::function<void(std::string_view)>& warning) {
  builder::BuildOptions options;
  options.message = warning;
  options.temporaryDirectory = &temporaryDirectory;
  return BuildMovie(description, outputPath, progress, options);
}

}  // namespace lumiframe::publish
