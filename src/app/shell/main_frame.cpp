// The main window: its parts, their placement, and the commands they carry.
#include "app/shell/main_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/add_photos.h"
#include "app/commands/locate_photo.h"
#include "app/commands/project_reading.h"
#include "app/list/x_list_view.h"
#include "app/pages/right_view.h"
#include "app/preview/preview_swf_view.h"
#include "app/recovery/recovery_offer.h"
#include "app/shell/about_dialog.h"
#include "app/shell/help.h"
#include "app/shell/icon_resources.h"
#include "app/shell/outcome_display.h"
#include "app/shell/pane_focus.h"
#include "app/shell/pending_typing.h"
#include "app/shell/window_dialogs.h"
#include "fonts/font_engine.h"

namespace lumiframe::app {
namespace {

// The list pane's divider stays within this band, and the preview and property rows keep at
// least this height.
constexpr int kMinListWidth = 164;
constexpr int kMaxListWidth = 356;
constexpr int kMinPaneHeight = 160;
constexpr int kListIconSize = 16;
constexpr int kToolbarIconSize = 24;

// The action belongs to parent. The text may carry a mnemonic and dots, as in "&Add Photos...",
// while the tip is plain, so BuildToolbar can use it as a button's label. An empty icon name
// leaves the action without one.
QAction* MakeAction(QObject* parent, const QString& text, const QString& icon, const QString& tip) {
  auto* action = new QAction(text, parent);
  if (!icon.isEmpty()) action->setIcon(QIcon(":/icons/" + icon + ".svg"));
  action->setStatusTip(tip);
  action->setToolTip(tip);
  return action;
}

// The families a caption can be drawn in; none when fontconfig cannot start.
std::vector<std::string> CaptionFaces() {
  // The engine lives only for this call; the names are returned as strings of their own.
  base::Result<fonts::FontEngine> engine = fonts::FontEngine::Create();
  return engine ? engine.Value().FamilyNames() : std::vector<std::string>{};
}

QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The available geometry leaves out what the desktop keeps for itself, such as a taskbar.
    screens << screen->availableGeometry();
  }
  return screens;
}

}  // namespace

// Given dialogs and the settings are only referred to, so they must outlive the frame; without
// dialogs the frame makes and owns its own. The steps of the body depend on each other: the menus,
// toolbars and list use the actions, BuildToolbar puts View before the last menu that BuildMenus
// added, and ApplyStoredPlacement sizes the splitters that BuildPanes made.
CMainFrame::CMainFrame(QSettings& settings, ProgramFiles files, Dialogs* dialogs,
                       bool ignoreStoredPlacement)
    : settings_(settings),
      programFiles_(std::move(files)),
      ownDialogs_(dialogs ? nullptr : std::make_unique<WindowDialogs>(this)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      preparer_(session_, pictures_, *statusBar()),
      folders_(settings),
      files_(session_, dialogs_, folders_, ReadingWithProgress(this, settings, pictures_)),
      recovery_(
          session_, [this] { return files_.CurrentPath(); }, UserRecoveryFolder(),
          [this](const std::string& reason) {
            statusBar()->showMessage(
                QString::fromStdString("Unsaved changes cannot be kept for recovery: " + reason));
          }),
      recent_(settings),
      movies_(this, settings, dialogs_, programFiles_, pictures_, *statusBar()) {
  // RunApplication has done this already, but a frame made without it needs the icons too.
  LoadIconResources();
  // When skipped, stored_ keeps its default values, and the placement below is built from those.
  if (!ignoreStoredPlacement) stored_ = LoadWindowSettings(settings_);
  setWindowIcon(QIcon(":/icons/lumiframe.svg"));
  setMinimumSize(kSmallestFrame);
  BuildActions();
  BuildMenus();
  BuildToolbar();
  BuildPanes();
  // The commands' states and the title follow the album, after the panes.
  connect(&session_, &AlbumSession::Changed, this, &CMainFrame::RefreshCommands);
  // Every command sees a value still being typed, as if its field had been left first.
  new PendingTyping(*this);
  // Qt reports an empty message when one is cleared or times out. Showing "Ready" reports again,
  // but with text, so the handler does not go round in a loop.
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
    if (message.isEmpty()) statusBar()->showMessage("Ready");
  });
  statusBar()->showMessage("Ready");
  ApplyStoredPlacement();
  // Connected after BuildMenus, as refreshing the list needs recentMenu_.
  files_.OnProjectUsed([this](const std::filesystem::path& path) {
    recent_.Add(QString::fromStdString(path.string()));
    RefreshRecentMenu();
  });
  // No change has been emitted yet, so the first states and the first title are set by hand.
  RefreshCommands();
}

CMainFrame::~CMainFrame() = default;

// Makes each command once, for the menus and toolbars to share, so enabling or renaming an action
// shows in all of them. The handlers use members such as list_ that BuildPanes makes later, which
// works because they read them only when a command runs.
void CMainFrame::BuildActions() {
  actions_.fileNew = MakeAction(this, "&New", "new", "New");
  actions_.fileNew->setShortcut(QKeySequence::New);
  connect(actions_.fileNew, &QAction::triggered, this, [this] { files_.New(); });
  actions_.open = MakeAction(this, "&Open...", "open", "Open");
  actions_.open->setShortcut(QKeySequence::Open);
  connect(actions_.open, &QAction::triggered, this, [this] { files_.Open(); });
  actions_.save = MakeAction(this, "&Save", "save", "Save");
  actions_.save->setShortcut(QKeySequence::Save);
  connect(actions_.save, &QAction::triggered, this, [this] { files_.Save(); });
  actions_.saveAs = MakeAction(this, "Save &As...", "", "Save As");
  // Spelt out: the standard key is missing on desktops without a theme of their own.
  actions_.saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(actions_.saveAs, &QAction::triggered, this, [this] { files_.SaveAs(); });
  actions_.publish = MakeAction(this, "&Publish...", "publish", "Publish");
  connect(actions_.publish, &QAction::triggered, this, [this] {
    movies_.Publish(Album(), files_.CurrentPath());
    // Watch starts disabled and is set here alone; RefreshCommands does not touch it.
    actions_.watch->setEnabled(movies_.CanWatch());
  });
  actions_.exportVideo = MakeAction(this, "Export &Video...", "", "Export the movie as a video");
  connect(actions_.exportVideo, &QAction::triggered, this,
          [this] { movies_.ExportVideo(Album(), files_.CurrentPath()); });
  actions_.watch = MakeAction(this, "&Watch in Browser", "", "Watch the published movie");
  actions_.watch->setEnabled(false);
  connect(actions_.watch, &QAction::triggered, this, [this] { movies_.WatchInBrowser(); });
  actions_.exit = MakeAction(this, "E&xit", "", "Exit");
  actions_.exit->setShortcut(QKeySequence::Quit);
  // Exit goes through close, and so through closeEvent with its question about saving.
  connect(actions_.exit, &QAction::triggered, this, &QWidget::close);

  actions_.undo = MakeAction(this, "&Undo", "undo", "Undo");
  actions_.undo->setShortcut(QKeySequence::Undo);
  connect(actions_.undo, &QAction::triggered, &session_, &AlbumSession::Undo);
  actions_.redo = MakeAction(this, "&Redo", "redo", "Redo");
  // Both common key pairs work; a menu shows the first.
  actions_.redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(actions_.redo, &QAction::triggered, &session_, &AlbumSession::Redo);
  actions_.addPhotos = MakeAction(this, "&Add Photos...", "add_photos", "Add Photos");
  connect(actions_.addPhotos, &QAction::triggered, this, [this] {
    // The album's settings are read at the moment of the command, and the edits come back through
    // Apply, so they pass through the session like those of the other commands.
    AddChosenPhotos(this, settings_, dialogs_, folders_, {Album().Settings(), pictures_},
                    [this](editing::Edit edit) { return Apply(std::move(edit)); });
  });
  actions_.remove = MakeAction(this, "&Remove", "remove", "Remove");
  // This and the three commands below send the list's viewport as it is when the command runs, not
  // as it was when the action was made.
  connect(actions_.remove, &QAction::triggered, this,
          [this] { Apply(editing::RemoveSelected{list_->Viewport()}); });
  actions_.moveUp = MakeAction(this, "Move &Up", "move_up", "Move Up");
  connect(actions_.moveUp, &QAction::triggered, this,
          [this] { Apply(editing::MoveSelectedUp{list_->Viewport()}); });
  actions_.moveDown = MakeAction(this, "Move &Down", "move_down", "Move Down");
  connect(actions_.moveDown, &QAction::triggered, this,
          [this] { Apply(editing::MoveSelectedDown{list_->Viewport()}); });
  actions_.shuffle = MakeAction(this, "&Shuffle", "shuffle", "Shuffle");
  connect(actions_.shuffle, &QAction::triggered, this,
          [this] { Apply(editing::ShuffleSlides{list_->Viewport()}); });

  actions_.helpTopics = MakeAction(this, "&Help Topics", "help", "Help Topics");
  actions_.helpTopics->setShortcut(QKeySequence::HelpContents);
  connect(actions_.helpTopics, &QAction::triggered, this,
          [this] { ShowHelpTopics(dialogs_, programFiles_); });
  actions_.about = MakeAction(this, "&About Lumiframe", "", "About Lumiframe");
  connect(actions_.about, &QAction::triggered, this, [this] {
    // The settings are loaded anew each time the box opens, and exec holds this handler until it
    // is closed.
    AboutDialog about(this, LoadAboutSettings(settings_));
    about.exec();
  });
}

// Help must be added last, because BuildToolbar finds it as the last entry and puts View in front
// of it.
void CMainFrame::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addActions({actions_.fileNew, actions_.open, actions_.save, actions_.saveAs});
  file->addSeparator();
  // Kept as a member, since RefreshRecentMenu refills it whenever the list of projects changes.
  recentMenu_ = file->addMenu("Recent Pro&jects");
  file->addSeparator();
  file->addActions({actions_.publish, actions_.exportVideo, actions_.watch});
  file->addSeparator();
  file->addAction(actions_.exit);
  RefreshRecentMenu();

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addActions({actions_.undo, actions_.redo});
  edit->addSeparator();
  edit->addActions({actions_.addPhotos, actions_.remove});
  edit->addSeparator();
  edit->addActions({actions_.moveUp, actions_.moveDown, actions_.shuffle});

  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction(actions_.helpTopics);
  help->addSeparator();
  help->addAction(actions_.about);
}

void CMainFrame::BuildToolbar() {
  QToolBar* toolbar = addToolBar("Toolbar");
  toolbar->setObjectName("mainToolbar");
  toolbar->setMovable(false);
  toolbar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
  toolbar->addActions({actions_.fileNew, actions_.open, actions_.save});
  toolbar->addSeparator();
  toolbar->addActions({actions_.addPhotos, actions_.publish});
  for (QAction* labelled : {actions_.addPhotos, actions_.publish}) {
    // widgetForAction gives a plain widget, so the cast makes sure it is a button before it is
    // styled.
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(labelled))) {
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      // The tip replaces the action's text, so the button reads "Add Photos" without the dots.
      button->setText(labelled->toolTip());
    }
  }
  toolbar->addSeparator();
  toolbar->addAction(actions_.helpTopics);

  // insertMenu returns the menu's action, and menu() leads back to the menu itself. With File,
  // Edit and Help present, the order becomes File, Edit, View, Help.
  QMenu* view =
      menuBar()->insertMenu(menuBar()->actions().back(), new QMenu("&View", this))->menu();
  // Qt's own toggle action follows the toolbar's visibility by itself; the status bar has none, so
  // its action is made and connected by hand below.
  QAction* showToolbar = toolbar->toggleViewAction();
  showToolbar->setText("&Toolbar");
  view->addAction(showToolbar);
  QAction* showStatusBar = view->addAction("&Status Bar");
  showStatusBar->setCheckable(true);
  showStatusBar->setChecked(true);
  connect(showStatusBar, &QAction::toggled, statusBar(), &QWidget::setVisible);
}

// Builds the list on the left and, on the right, the preview above the property pages, with a
// splitter for each division. The list and the pages get the session itself, the preview only its
// editor.
void CMainFrame::BuildPanes() {
  auto* left = new QWidget;
  left->setObjectName("CLeftFrame");
  // The limits sit on the pane, so they hold for dragging the divider and for a stored width
  // alike: a stored 400 comes out as no more than 356.
  left->setMinimumWidth(kMinListWidth);
  left->setMaximumWidth(kMaxListWidth);
  list_ = new XListView(session_);
  // Dropped photos come with the position to insert them at, unlike those of the Add Photos
  // command, but their edits end in the same Apply.
  connect(list_, &XListView::PhotosDropped, this,
          [this](const std::vector<std::filesystem::path>& photos, int position) {
            AddPhotosAt(this, settings_, dialogs_, {Album().Settings(), pictures_}, photos,
                        position, [this](editing::Edit edit) { return Apply(std::move(edit)); });
          });
  connect(list_, &XListView::ProjectDropped, this,
          [this](const std::filesystem::path& project) { files_.Open(project); });
  connect(list_, &XListView::LocatePhotoRequested, this, [this](int index) {
    LocatePhoto(this, settings_, dialogs_, Album(), index,
                [this](editing::Edit edit) { return Apply(std::move(edit)); });
  });
  // Triggering the action, rather than repeating its work, keeps the list's request and the menu
  // command the same.
  connect(list_, &XListView::AddPhotosRequested, actions_.addPhotos, &QAction::trigger);
  auto* listToolbar = new QToolBar;
  listToolbar->setIconSize(QSize(kListIconSize, kListIconSize));
  listToolbar->addActions(
      {actions_.addPhotos, actions_.remove, actions_.moveUp, actions_.moveDown, actions_.shuffle});
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);
  leftLayout->addWidget(list_, 1);
  leftLayout->addWidget(listToolbar);

  preview_ = new CPreviewSWFView(session_.Editor(), settings_, programFiles_, pictures_);
  preview_->setMinimumHeight(kMinPaneHeight);
  preview_->setFocusPolicy(Qt::StrongFocus);
  // A preview reports its outcome by signal, and the message is shown here.
  connect(preview_, &CPreviewSWFView::PreviewReported, this,
          [this](const base::StatusReport& report) {
            ShowOutcome(dialogs_, statusBar(), report,
                        {.failed = "Could not preview: ", .done = "Previewed"});
          });
  QWidget* preview = preview_;
  rightView_ = new CRightView(PageContext{session_, dialogs_, settings_}, CaptionFaces());
  rightView_->setMinimumHeight(kMinPaneHeight);
  QWidget* properties = rightView_;
  rightSplitter_ = new QSplitter(Qt::Vertical);
  rightSplitter_->setObjectName("CRightSplitter");
  rightSplitter_->addWidget(preview);
  rightSplitter_->addWidget(properties);
  // Neither row can be dragged shut, so the preview and the properties stay in view.
  rightSplitter_->setChildrenCollapsible(false);
  // As the window grows or shrinks, the property row takes the change and the preview keeps its
  // height; without this the rows share it, and the stored height comes back smaller.
  rightSplitter_->setStretchFactor(1, 1);

  mainSplitter_ = new QSplitter(Qt::Horizontal);
  mainSplitter_->setObjectName("CLeftSplitter");
  mainSplitter_->addWidget(left);
  mainSplitter_->addWidget(rightSplitter_);
  mainSplitter_->setChildrenCollapsible(false);
  // The right side takes the change in width, so the list keeps the width the user gave it.
  mainSplitter_->setStretchFactor(1, 1);
  setCentralWidget(mainSplitter_);

  // F6 and Shift+F6 go round the panes.
  CyclePanesWithF6(this, {list_, preview, properties});
}

// Sets the frame and both dividers from stored_, for a window not yet shown; ShowAsStored then
// decides whether it appears maximized.
void CMainFrame::ApplyStoredPlacement() {
  // StartFrame is given the screens present now, which may differ from those at the last run.
  normalFrame_ = StartFrame(stored_, AvailableScreens());
  setGeometry(normalFrame_);
  // With a window 1000 wide and a stored list width of 200, the panes are asked for 200 and 800.
  // The lower limit of 1 keeps the second size positive when the stored one is as large as the
  // window.
  mainSplitter_->setSizes({stored_.leftFrame, std::max(1, width() - stored_.leftFrame)});
  rightSplitter_->setSizes({stored_.previewHeight, std::max(1, height() - stored_.previewHeight)});
}

void CMainFrame::ShowAsStored() {
  // The normal geometry was set beforehand, so leaving the maximized state has a frame to return
  // to.
  if (stored_.isMax) {
    showMaximized();
  } else {
    show();
  }
}

// The frame comes from normalFrame_, not from geometry(), so a maximized window still reports the
// place it had before. value(0) gives 0 should a splitter have no panes.
WindowPlacement CMainFrame::Placement() const {
  return {normalFrame_, isMaximized(), isMinimized(), mainSplitter_->sizes().value(0),
          rightSplitter_->sizes().value(0)};
}

// The panes hear of the change through the session's Changed; the caller learns only whether the
// edit was taken.
bool CMainFrame::Apply(editing::Edit edit) { return session_.Apply(std::move(edit)).Ok(); }

// Runs on each Changed, after edits, undo, redo, saving and replacement alike, and takes the
// states afresh from the editor instead of working them out from the change.
void CMainFrame::RefreshCommands() {
  const editing::Editor& editor = session_.Editor();
  const editing::CommandStates states = editor.Commands();
  actions_.remove->setEnabled(states.remove);
  actions_.moveUp->setEnabled(states.moveUp);
  actions_.moveDown->setEnabled(states.moveDown);
  actions_.shuffle->setEnabled(states.shuffle);
  actions_.undo->setEnabled(states.undo);
  actions_.redo->setEnabled(states.redo);
  // The editor is asked for a label only when there is something to undo; otherwise the plain text
  // comes back. The same goes for redo.
  actions_.undo->setText(states.undo ? QString::fromStdString(editor.UndoLabel()) : "&Undo");
  actions_.redo->setText(states.redo ? QString::fromStdString(editor.RedoLabel()) : "&Redo");
  // The title's modified mark changes at the same moments as the commands' states.
  RefreshTitle();
}

void CMainFrame::RefreshTitle() {
  const std::filesystem::path& project = files_.CurrentPath();
  const QString name =
      project.empty() ? QString("Untitled") : QString::fromStdString(project.filename().string());
  setWindowFilePath(QString::fromStdString(project.string()));
  // Qt puts the modified mark where "[*]" stands, so a changed holiday.lmf reads "holiday.lmf* -
  // Lumiframe". The title needs the placeholder before setWindowModified is called.
  setWindowTitle(name + "[*] - Lumiframe");
  setWindowModified(Album().Modified());
}

void CMainFrame::RefreshRecentMenu() {
  // Clearing also deletes the old entries, which belong to the menu.
  recentMenu_->clear();
  const QStringList paths = recent_.Paths();
  for (int i = 0; i < paths.size(); ++i) {
    const QString& path = paths[i];
    // The number is the entry's mnemonic, counted from 1. The path goes in last, so a percent sign
    // in it is not taken for a place to fill.
    QAction* item = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(path));
    // The handler holds a copy of the path, because the list it came from ends with this function.
    connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  recentMenu_->setEnabled(!paths.isEmpty());
}

// A project that is gone is taken off the list and the menu before the user is told, so the entry
// cannot be chosen again.
void CMainFrame::OpenRecent(const QString& path) {
  const std::filesystem::path project(path.toStdString());
  std::error_code error;
  // The error code keeps a failed lookup from throwing; a path that cannot be examined is treated
  // as gone, and so is one that names a folder.
  if (!std::filesystem::is_regular_file(project, error)) {
    recent_.Remove(path);
    RefreshRecentMenu();
    dialogs_.ShowError("The project " + project.string() + " is no longer there.");
    return;
  }
  files_.Open(project);
}

// AskToSave returning false keeps the window open with nothing stored; the placement is saved only
// once closing is certain.
void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!files_.AskToSave()) {
    event->ignore();
    return;
  }
  SaveWindowSettings(settings_, Placement());
  event->accept();
}

void CMainFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only the step out of the normal state counts. From normal to maximized this is true; from
    // maximized to minimized it is false, and nothing is saved.
    const bool wasNormal = !(change->oldState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    const bool leavesNormal = windowState() & (Qt::WindowMaximized | Qt::WindowMinimized);
    // As the window leaves its normal state, its normal placement is saved.
    if (wasNormal && leavesNormal) {
      WindowPlacement normal = Placement();
      // The window already has its new state when this event arrives, so Placement would report it
      // as maximized or minimized.
      normal.maximized = normal.minimized = false;
      SaveWindowSettings(settings_, normal);
    }
  }
  QMainWindow::changeEvent(event);
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (offerRecovery_ || !pendingOpenPath_.empty()) {
    // Put off until the event loop runs again, so that the questions and the opening come after
    // the window has been shown, not in the middle of showing it.
    QTimer::singleShot(0, this, &CMainFrame::OpenWhenShown);
  }
}

// May be queued again by a later show, so both requests are cleared as they are read and a second
// run does nothing. Recovery goes first, because its result decides whether the named project is
// still to be opened.
void CMainFrame::OpenWhenShown() {
  const std::optional<std::filesystem::path> recoveryFolder = UserRecoveryFolder();
  // The exchange stands first in the condition, so the request is cleared even when there is no
  // recovery folder.
  if (std::exchange(offerRecovery_, false) && recoveryFolder) {
    OfferRecovery(*recoveryFolder, dialogs_, files_, recovery_);
  }
  const std::filesystem::path project = std::exchange(pendingOpenPath_, {});
  // The changes just restored to this very project are what the user came back for.
  const bool restoredHere = Album().Modified() && files_.CurrentPath() == project;
  // If recovery brought back unsaved changes to holiday.lmf and the command line names the same
  // path, opening it would replace them with the file on disk. Another project is opened as usual.
  if (!project.empty() && !restoredHere) files_.Open(project);
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // Recorded only in the normal state; otherwise the maximized geometry would overwrite the frame
  // to return to.
  if (windowState() == Qt::WindowNoState) normalFrame_ = geometry();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The same rule as for moving, as a resize can change the frame without a move.
  if (windowState() == Qt::WindowNoState) normalFrame_ = geometry();
}

}  // namespace lumiframe::app
