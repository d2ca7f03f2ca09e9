// Command line: lumiframe-cli's subcommands and global options.
#include "cli/command_line.h"

#include <algorithm>
#include <array>

#include "cli/build_command.h"
#include "cli/clear_cache_command.h"
#include "cli/export_command.h"
#include "cli/new_command.h"
#include "cli/publish_command.h"
#include "cli/video_command.h"
#include "cli/watch_command.h"

namespace lumiframe::cli {
namespace {

// Picks the subcommand named by the first argument and runs it with the rest. One table of names,
// texts and functions serves both the help listing and the lookup, so a new row appears in both.
// Global help and version requests are answered before the lookup, and a subcommand's own help
// before it runs. The subcommand's return value becomes the exit code.
struct Subcommand {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  int (*run)(const Invocation&);
};

// The help lists the commands in this order; the lookup takes the first row whose name matches.
constexpr std::array kSubcommands{
    Subcommand{"new", kNewUsage, kNewSummary, RunNew},
    Subcommand{"publish", kPublishUsage, kPublishSummary, RunPublish},
    Subcommand{"video", kVideoUsage, kVideoSummary, RunVideo},
    Subcommand{"export", kExportUsage, kExportSummary, RunExport},
    Subcommand{"build", kBuildUsage, kBuildSummary, RunBuild},
    Subcommand{"watch", kWatchUsage, kWatchSummary, RunWatch},
    Subcommand{"clear-cache", kClearCacheUsage, kClearCacheSummary, RunClearCache},
};

// The command list follows the table, but the options text is written by hand, so a changed option
// must be edited here as well.
void PrintHelp(std::ostream& out) {
  out << "Usage: lumiframe-cli COMMAND [ARGUMENTS...]\n"
         "       lumiframe-cli --help | --version\n"
         "\n"
         "Lumiframe turns photos into a self-running SWF slide show.\n"
         "\n"
         "Commands:\n";
  for (const Subcommand& command : kSubcommands) {
    out << "  " << command.usage << "\n      " << command.summary << "\n";
  }
  out << "\n"
         "Options:\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "  -q, --quiet    show no progress\n"
         "  -o, --output   (new) the project to write\n"
         "  --no-html      (publish) write the movie only, without its page and player\n"
         "  --size WxH     (video) the video's size in pixels; the movie's own by default\n"
         "  --quality Q    (video) fast, good (the default) or best: a faster video is a larger\n"
         "                 file, the best a smaller and slightly sharper one that takes longer\n"
         "  --no-cache     (publish, video, export) prepare every photo afresh, without the\n"
         "                 pictures kept between runs\n"
         "\n"
         "Progress goes to standard error: a bar on a terminal, otherwise one percentage a line.\n"
         "\n"
         "Exit status: 0 success, 1 failure (such as an output that cannot be written),\n"
         "2 wrong usage, 3 an input that cannot be read, 4 an input that is not well formed.\n";
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err, bool errIsTerminal) {
  // A bare call is wrong usage, so the help goes to err with code 2; help that was asked for goes
  // to out with code 0.
  if (arguments.empty()) {
    PrintHelp(err);
    return kExitUsage;
  }
  const std::string_view first = arguments.front();
  // Tested before the table, so a subcommand named "help" could not be reached.
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp(out);
    return kExitOk;
  }
  if (first == "--version" || first == "-V") {
    out << "lumiframe-cli " << LUMIFRAME_VERSION << "\n";
    return kExitOk;
  }
  // Only the exact full name matches: "Build" or "bui" is an unknown command.
  const auto command = std::find_if(kSubcommands.begin(), kSubcommands.end(),
                                    [&](const Subcommand& c) { return c.name == first; });
  if (command == kSubcommands.end()) {
    err << "lumiframe-cli: unknown command '" << first << "' (see lumiframe-cli --help)\n";
    return kExitUsage;
  }
  const auto rest = arguments.subspan(1);
  // Looks at every remaining word, even one after "--" or one meant as an option's value, so
  // "build a.xml --help" prints the usage and builds nothing. A "-h" here is left to the
  // subcommand's own parsing.
  if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
    out << "Usage: lumiframe-cli " << command->usage << "\n" << command->summary << "\n";
    return kExitOk;
  }
  // The invocation refers to the caller's streams and arguments without copying them, so it is
  // good only for the length of this call.
  return command->run({rest, out, err, errIsTerminal});
}

}  // namespace lumiframe::cli
