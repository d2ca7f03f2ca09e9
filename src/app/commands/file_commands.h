// FileCommands: New, Open, Save, Save As and the question to save changes first.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/project_lock.h"
#include "app/settings/dialog_folders.h"
#include "app/shell/album_session.h"
#include "base/report.h"
#include "doc/project_file.h"

namespace lumiframe::app {

inline constexpr char kSaveQuestion[] = "Do you want to save the current project?";

// What the file commands ask of the user: the window answers with dialogs, tests with a script.
class FileDialogs {
 public:
  enum class Answer { kYes, kNo, kCancel };

  virtual ~FileDialogs() = default;
  virtual Answer AskToSaveChanges() = 0;  // kSaveQuestion with Yes, No and Cancel
  // The dialogs open in folder (their own choice when it is empty).
  virtual std::optional<std::filesystem::path> AskSavePath(const std::filesystem::path& folder) = 0;
  virtual std::optional<std::filesystem::path> AskOpenPath(const std::filesystem::path& folder) = 0;
  virtual void ShowError(const std::string& message) = 0;
  // A question answered Yes (true) or No.
  virtual bool AskYesNo(const std::string& question) = 0;
  // One message: the summary, then each warning on a line of its own.
  virtual void ShowWarnings(const std::string& summary,
                            const std::vector<std::string>& warnings) = 0;
};

// Reads a project into a new album (with progress, in the window), as doc::ReadProject does.
using ProjectReader =
    std::function<base::StatusReport(doc::Album& album, const std::filesystem::path& path)>;

// Each command returns whether it went through, having told the user why not. The album lives in
// the session; the commands replace it (New, Open) or save it and tell the session it is saved.
// Open names the slides whose photos are missing once the album is shown. The current project
// is locked against other programs; Open asks before opening one that another program has open. The
// project dialogs open in the current project's folder, or the one a project was last opened from
// or saved to.
class FileCommands {
 public:
  FileCommands(AlbumSession& session, FileDialogs& dialogs, DialogFolders& folders,
               ProjectReader read);

  bool New();
  bool Open();
  // Opens this project (the command line, the recent list), asking to save changes first.
  bool Open(const std::filesystem::path& path);
  bool Save();
  // Writes to a new path, which becomes current: Save then writes there, never to the old file.
  bool SaveAs();
  // Brings back unsaved changes from a recovery file: the album, modified, with project (empty for
  // an untitled album) as the file Save writes to. Names the slides whose photos are missing, as
  // Open does; a file that cannot be read changes nothing and says why.
  base::Status Restore(const std::filesystem::path& recovery, const std::filesystem::path& project);
  // Whether New, Open or closing may go on: an empty or unmodified album needs no question; Yes
  // saves and goes on only when the save succeeded.
  bool AskToSave();

  const std::filesystem::path& CurrentPath() const { return currentPath_; }
  // Told of each project successfully opened or saved, for the recent-projects list.
  void OnProjectUsed(std::function<void(const std::filesystem::path&)> remember) {
    remember_ = std::move(remember);
  }

 private:
  std::optional<std::filesystem::path> AskSavePath();
  bool Write(const std::filesystem::path& path);
  bool Read(const std::filesystem::path& path);
  void Used(const std::filesystem::path& path);

  AlbumSession& session_;
  FileDialogs& dialogs_;
  DialogFolders& folders_;
  ProjectReader read_;
  std::filesystem::path currentPath_;
  ProjectLock lock_;
  std::function<void(const std::filesystem::path&)> remember_;
};

}  // namespace lumiframe::app
