// export: writes the movie description of a project, with its prepared pictures.
#include "cli/export_command.h"

#include <array>
#include <filesystem>

#include "base/temporary_directory.h"
#include "base/temporary_files.h"
#include "base/warning_collector.h"
#include "cli/arguments.h"
#include "cli/outcome_output.h"
#include "cli/picture_cache_option.h"
#include "cli/progress_display.h"
#include "cli/project_input.h"
#include "publish/description/album_check.h"
#include "publish/description/movie_description_export.h"

namespace lumiframe::cli {
namespace {

constexpr std::array kOptions{OptionSpec{"--quiet", "-q"}, kNoCacheOption};

int Export(const Invocation& invocation, const HeldSignals& interrupts) {
  const auto arguments =
      ParsePositional("export", kExportUsage, 2, invocation.arguments, kOptions, invocation.err);
  if (!arguments) return kExitUsage;
  const bool quiet = arguments->Has("--quiet");
  const std::filesystem::path projectPath(arguments->positional[0]);
  const std::filesystem::path description(arguments->positional[1]);

  doc::Album album;
  if (int read = ReadProjectForCommand(projectPath, album, invocation, quiet); read != kExitOk) {
    return read;
  }
  if (!PrintOutcome(invocation, "export", publish::CheckAlbumValues(album))) return kExitFailed;
  // The pictures outlive this command (build reads them later), so they go into a folder of
  // their own beside the description rather than into a temporary one.
  std::error_code ignored;  // a folder that cannot be made absolute fails just below
  const std::filesystem::path parent =
      std::filesystem::absolute(description, ignored).parent_path();
  auto folder =
      base::TemporaryDirectory::Create(description.stem().string() + "-pictures-", parent);
  if (!PrintOutcome(invocation, "export", folder)) return kExitFailed;
  base::TemporaryFiles pictures(folder.Value());
  publish::ExportOptions options;
  base::WarningCollector warnings;
  options.warning = warnings.Sink();
  const auto cache = PictureCacheFor(*arguments);
  options.pictureCache = cache.get();
  ProgressDisplay progress(invocation.err, StyleFor(quiet, invocation.errIsTerminal), "exporting",
                           &interrupts);
  progress.SetRange(0, album.SlideCount(), 1);
  const base::Report<int> written = base::WithWarnings(
      publish::WriteMovieDescription(album, description, progress, pictures, options), warnings);
  progress.Finish();
  if (!PrintOutcome(invocation, "export", written)) return kExitFailed;
  // A description without slides needs no pictures, and an empty folder is only clutter.
  if (written.result.Value() > 0) {
    pictures.Keep();
    folder.Value().Keep();
  }
  return kExitOk;
}

}  // namespace

int RunExport(const Invocation& invocation) {
  return RunInterruptible(
      [&](const HeldSignals& interrupts) { return Export(invocation, interrupts); });
}

}  // namespace lumiframe::cli
