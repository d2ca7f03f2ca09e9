// publish: makes the movie of a project, and the page that plays it.
#include "cli/publish_command.h"

#include <array>
#include <filesystem>
#include <optional>

#include "base/temporary_directory.h"
#include "cli/arguments.h"
#include "cli/player_files.h"
#include "cli/progress_display.h"
#include "cli/project_input.h"
#include "publish/publish_movie.h"

namespace lumiframe::cli {
namespace {

constexpr std::array kOptions{OptionSpec{"--quiet", "-q"}, OptionSpec{"--no-html", ""}};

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
  if (int read = ReadProjectForCommand(projectPath, album, invocation, quiet); read != kExitOk) {
    return read;
  }
  // Say why rather than just "add pictures". Slides whose photo is gone are kept, and are named
  // as the movie leaves them out.
  if (album.SlideCount() == 0) {
    invocation.err << "lumiframe-cli publish: " << projectPath.string()
                   << " has no slide whose photo can be found; nothing was written\n";
    return kExitFailed;
  }
  auto temporary = base::TemporaryDirectory::Create();
  if (!temporary) {
    invocation.err << "lumiframe-cli publish: " << temporary.GetError().message << "\n";
    return kExitFailed;
  }
  publish::PublishOptions options;
  options.warning = [&](std::string_view text) { PrintWarning(invocation, "publish", text); };
  if (!arguments->Has("--no-html")) options.playerFiles = PlayerFilesFolder(invocation);

  ProgressDisplay progress(invocation.err, StyleFor(quiet, invocation.errIsTerminal), "publishing",
                           &interrupts);
  const auto published = publish::PublishMovie(album, output, progress, temporary.Value(), options);
  progress.Finish();
  if (!published) {
    invocation.err << "lumiframe-cli publish: " << published.GetError().message << "\n";
    return kExitFailed;
  }
  if (!quiet) TellWhereItIs(invocation, published.Value());
  return kExitOk;
}

}  // namespace

int RunPublish(const Invocation& invocation) {
  return RunInterruptible(
      [&](const HeldSignals& interrupts) { return Publish(invocation, interrupts); });
}

}  // namespace lumiframe::cli
