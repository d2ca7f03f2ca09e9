// video: makes a video (MP4 or WebM) of a project's slide show.
#include "cli/video_command.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "base/temporary_directory.h"
#include "cli/arguments.h"
#include "cli/outcome_output.h"
#include "cli/picture_cache_option.h"
#include "cli/progress_display.h"
#include "cli/project_input.h"
#include "publish/video/export_video.h"

namespace lumiframe::cli {
namespace {

// Makes a video of a project while signals are held back. MakeVideo checks the whole command line
// before it loads anything, then reads the project, makes a temporary folder and hands both to
// ExportVideo. The progress display carries the stop request of a caught signal into the export,
// so MakeVideo returns through its normal path and its locals are destroyed before
// RunInterruptible ends the program.
constexpr std::array kOptions{OptionSpec{"--quiet", "-q"}, OptionSpec{"--size", "", true},
                              OptionSpec{"--quality", "", true}, kNoCacheOption};

constexpr std::array<std::pair<std::string_view, publish::VideoQuality>, 3> kQualities{{
    {"fast", publish::VideoQuality::kFast},
    {"good", publish::VideoQuality::kGood},
    {"best", publish::VideoQuality::kBest},
}};

// Accepts text only when all of it is one number that fits an int: "720" gives 720, while "720p",
// " 720", an empty text or an overflowing number gives nothing.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "1280x720" (or with an upper-case X).
std::optional<publish::VideoSize> ParseSize(std::string_view text) {
  // Splits at the first cross: "1280x720" gives 1280 and 720. A second cross stays in the height,
  // so "1280x720x2" fails in ParseSide, as does the empty width of "x720".
  const auto cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, cross));
  const auto height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return publish::VideoSize{*width, *height};
}

// Names must match exactly, case included: "best" is found, "Best" is not.
std::optional<publish::VideoQuality> ParseQuality(std::string_view text) {
  for (const auto& [name, quality] : kQualities) {
    if (text == name) return quality;
  }
  return std::nullopt;
}

int MakeVideo(const Invocation& invocation, const HeldSignals& interrupts) {
  const auto arguments =
      ParsePositional("video", kVideoUsage, 2, invocation.arguments, kOptions, invocation.err);
  if (!arguments) return kExitUsage;
  const bool quiet = arguments->Has("--quiet");
  const std::filesystem::path projectPath(arguments->positional[0]);
  const std::filesystem::path output(arguments->positional[1]);

  // Options left out keep the defaults set by VideoOptions.
  publish::VideoOptions options;
  if (arguments->Has("--size")) {
    options.size = ParseSize(arguments->options.at("--size"));
    // Reached only when --size was given, so an empty size here means malformed text rather than
    // no choice.
    if (!options.size) {
      invocation.err << "lumiframe-cli video: --size takes WIDTHxHEIGHT in pixels, such as "
                        "1280x720\n";
      return kExitUsage;
    }
  }
  if (arguments->Has("--quality")) {
    const auto quality = ParseQuality(arguments->options.at("--quality"));
    if (!quality) {
      invocation.err << "lumiframe-cli video: --quality takes fast, good or best\n";
      return kExitUsage;
    }
    options.quality = *quality;
  }
  // Checked before the project is read, so a wrong name costs no loading time.
  if (!publish::IsVideoName(output)) {
    invocation.err << "lumiframe-cli video: the output must end in .mp4 or .webm\n";
    return kExitUsage;
  }

  doc::Album album;
  if (int read = ReadProjectForCommand(projectPath, album, invocation, quiet); read != kExitOk) {
    return read;
  }
  if (!PrintOutcome(invocation, "video", HasSlides(album, projectPath))) return kExitFailed;
  // Lives until MakeVideo returns, so the folder outlasts the export that works in it.
  auto temporary = base::TemporaryDirectory::Create();
  if (!PrintOutcome(invocation, "video", temporary)) return kExitFailed;
  const auto pictures = PictureCacheFor(*arguments);
  // Borrowed, and null with --no-cache; pictures must live until ExportVideo returns.
  options.pictureCache = pictures.get();

  ProgressDisplay progress(invocation.err, StyleFor(quiet, invocation.errIsTerminal),
                           "making the video", &interrupts);
  const base::Report<std::filesystem::path> made =
      publish::ExportVideo(album, output, progress, temporary.Value(), options);
  // Comes before the outcome is printed, so that messages do not land on the bar's line.
  progress.Finish();
  if (!PrintOutcome(invocation, "video", made)) return kExitFailed;
  if (!quiet)
    invocation.err << "lumiframe-cli video: wrote " << made.result.Value().string() << "\n";
  return kExitOk;
}

}  // namespace

int RunVideo(const Invocation& invocation) {
  return RunInterruptible(
      [&](const HeldSignals& interrupts) { return MakeVideo(invocation, interrupts); });
}

}  // namespace lumiframe::cli
