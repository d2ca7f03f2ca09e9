// The file commands' rules: when to ask, where to write, what the current path becomes.
#include "app/commands/file_commands.h"

#include <utility>

#include "app/commands/invalid_photos.h"
#include "app/shell/outcome_display.h"

namespace lumiframe::app {
namespace {

// "Could not read the project file PATH: REASON." or kInvalidProjectMessage above the reason.
base::Error ReadFailure(const std::filesystem::path& path, const base::Error& error) {
  if (error.kind == base::ErrorKind::kIo) {
    return base::MakeError(error.kind, "Could not read the project file " + path.string() + ": " +
                                           error.message + ".");
  }
  std::string message = doc::kInvalidProjectMessage;
  message += "\n\n" + path.string() + ": " + error.message;
  return base::MakeError(error.kind, std::move(message));
}

}  // namespace

FileCommands::FileCommands(AlbumSession& session, FileDialogs& dialogs, DialogFolders& folders,
                           ProjectReader read)
    : session_(session), dialogs_(dialogs), folders_(folders), read_(std::move(read)) {}

bool FileCommands::AskToSave() {
  const doc::Album& album = session_.Album();
  if (album.SlideCount() == 0 || !album.Modified()) return true;
  switch (dialogs_.AskToSaveChanges()) {
    case FileDialogs::Answer::kCancel:
      return false;
    case FileDialogs::Answer::kNo:
      return true;
    case FileDialogs::Answer::kYes:
      break;
  }
  // A failed save stops the command, so the album it would discard is not lost.
  return Save();
}

bool FileCommands::New() {
  if (!AskToSave()) return false;
  currentPath_.clear();
  lock_ = {};
  session_.Replace(doc::Album{});
  return true;
}

bool FileCommands::Open() {
  if (!AskToSave()) return false;
  const std::optional<std::filesystem::path> chosen =
      dialogs_.AskOpenPath(folders_.StartFolder(FolderKind::kProjects, currentPath_));
  return chosen && Read(*chosen);
}

bool FileCommands::Open(const std::filesystem::path& path) { return AskToSave() && Read(path); }

bool FileCommands::Save() { return currentPath_.empty() ? SaveAs() : Write(currentPath_); }

bool FileCommands::SaveAs() {
  const std::optional<std::filesystem::path> chosen = AskSavePath();
  return chosen && Write(*chosen);
}

std::optional<std::filesystem::path> FileCommands::AskSavePath() {
  return dialogs_.AskSavePath(folders_.StartFolder(FolderKind::kProjects, currentPath_));
}

bool FileCommands::Write(const std::filesystem::path& path) {
  if (base::Status written = doc::WriteProject(session_.Album(), path); !written) {
    ShowOutcome(dialogs_, nullptr, {}, &written.GetError(), {});
    return false;
  }
  if (path != currentPath_) lock_ = ProjectLock::Take(path);
  // The path is current before the session tells its views, so the title names it.
  currentPath_ = path;
  session_.MarkSaved();
  Used(path);
  return true;
}

bool FileCommands::Read(const std::filesystem::path& path) {
  // This program's own lock says nothing about other programs.
  const bool reopening = path == currentPath_ && lock_.Held();
  ProjectLock lock = reopening ? ProjectLock{} : ProjectLock::Take(path);
  if (lock.OtherHolder() && !dialogs_.AskYesNo(OpenAnywayQuestion(path, *lock.OtherHolder()))) {
    return false;
  }
  doc::Album album;
  const base::StatusReport read = read_(album, path);
  if (!read.result) {
    const base::Error failure = ReadFailure(path, read.result.GetError());
    ShowOutcome(dialogs_, nullptr, {}, &failure, {});
    return false;
  }
  currentPath_ = path;
  if (!reopening) lock_ = std::move(lock);
  session_.Replace(std::move(album));
  Used(path);
  // Said once, over the list that shows the slides it names.
  ShowOutcome(dialogs_, nullptr, read, {.warningsSummary = kMissingPhotosMessage});
  return true;
}

base::Status FileCommands::Restore(const std::filesystem::path& recovery,
                                   const std::filesystem::path& project) {
  doc::Album album;
  const base::StatusReport read = read_(album, recovery);
  if (!read.result) return read.result.GetError();
  album.SetModified(true);
  currentPath_ = project;
  lock_ = project.empty() ? ProjectLock{} : ProjectLock::Take(project);
  session_.Replace(std::move(album));
  ShowOutcome(dialogs_, nullptr, read, {.warningsSummary = kMissingPhotosMessage});
  return base::Done{};
}

void FileCommands::Used(const std::filesystem::path& path) {
  folders_.Remember(FolderKind::kProjects, path);
  if (remember_) remember_(path);
}

}  // namespace lumiframe::app
