// build: makes a movie from a movie description.
#include "cli/build_command.h"

#include <filesystem>
#include <string>
#include <vector>

#include "builder/build_movie.h"
#include "builder/description_file.h"
#include "cli/progress_display.h"

namespace lumiframe::cli {
namespace {

struct BuildArguments {
  bool quiet = false;
  std::vector<std::string_view> paths;
};

bool ParseArguments(std::span<const std::string_view> arguments, BuildArguments& parsed,
                    std::ostream& err) {
  for (std::string_view argument : arguments) {
    if (argument == "--quiet" || argument == "-q") {
      parsed.quiet = true;
    } else if (argument.size() > 1 && argument.front() == '-') {
      err << "lumiframe-cli build: unknown option " << argument << "\n";
      return false;
    } else {
      parsed.paths.push_back(argument);
    }
  }
  if (parsed.paths.size() == 2) return true;
  err << "usage: lumiframe-cli " << kBuildUsage << "\n";
  return false;
}

ProgressStyle StyleFor(const BuildArguments& arguments, bool errIsTerminal) {
  if (arguments.quiet) return ProgressStyle::kQuiet;
  return errIsTerminal ? ProgressStyle::kBar : ProgressStyle::kLines;
}

}  // namespace

int RunBuild(const Invocation& invocation) {
  BuildArguments arguments;
  if (!ParseArguments(invocation.arguments, arguments, invocation.err)) return kExitUsage;
  const std::filesystem::path description(arguments.paths[0]);
  const std::filesystem::path output(arguments.paths[1]);

  // Read once up front for a precise message and the slide count that sizes the bar.
  const auto root = builder::LoadDescription(description);
  if (!root) {
    invocation.err << "lumiframe-cli: " << root.GetError().message << "\n";
    return root.GetError().kind == base::ErrorKind::kIo ? kExitCannotRead : kExitMalformed;
  }
  ProgressDisplay progress(invocation.err, StyleFor(arguments, invocation.errIsTerminal),
                           builder::DescriptionSlideCount(*root.Value()) + 2, "building");
  std::vector<std::string> messages;
  builder::BuildOptions options;
  options.message = [&](std::string_view m) { messages.emplace_back(m); };
  const auto outcome = builder::BuildMovie(
      description, output, [&] { return progress.Step(), true; }, options);
  progress.Finish();
  for (const auto& message : messages) invocation.err << message << "\n";
  switch (outcome.result) {
    case builder::BuildResult::kCannotOpen:
      invocation.err << "lumiframe-cli: cannot read " << description.string() << "\n";
      return kExitCannotRead;
    case builder::BuildResult::kCannotParse:
      invocation.err << "lumiframe-cli: " << description.string() << " is not a well-formed "
                     << "movie description\n";
      return kExitMalformed;
    case builder::BuildResult::kBuilt:
      break;
  }
  if (!outcome.saved) {
    invocation.err << "lumiframe-cli: cannot write " << output.string() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace lumiframe::cli
