// Opening the project a subcommand works on.
#include "cli/project_input.h"

#include "cli/outcome_output.h"
#include "cli/progress_display.h"
#include "publish/photos/slide_picture.h"

namespace lumiframe::cli {
namespace {

// "cannot read the project PATH: REASON" or "PATH: Invalid Lumiframe project file! (REASON)".
base::Error ReadFailure(const std::filesystem::path& path, const base::Error& error) {
  if (error.kind == base::ErrorKind::kIo) {
    return base::MakeError(error.kind,
                           "cannot read the project " + path.string() + ": " + error.message);
  }
  return base::MakeError(
      error.kind, path.string() + ": " + doc::kInvalidProjectMessage + " (" + error.message + ")");
}

}  // namespace

int ReadProjectForCommand(const std::filesystem::path& path, doc::Album& album,
                          const Invocation& invocation, bool quiet) {
  ProgressDisplay progress(invocation.err, StyleFor(quiet, invocation.errIsTerminal), "loading");
  const base::StatusReport read =
      doc::ReadProject(album, path, progress, publish::LoadSlidePhotoSize);
  progress.Finish();
  // The slides whose photos are missing are named by the command as it leaves them out.
  if (read.result) return kExitOk;
  const base::Error failure = ReadFailure(path, read.result.GetError());
  PrintOutcome(invocation, "", {}, &failure);
  return failure.kind == base::ErrorKind::kIo ? kExitCannotRead : kExitMalformed;
}

base::Status HasSlides(const doc::Album& album, const std::filesystem::path& project) {
  // Say why rather than just "add pictures": slides whose photo is gone are kept, and are named as
  // the movie leaves them out.
  if (album.SlideCount() > 0) return base::Done{};
  return base::MakeError(
      base::ErrorKind::kInvalidInput,
      project.string() + " has no slide whose photo can be found; nothing was written");
}

}  // namespace lumiframe::cli
