// publish: makes the movie of a project, and the page that plays it.
#include "cli/publish_command.h"

#include <array>
#include <filesystem>
#include <optional>

#include "base/temporary_directory.h"
#include "cli/arguments.h"
#include "cli/outcome_output.h"
#include "cli/picture_cache_option.h"
#include "cli/player_files.h"
#include "cli/progress_display.h"
#include "cli/project_input.h"
#include "publish/publish_movie.h"

namespace lumiframe::cli {
namespace {

// Publishes a project while signals are held back. The work runs from cheap checks to costly ones:
// arguments, project, slides, temporary folder, then the movie, and a failed step returns its exit
// code once its message is printed. A signal reaches the work as a stop request through the
// progress display, so Publish still returns normally and its locals are destroyed before
// RunInterruptible ends the program.
constexpr std::array kOptions{OptionSpec{"--quiet", "-q"}, OptionSpec{"--no-html", ""},
                              kNoCacheOption};

// No page means the movie was published alone, so only its own line is printed.
void TellWhereItIs(const Invocation& invocation, const publish::PublishedFiles& files) {
  invocation.err << "lumiframe-cli publish: wrote " << files.movie.string() << "\n";
  if (!files.page) return;
  // Browsers refuse to run the player for a page opened from a file.
  invocation.err << "lumiframe-cli publish: wrote " << files.page->string()
                 << "; browsers play it only from a web server: to watch it, run lumiframe-cli "
                    "watch "
                 << files.movie.string() << "\n";
}

int Publish(const Invocation& invocation, const HeldSignals& interrupts) {
  const auto arguments =
      ParsePositional("publish", kPublishUsage, 2, invocation.arguments, kOptions, invocation.err);
  if (!arguments) return kExitUsage;
  const bool quiet = arguments->Has("--quiet");
  const std::filesystem::path projectPath(arguments->positional[0]);
  const std::filesystem::path output(arguments->positional[1]);

  doc::Album album;
  // The reason is already printed here, so the code is just passed on; it tells an unreadable
  // project from a malformed one.
  if (int read = ReadProjectForCommand(projectPath, album, invocation, quiet); read != kExitOk) {
    return read;
  }
  if (!PrintOutcome(invocation, "publish", HasSlides(album, projectPath))) return kExitFailed;
  auto temporary = base::TemporaryDirectory::Create();
  if (!PrintOutcome(invocation, "publish", temporary)) return kExitFailed;
  publish::PublishOptions options;
  const auto pictures = PictureCacheFor(*arguments);
  // The options only borrow the cache, so pictures has to outlive the PublishMovie call.
  options.pictureCache = pictures.get();
  // A missing player only warns and leaves this unset; the movie is still made.
  if (!arguments->Has("--no-html")) options.playerFiles = PlayerFilesFolder(invocation);

  ProgressDisplay progress(invocation.err, StyleFor(quiet, invocation.errIsTerminal), "publishing",
                           &interrupts);
  const base::Report<publish::PublishedFiles> published =
      publish::PublishMovie(album, output, progress, temporary.Value(), options);
  // Ends the bar's line first, or the warnings printed next would run on from it.
  progress.Finish();
  if (!PrintOutcome(invocation, "publish", published)) return kExitFailed;
  if (!quiet) TellWhereItIs(invocation, published.result.Value());
  return kExitOk;
}

}  // namespace

int RunPublish(const Invocation& invocation) {
  return RunInterruptible(
      [&](const HeldSignals& interrupts) { return Publish(invocation, interrupts); });
}

}  // namespace lumiframe::cli
