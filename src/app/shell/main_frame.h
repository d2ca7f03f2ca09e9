// CMainFrame: the program's window: menus, toolbar, status bar, the panes, and the commands.
#pragma once

#include <QMainWindow>
#include <QSettings>
#include <filesystem>
#include <memory>

#include "app/commands/file_commands.h"
#include "app/commands/movie_commands.h"
#include "app/commands/picture_preparer.h"
#include "app/recovery/recovery_keeper.h"
#include "app/settings/dialog_folders.h"
#include "app/settings/recent_projects.h"
#include "app/settings/window_settings.h"
#include "app/shell/album_session.h"
#include "app/shell/dialogs.h"
#include "app/shell/program_files.h"
#include "editing/editor.h"
#include "publish/photos/prepared_picture_cache.h"

class QAction;
class QMenu;
class QSplitter;

namespace lumiframe::app {

class CPreviewSWFView;
class CRightView;
class XListView;

// The menus' and toolbars' actions, by command.
struct FrameActions {
  QAction* fileNew = nullptr;
  QAction* open = nullptr;
  QAction* save = nullptr;
  QAction* saveAs = nullptr;
  QAction* publish = nullptr;
  QAction* exportVideo = nullptr;
  QAction* watch = nullptr;  // the last published page, served to the browser
  QAction* exit = nullptr;
  QAction* undo = nullptr;
  QAction* redo = nullptr;
  QAction* addPhotos = nullptr;
  QAction* remove = nullptr;
  QAction* moveUp = nullptr;
  QAction* moveDown = nullptr;
  QAction* shuffle = nullptr;
  QAction* helpTopics = nullptr;
  QAction* about = nullptr;
};

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // dialogs: nothing for the real ones; tests pass a script. Holding Shift at start-up passes
  // ignoreStoredPlacement, so the window starts with the default placement and pane sizes.
  CMainFrame(QSettings& settings, ProgramFiles files, Dialogs* dialogs = nullptr,
             bool ignoreStoredPlacement = false);
  ~CMainFrame() override;

  const doc::Album& Album() const { return session_.Album(); }
  const FrameActions& Actions() const { return actions_; }
  const FileCommands& Files() const { return files_; }
  CRightView& RightView() const { return *rightView_; }
  CPreviewSWFView& Preview() const { return *preview_; }
  // The pictures prepared this session, for previews, publishing and video export.
  const publish::PreparedPictureCache& Pictures() const { return pictures_; }
  // Opens the project once the window is first shown (the command line's project).
  void SetPendingOpenPath(std::filesystem::path path) { pendingOpenPath_ = std::move(path); }
  // Offers the unsaved changes of programs that are gone once the window is first shown, before
  // the command line's project opens.
  void OfferRecoveryWhenShown() { offerRecovery_ = true; }
  const RecoveryKeeper& Recovery() const { return recovery_; }
  // Applies an edit through the session, which shows it everywhere; false when it was refused.
  bool Apply(editing::Edit edit);
  // Shows the window as it was stored: maximized or normal.
  void ShowAsStored();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildToolbar();
  void BuildPanes();
  void ApplyStoredPlacement();
  WindowPlacement Placement() const;
  void RefreshCommands();
  void RefreshRecentMenu();
  // "demo.lmf* - Lumiframe": the file Save writes to, and whether it holds every change.
  void RefreshTitle();
  void OpenRecent(const QString& path);
  void OpenWhenShown();

  QSettings& settings_;
  ProgramFiles programFiles_;
  std::unique_ptr<Dialogs> ownDialogs_;
  Dialogs& dialogs_;
  AlbumSession session_;
  // Photos prepared for one preview or publish serve the next ones while their files are unchanged,
  // in this run and, through the user's cache folder, the next.
  publish::PreparedPictureCache pictures_{
      publish::PreparedPictureCache::kDefaultByteLimit, {}, publish::UserPictureDiskCache()};
  PicturePreparer preparer_;  // fills pictures_ ahead of the next preview or publish
  DialogFolders folders_;
  FileCommands files_;
  RecoveryKeeper recovery_;
  RecentProjects recent_;
  WindowSettings stored_;
  QRect normalFrame_;
  std::filesystem::path pendingOpenPath_;
  bool offerRecovery_ = false;
  MovieCommands movies_;
  FrameActions actions_;
  QMenu* recentMenu_ = nullptr;
  QSplitter* mainSplitter_ = nullptr;
  QSplitter* rightSplitter_ = nullptr;
  XListView* list_ = nullptr;
  CRightView* rightView_ = nullptr;
  CPreviewSWFView* preview_ = nullptr;
};

}  // namespace lumiframe::app
