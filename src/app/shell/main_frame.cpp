// The main window: its parts, their placement, and the commands they carry.
#include "app/shell/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <functional>
#include <optional>
#include <utility>

#include "app/commands/invalid_photos.h"
#include "app/commands/locate_photo.h"
#include "app/commands/run_with_progress.h"
#include "app/list/x_list_view.h"
#include "app/pages/right_view.h"
#include "app/preview/player_check.h"
#include "app/preview/preview_swf_view.h"
#include "app/shell/about_dialog.h"
#include "app/shell/collected_warnings.h"
#include "app/shell/help.h"
#include "app/shell/icon_resources.h"
#include "app/shell/pending_typing.h"
#include "app/shell/window_dialogs.h"
#include "base/temporary_directory.h"
#include "fonts/font_engine.h"
#include "publish/photos/load_photos.h"
#include "publish/photos/slide_picture.h"
#include "publish/publish_movie.h"
#include "publish/video/export_video.h"

namespace lumiframe::app {
namespace {

// The list pane's divider stays within this band, and the preview and property rows keep at
// least this height.
constexpr int kMinListWidth = 164;
constexpr int kMaxListWidth = 356;
constexpr int kMinPaneHeight = 160;
constexpr int kListIconSize = 16;
constexpr int kToolbarIconSize = 24;
constexpr int kStatusTimeout = 10000;

QAction* MakeAction(QObject* parent, const QString& text, const QString& icon, const QString& tip) {
  auto* action = new QAction(text, parent);
  if (!icon.isEmpty()) action->setIcon(QIcon(":/icons/" + icon + ".svg"));
  action->setStatusTip(tip);
  action->setToolTip(tip);
  return action;
}

// The families a caption can be drawn in; none when fontconfig cannot start.
std::vector<std::string> CaptionFaces() {
  base::Result<fonts::FontEngine> engine = fonts::FontEngine::Create();
  return engine ? engine.Value().FamilyNames() : std::vector<std::string>{};
}

// The position in panes of the one that holds widget (the pane itself or a control inside it);
// -1 for none.
int PaneHolding(const QList<QWidget*>& panes, const QWidget* widget) {
  for (int i = 0; i < panes.size(); ++i) {
    if (widget && (panes[i] == widget || panes[i]->isAncestorOf(widget))) return i;
  }
  return -1;
}

// Gives the pane the focus, or, when it takes none itself, its first shown control that does.
void FocusPane(QWidget* pane) {
  QWidget* target = pane;
  for (QWidget* next = pane->nextInFocusChain(); pane->focusPolicy() == Qt::NoFocus && next != pane;
       next = next->nextInFocusChain()) {
    if (pane->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
        (next->focusPolicy() & Qt::TabFocus)) {
      target = next;
      break;
    }
  }
  target->setFocus(Qt::ShortcutFocusReason);
}

QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    screens << screen->availableGeometry();
  }
  return screens;
}

// Runs make behind the progress window with a temporary folder of its own. A failure other than
// the user's cancel is shown as "Could not <doing> <target>: <reason>"; either gives nothing.
template <typename T>
std::optional<T> RunToFile(
    QWidget* parent, QSettings& settings, Dialogs& dialogs, const std::string& doing,
    const std::filesystem::path& target,
    const std::function<base::Result<T>(base::Progress&, base::TemporaryDirectory&)>& make) {
  const std::string failure = "Could not " + doing + " " + target.string() + ": ";
  base::Result<base::TemporaryDirectory> folder = base::TemporaryDirectory::Create();
  if (!folder) {
    dialogs.ShowError(failure + folder.GetError().message);
    return std::nullopt;
  }
  std::optional<base::Result<T>> made;
  RunWithProgress(parent, settings, QString(),
                  [&](base::Progress& progress) { made = make(progress, folder.Value()); });
  if (made && *made) return std::move(*made).Value();
  if (made && made->GetError().kind == base::ErrorKind::kCancelled) return std::nullopt;
  dialogs.ShowError(failure + (made ? made->GetError().message : "the work did not finish"));
  return std::nullopt;
}

}  // namespace

CMainFrame::CMainFrame(QSettings& settings, ProgramFiles files, Dialogs* dialogs,
                       bool ignoreStoredPlacement)
    : settings_(settings),
      programFiles_(std::move(files)),
      ownDialogs_(dialogs ? nullptr : std::make_unique<WindowDialogs>(this)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      folders_(settings),
      files_(session_, dialogs_, folders_,
             [this](doc::Album& album, const std::filesystem::path& path) {
               doc::ProjectRead read;
               RunWithProgress(this, settings_, QString(), [&](base::Progress& progress) {
                 read = doc::ReadProject(album, path, progress, publish::LoadSlidePicture);
               });
               missingAtOpen_ = std::move(read.missingPhotos);
               return read.outcome;
             }),
      recent_(settings) {
  LoadIconResources();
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
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
    if (message.isEmpty()) statusBar()->showMessage("Ready");
  });
  statusBar()->showMessage("Ready");
  ApplyStoredPlacement();
  files_.OnProjectUsed([this](const std::filesystem::path& path) {
    recent_.Add(QString::fromStdString(path.string()));
    RefreshRecentMenu();
  });
  RefreshCommands();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildActions() {
  actions_.fileNew = MakeAction(this, "&New", "new", "New");
  actions_.fileNew->setShortcut(QKeySequence::New);
  connect(actions_.fileNew, &QAction::triggered, this, [this] { files_.New(); });
  actions_.open = MakeAction(this, "&Open...", "open", "Open");
  actions_.open->setShortcut(QKeySequence::Open);
  connect(actions_.open, &QAction::triggered, this, [this] {
    if (files_.Open()) TellMissingPhotos();
  });
  actions_.save = MakeAction(this, "&Save", "save", "Save");
  actions_.save->setShortcut(QKeySequence::Save);
  connect(actions_.save, &QAction::triggered, this, [this] { files_.Save(); });
  actions_.saveAs = MakeAction(this, "Save &As...", "", "Save As");
  // Spelt out: the standard key is missing on desktops without a theme of their own.
  actions_.saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(actions_.saveAs, &QAction::triggered, this, [this] { files_.SaveAs(); });
  actions_.publish = MakeAction(this, "&Publish...", "publish", "Publish");
  connect(actions_.publish, &QAction::triggered, this, &CMainFrame::Publish);
  actions_.exportVideo = MakeAction(this, "Export &Video...", "", "Export the movie as a video");
  connect(actions_.exportVideo, &QAction::triggered, this, &CMainFrame::ExportVideo);
  actions_.watch = MakeAction(this, "&Watch in Browser", "", "Watch the published movie");
  actions_.watch->setEnabled(false);
  connect(actions_.watch, &QAction::triggered, this, &CMainFrame::WatchInBrowser);
  actions_.exit = MakeAction(this, "E&xit", "", "Exit");
  actions_.exit->setShortcut(QKeySequence::Quit);
  connect(actions_.exit, &QAction::triggered, this, &QWidget::close);

  actions_.undo = MakeAction(this, "&Undo", "undo", "Undo");
  actions_.undo->setShortcut(QKeySequence::Undo);
  connect(actions_.undo, &QAction::triggered, &session_, &AlbumSession::Undo);
  actions_.redo = MakeAction(this, "&Redo", "redo", "Redo");
  actions_.redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(actions_.redo, &QAction::triggered, &session_, &AlbumSession::Redo);
  actions_.addPhotos = MakeAction(this, "&Add Photos...", "add_photos", "Add Photos");
  connect(actions_.addPhotos, &QAction::triggered, this, &CMainFrame::AddPhotos);
  actions_.remove = MakeAction(this, "&Remove", "remove", "Remove");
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
    AboutDialog about(this, LoadAboutSettings(settings_));
    about.exec();
  });
}

void CMainFrame::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addActions({actions_.fileNew, actions_.open, actions_.save, actions_.saveAs});
  file->addSeparator();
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
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(labelled))) {
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      button->setText(labelled->toolTip());
    }
  }
  toolbar->addSeparator();
  toolbar->addAction(actions_.helpTopics);

  QMenu* view =
      menuBar()->insertMenu(menuBar()->actions().back(), new QMenu("&View", this))->menu();
  QAction* showToolbar = toolbar->toggleViewAction();
  showToolbar->setText("&Toolbar");
  view->addAction(showToolbar);
  QAction* showStatusBar = view->addAction("&Status Bar");
  showStatusBar->setCheckable(true);
  showStatusBar->setChecked(true);
  connect(showStatusBar, &QAction::toggled, statusBar(), &QWidget::setVisible);
}

void CMainFrame::BuildPanes() {
  auto* left = new QWidget;
  left->setObjectName("CLeftFrame");
  left->setMinimumWidth(kMinListWidth);
  left->setMaximumWidth(kMaxListWidth);
  list_ = new XListView(session_);
  connect(list_, &XListView::PhotosDropped, this,
          [this](const std::vector<std::filesystem::path>& photos, int position) {
            AddPhotosAt(photos, position);
          });
  connect(list_, &XListView::ProjectDropped, this, [this](const std::filesystem::path& project) {
    if (files_.Open(project)) TellMissingPhotos();
  });
  connect(list_, &XListView::LocatePhotoRequested, this, [this](int index) {
    LocatePhoto(this, settings_, dialogs_, Album(), index,
                [this](editing::Edit edit) { return Apply(std::move(edit)); });
  });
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
  connect(preview_, &CPreviewSWFView::PreviewWarned, this,
          [this](const std::vector<std::string>& warnings) { ReportDone("Previewed", warnings); });
  connect(preview_, &CPreviewSWFView::PreviewFailed, this, [this](const std::string& reason) {
    dialogs_.ShowError("Could not preview: " + reason);
  });
  QWidget* preview = preview_;
  rightView_ = new CRightView(PageContext{session_, dialogs_, settings_}, CaptionFaces());
  rightView_->setMinimumHeight(kMinPaneHeight);
  QWidget* properties = rightView_;
  rightSplitter_ = new QSplitter(Qt::Vertical);
  rightSplitter_->setObjectName("CRightSplitter");
  rightSplitter_->addWidget(preview);
  rightSplitter_->addWidget(properties);
  rightSplitter_->setChildrenCollapsible(false);
  // As the window grows or shrinks, the property row takes the change and the preview keeps its
  // height; without this the rows share it, and the stored height comes back smaller.
  rightSplitter_->setStretchFactor(1, 1);

  mainSplitter_ = new QSplitter(Qt::Horizontal);
  mainSplitter_->setObjectName("CLeftSplitter");
  mainSplitter_->addWidget(left);
  mainSplitter_->addWidget(rightSplitter_);
  mainSplitter_->setChildrenCollapsible(false);
  mainSplitter_->setStretchFactor(1, 1);
  setCentralWidget(mainSplitter_);

  // F6 and Shift+F6 go round the panes, from the pane that holds the focus; from outside them, to
  // the first or the last.
  const QList<QWidget*> panes{list_, preview, properties};
  auto cycle = [panes](int step) {
    const int count = static_cast<int>(panes.size());
    const int at = PaneHolding(panes, QApplication::focusWidget());
    FocusPane(panes[at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count]);
  };
  connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
          [cycle] { cycle(1); });
  connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this), &QShortcut::activated, this,
          [cycle] { cycle(-1); });
}

void CMainFrame::ApplyStoredPlacement() {
  normalFrame_ = StartFrame(stored_, AvailableScreens());
  setGeometry(normalFrame_);
  mainSplitter_->setSizes({stored_.leftFrame, std::max(1, width() - stored_.leftFrame)});
  rightSplitter_->setSizes({stored_.previewHeight, std::max(1, height() - stored_.previewHeight)});
}

void CMainFrame::ShowAsStored() {
  if (stored_.isMax) {
    showMaximized();
  } else {
    show();
  }
}

WindowPlacement CMainFrame::Placement() const {
  return {normalFrame_, isMaximized(), isMinimized(), mainSplitter_->sizes().value(0),
          rightSplitter_->sizes().value(0)};
}

bool CMainFrame::Apply(editing::Edit edit) { return session_.Apply(std::move(edit)).Ok(); }

// Said once after opening, over the list that shows the slides it names.
void CMainFrame::TellMissingPhotos() {
  if (!missingAtOpen_.empty()) {
    dialogs_.ShowWarnings(kMissingPhotosMessage, MissingPhotoLines(missingAtOpen_));
    missingAtOpen_.clear();
  }
}

void CMainFrame::RefreshCommands() {
  const editing::Editor& editor = session_.Editor();
  const editing::CommandStates states = editor.Commands();
  actions_.remove->setEnabled(states.remove);
  actions_.moveUp->setEnabled(states.moveUp);
  actions_.moveDown->setEnabled(states.moveDown);
  actions_.shuffle->setEnabled(states.shuffle);
  actions_.undo->setEnabled(states.undo);
  actions_.redo->setEnabled(states.redo);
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
  setWindowTitle(name + "[*] - Lumiframe");
  setWindowModified(Album().Modified());
}

void CMainFrame::RefreshRecentMenu() {
  recentMenu_->clear();
  const QStringList paths = recent_.Paths();
  for (int i = 0; i < paths.size(); ++i) {
    const QString& path = paths[i];
    QAction* item = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(path));
    connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  recentMenu_->setEnabled(!paths.isEmpty());
}

void CMainFrame::OpenRecent(const QString& path) {
  const std::filesystem::path project(path.toStdString());
  std::error_code error;
  if (!std::filesystem::is_regular_file(project, error)) {
    recent_.Remove(path);
    RefreshRecentMenu();
    dialogs_.ShowError("The project " + project.string() + " is no longer there.");
    return;
  }
  if (files_.Open(project)) TellMissingPhotos();
}

void CMainFrame::AddPhotos() {
  const std::vector<std::filesystem::path> photos =
      dialogs_.AskPhotos(folders_.StartFolder(FolderKind::kPhotos));
  if (photos.empty()) return;
  folders_.Remember(FolderKind::kPhotos, photos.front());
  AddPhotosAt(photos, std::nullopt);
}

void CMainFrame::AddPhotosAt(const std::vector<std::filesystem::path>& photos,
                             std::optional<int> position) {
  publish::LoadedPhotos loaded;
  RunWithProgress(this, settings_, QString(), [&](base::Progress& progress) {
    loaded = publish::LoadPhotos(photos, progress);
  });
  if (!loaded.slides.empty()) Apply(editing::AddSlides{std::move(loaded.slides), position});
  for (const std::string& message : InvalidPhotoMessages(loaded.skipped)) {
    dialogs_.ShowError(message);
  }
}

bool CMainFrame::HasSlidesToShow() {
  if (Album().SlideCount() > 0) return true;
  dialogs_.ShowInformation(publish::kNoSlidesMessage);
  return false;
}

std::filesystem::path CMainFrame::SuggestedName(const char* extension) const {
  std::filesystem::path project = files_.CurrentPath();
  return project.empty() ? std::filesystem::path("movie").replace_extension(extension)
                         : project.replace_extension(extension);
}

void CMainFrame::Publish() {
  if (!HasSlidesToShow()) return;
  const std::optional<std::filesystem::path> movie = dialogs_.AskMoviePath(SuggestedName(".swf"));
  if (!movie) return;
  publish::PublishOptions options;
  if (PlayerIsWhole(programFiles_.PlayerFolder()))
    options.playerFiles = programFiles_.PlayerFolder();
  options.pictureCache = &pictures_;
  CollectedWarnings warnings;
  options.warning = warnings.Sink();
  const std::optional<publish::PublishedFiles> published = RunToFile<publish::PublishedFiles>(
      this, settings_, dialogs_, "publish", *movie,
      [&](base::Progress& progress, base::TemporaryDirectory& folder) {
        return publish::PublishMovie(Album(), *movie, progress, folder, options);
      });
  if (!published) return;
  ReportDone("Published " + QString::fromStdString(movie->string()), warnings.Take());
  publishedPage_ = published->page;
  server_.reset();
  actions_.watch->setEnabled(publishedPage_.has_value());
}

void CMainFrame::ExportVideo() {
  if (!HasSlidesToShow()) return;
  const std::optional<VideoRequest> request = dialogs_.AskVideo(SuggestedName(".mp4"));
  if (!request) return;
  publish::VideoOptions options;
  options.size = request->size;
  options.pictureCache = &pictures_;
  CollectedWarnings warnings;
  options.warning = warnings.Sink();
  const std::optional<std::filesystem::path> video = RunToFile<std::filesystem::path>(
      this, settings_, dialogs_, "export the video", request->path,
      [&](base::Progress& progress, base::TemporaryDirectory& folder) {
        return publish::ExportVideo(Album(), request->path, progress, folder, options);
      });
  if (!video) return;
  ReportDone("Exported " + QString::fromStdString(request->path.string()), warnings.Take());
}

void CMainFrame::ReportDone(const QString& done, const std::vector<std::string>& warnings) {
  statusBar()->showMessage(WithWarningCount(done, warnings.size()), kStatusTimeout);
  if (!warnings.empty())
    dialogs_.ShowWarnings(done.toStdString() + ", with these warnings:", warnings);
}

// Ruffle runs only in pages served over HTTP, so the page's folder is served to this computer.
void CMainFrame::WatchInBrowser() {
  if (!publishedPage_) return;
  if (!server_) {
    base::Result<serve::MovieServer> started =
        serve::MovieServer::Start(publishedPage_->parent_path());
    if (!started) {
      dialogs_.ShowError("Could not serve " + publishedPage_->string() + ": " +
                         started.GetError().message);
      return;
    }
    server_.emplace(std::move(started).Value());
  }
  const std::string address = server_->Address(publishedPage_->filename().string());
  dialogs_.OpenInBrowser(address,
                         [this, address] { dialogs_.ShowError(kNoBrowserMessage + address); });
}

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
    const bool wasNormal = !(change->oldState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    const bool leavesNormal = windowState() & (Qt::WindowMaximized | Qt::WindowMinimized);
    // As the window leaves its normal state, its normal placement is saved.
    if (wasNormal && leavesNormal) {
      WindowPlacement normal = Placement();
      normal.maximized = normal.minimized = false;
      SaveWindowSettings(settings_, normal);
    }
  }
  QMainWindow::changeEvent(event);
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (pendingOpenPath_.empty()) return;
  QTimer::singleShot(0, this, [this] {
    const std::filesystem::path project = std::exchange(pendingOpenPath_, {});
    if (!project.empty() && files_.Open(project)) TellMissingPhotos();
  });
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (windowState() == Qt::WindowNoState) normalFrame_ = geometry();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (windowState() == Qt::WindowNoState) normalFrame_ = geometry();
}

}  // namespace lumiframe::app
