// The file commands' rules: when to ask, where to write, what the current path becomes.
#include "app/file_commands.h"

#include <utility>

namespace lumiframe::app {

// Runs the New, Open, Save and Save As commands on the editor's album, each returning whether it
// went through. New and both forms of Open pass through AskToSave first, and a false from it ends
// the command before anything is replaced. Read and Write do the file work, show their own errors
// and call Used only after success. They share currentPath_: while it is empty the album has no
// file, so Save turns into SaveAs.
FileCommands::FileCommands(editing::Editor& editor, FileDialogs& dialogs, DialogFolders& folders,
                           ProjectReader read)
    : editor_(editor), dialogs_(dialogs), folders_(folders), read_(std::move(read)) {}

bool FileCommands::AskToSave() {
  const doc::Album& album = editor_.GetAlbum();
  // An album without slides counts as nothing to lose, even when it is marked modified, so no
  // question is asked.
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
  Replace(doc::Album{});
  currentPath_.clear();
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
  if (!chosen || !Write(*chosen)) return false;
  // Set only after the write succeeded, so a cancelled dialog or a failed write leaves later saves
  // going to the old file.
  currentPath_ = *chosen;
  return true;
}

std::optional<std::filesystem::path> FileCommands::AskSavePath() {
  return dialogs_.AskSavePath(folders_.StartFolder(FolderKind::kProjects, currentPath_));
}

bool FileCommands::Write(const std::filesystem::path& path) {
  if (base::Status written = doc::WriteProject(editor_.GetAlbum(), path); !written) {
    dialogs_.ShowError(written.GetError().message);
    return false;
  }
  editor_.MarkSaved();
  Used(path);
  return true;
}

bool FileCommands::Read(const std::filesystem::path& path) {
  // Filled as a local, so a failed read leaves the editor's album and currentPath_ as they were.
  doc::Album album;
  switch (read_(album, path)) {
    case doc::ProjectReadOutcome::kInvalid:
      dialogs_.ShowError(doc::kInvalidProjectMessage);
      return false;
    case doc::ProjectReadOutcome::kUnreadable:
      dialogs_.ShowError("Could not read the project file " + path.string() + ".");
      return false;
    case doc::ProjectReadOutcome::kLoaded:
      break;
  }
  Replace(std::move(album));
  currentPath_ = path;
  Used(path);
  return true;
}

void FileCommands::Used(const std::filesystem::path& path) {
  folders_.Remember(FolderKind::kProjects, path);
  if (remember_) remember_(path);
}

void FileCommands::Replace(doc::Album album) {
  // Runs while the old album is still in the editor, because the next line takes it away.
  if (letGo_) letGo_();
  editor_.Replace(std::move(album));
}

}  // namespace lumiframe::app
