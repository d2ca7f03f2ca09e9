// build: makes a movie from a movie description.
#include "cli/build_command.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/build_movie.h"
#include "builder/description_file.h"
#include "cli/arguments.h"
#include "cli/outcome_output.h"
#include "cli/progress_display.h"

namespace lumiframe::cli {
namespace {

// Builds a movie file from a description in three stages: parse the arguments, load the
// description, then build while showing progress. Each stage that fails ends the command with its
// own exit code. Messages from the build are held until the progress display is finished, and they
// do not change the exit code.
constexpr std::array kOptions{OptionSpec{"--quiet", "-q"}};

}  // namespace

int RunBuild(const Invocation& invocation) {
  const auto arguments =
      ParsePositional("build", kBuildUsage, 2, invocation.arguments, kOptions, invocation.err);
  if (!arguments) return kExitUsage;
  const std::filesystem::path description(arguments->positional[0]);
  const std::filesystem::path output(arguments->positional[1]);

  // Read once, up front: for a precise message, the slide count that sizes the bar and the build.
  const auto root = builder::LoadDescription(description);
  if (!PrintOutcome(invocation, "", root)) {
    // Tells a file that could not be read (3) from one that was read but not understood (4).
    return root.GetError().kind == base::ErrorKind::kIo ? kExitCannotRead : kExitMalformed;
  }
  ProgressDisplay progress(
      invocation.err, StyleFor(arguments->Has("--quiet"), invocation.errIsTerminal), "building");
  // The range ends two steps past the slides: ten slides give 0 to 12.
  progress.SetRange(0, builder::DescriptionSlideCount(*root.Value()) + 2, 1);
  std::vector<std::string> messages;
  builder::BuildOptions options;
  // Copies the text, since the view need not outlive the callback.
  options.message = [&](std::string_view m) { messages.emplace_back(m); };
  const auto outcome = builder::BuildMovie(*root.Value(), output, progress, options);
  progress.Finish();
  // Printed before the saved check, so a failed build still shows what led up to it.
  for (const auto& message : messages) invocation.err << message << "\n";
  if (!outcome.saved) {
    invocation.err << "lumiframe-cli: cannot write " << output.string() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace lumiframe::cli
