// new: makes a project from photos, the way Add Photos fills a new album.
#include "cli/new_command.h"

#include <array>
#include <filesystem>
#include <vector>

#include "cli/arguments.h"
#include "cli/outcome_output.h"
#include "cli/progress_display.h"
#include "cli/project_input.h"
#include "doc/project_file.h"
#include "editing/editor.h"
#include "publish/photos/load_photos.h"

namespace lumiframe::cli {
namespace {

constexpr std::array kOptions{OptionSpec{"--quiet", "-q"}, OptionSpec{"--output", "-o", true}};

// Projects keep full paths, so the project opens from any folder.
std::vector<std::filesystem::path> AbsolutePaths(const std::vector<std::string_view>& photos) {
  std::vector<std::filesystem::path> paths;
  for (std::string_view photo : photos) {
    std::error_code ignored;  // a path that cannot be made absolute is kept as given
    std::filesystem::path path(photo);
    const auto absolute = std::filesystem::absolute(path, ignored);
    paths.push_back(absolute.empty() ? path : absolute.lexically_normal());
  }
  return paths;
}

// The editor fits each slide to the frame and selects the first, as Add Photos does.
base::Status MakeProject(std::vector<std::unique_ptr<doc::Slide>> slides,
                         const std::filesystem::path& project) {
  if (slides.empty()) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           "no photo could be loaded; nothing written");
  }
  editing::Editor editor;
  if (auto added = editor.Apply(editing::AddSlides{std::move(slides)}); !added)
    return added.GetError();
  return doc::WriteProject(editor.GetAlbum(), project);
}

}  // namespace

int RunNew(const Invocation& invocation) {
  const auto arguments = ParseArguments("new", invocation.arguments, kOptions, invocation.err);
  if (!arguments) return kExitUsage;
  if (arguments->positional.empty() || !arguments->Has("--output")) {
    invocation.err << "usage: lumiframe-cli " << kNewUsage << "\n";
    return kExitUsage;
  }
  const std::filesystem::path project(arguments->options.at("--output"));
  const auto photos = AbsolutePaths(arguments->positional);

  ProgressDisplay progress(
      invocation.err, StyleFor(arguments->Has("--quiet"), invocation.errIsTerminal), "loading");
  publish::LoadedPhotos loaded = publish::LoadPhotos(photos, progress);
  progress.Finish();
  std::vector<std::string> skipped;
  for (const publish::SkippedPhoto& photo : loaded.skipped) {
    skipped.push_back("skipped " + photo.name + ": " + photo.reason);
  }
  const base::StatusReport made{MakeProject(std::move(loaded.slides), project), std::move(skipped)};
  return PrintOutcome(invocation, "new", made) ? kExitOk : kExitFailed;
}

}  // namespace lumiframe::cli
