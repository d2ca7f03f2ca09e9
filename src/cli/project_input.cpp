// Opening the project a subcommand works on.
#include "cli/project_input.h"

#include "cli/progress_display.h"
#include "publish/photos/slide_picture.h"

namespace lumiframe::cli {

int ReadProjectForCommand(const std::filesystem::path& path, doc::Album& album,
                          const Invocation& invocation, bool quiet) {
  ProgressDisplay progress(invocation.err, StyleFor(quiet, invocation.errIsTerminal), "loading");
  const doc::ProjectRead read =
      doc::ReadProject(album, path, progress, publish::LoadSlidePhotoSize);
  progress.Finish();
  switch (read.outcome) {
    case doc::ProjectReadOutcome::kLoaded:
      return kExitOk;
    case doc::ProjectReadOutcome::kUnreadable:
      invocation.err << "lumiframe-cli: cannot read the project " << path.string() << "\n";
      return kExitCannotRead;
    case doc::ProjectReadOutcome::kInvalid:
      invocation.err << "lumiframe-cli: " << path.string() << ": " << doc::kInvalidProjectMessage
                     << "\n";
      return kExitMalformed;
  }
  return kExitFailed;
}

void PrintWarning(const Invocation& invocation, std::string_view command, std::string_view text) {
  invocation.err << "lumiframe-cli " << command << ": warning: " << text << "\n";
}

}  // namespace lumiframe::cli
