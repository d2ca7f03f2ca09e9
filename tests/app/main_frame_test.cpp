// The main window's commands through its real actions: Add Photos, the list commands and their
// enabling, undo and redo, publish, video export, the command-line project and the recent list.
#include "app/shell/main_frame.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <fstream>

#include "app/commands/invalid_photos.h"
#include "app/list/x_list_view.h"
#include "app/pages/right_view.h"
#include "app/preview/preview_swf_view.h"
#include "editing/selection.h"
#include "media_fixtures.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {
namespace {

namespace fs = std::filesystem;

// Reduces an album to its photos' bare names in slide order, so one comparison checks both
// contents and order: /tmp/t/a.jpg becomes "a". Folder and extension are lost, so tests that care
// where a photo lies compare the slide's path instead.
std::vector<std::string> Names(const doc::Album& album) {
  std::vector<std::string> names;
  for (const doc::Slide& slide : album.Slides()) {
    names.push_back(fs::path(slide.path.Str()).stem().string());
  }
  return names;
}

// The file's first bytes from offset on.
QByteArray BytesAt(const fs::path& path, int offset, int count) {
  QFile file(QString::fromStdString(path.string()));
  // A failed open or seek gives an empty array, which differs from the expected mark and so fails
  // the test.
  if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) return {};
  return file.read(count);
}

// A file that cannot be opened reads as empty, so a later contains() check on it fails rather than
// stopping the run.
QByteArray FileBytes(const fs::path& path) {
  QFile file(QString::fromStdString(path.string()));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The version of the player package the build bundles, read from its manifest.
QString BundledRuffleVersion() {
  // The data directory macro is a string literal joined to the rest by the preprocessor; cleanPath
  // then folds the two ".." steps away.
  QFile manifest(QDir::cleanPath(LUMIFRAME_TEST_DATA_DIR
                                 "/../../node_modules/@ruffle-rs/ruffle/package.json"));
  // The About box test compares this text with the label it finds, so the box must show these same
  // words when the package is absent.
  if (!manifest.open(QIODevice::ReadOnly)) return "not bundled";
  return QJsonDocument::fromJson(manifest.readAll()).object().value("version").toString();
}

// "width,height" of the video's picture, as ffprobe reads it.
QString PictureSize(const fs::path& video) {
  QProcess probe;
  // With only the video stream selected and the csv section name switched off, the output is a
  // bare "1280,720" and a newline, which trimmed() removes.
  probe.start("ffprobe",
              {"-v", "error", "-select_streams", "v", "-show_entries", "stream=width,height", "-of",
               "csv=p=0", QString::fromStdString(video.string())});
  // If ffprobe cannot be started this returns at once and the result is an empty string, so the
  // size comparison fails instead of hanging.
  probe.waitForFinished();
  return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

}  // namespace

// Drives a real CMainFrame through its actions and window events, with ScriptedDialogs in place of
// the file and message dialogs. A test first queues the answers a user would give (photos,
// savePaths, saveAnswers and so on), then triggers a command, then reads back what the frame asked
// or told. The frame, settings object and dialogs are new for each test, but folder_ and the
// settings.ini in it last for the whole run, so files and stored settings carry over and the order
// of the tests matters.
class MainFrameTest : public QObject {
  Q_OBJECT

 private:
  fs::path Folder() const { return folder_.path().toStdString(); }
  // Writes a real, readable 80 x 60 JPEG, replacing a file of that name left or removed by an
  // earlier test. A name may hold a subfolder, as in "new/a.jpg"; the tests that use one create it
  // first.
  fs::path Photo(const std::string& name) {
    const fs::path path = Folder() / name;
    test::WriteFile(path, test::MakeGreyJpeg(80, 60));
    return path;
  }
  // A project of one slide a photo, in order; the photos need not be there.
  static void WriteProject(const fs::path& project, const std::vector<fs::path>& photos) {
    doc::Album album;
    for (const fs::path& photo : photos) {
      // The slide is appended first and its path set through the returned reference, without
      // loading the photo. That is how a project can name photos that do not exist.
      album.AppendSlide(doc::NewSlide()).path = photo.string();
    }
    // A failed QVERIFY in a helper returns from the helper only; the calling test is marked as
    // failed but runs on.
    QVERIFY(doc::WriteProject(album, project).Ok());
  }
  void AddPhotos(const std::vector<std::string>& names) {
    // Cleared first so that a second call in the same test offers just its own names. The photos
    // then go in through the real action, so they are selected and can be undone as for a user.
    dialogs_->photos.clear();
    for (const std::string& name : names) dialogs_->photos.push_back(Photo(name + ".jpg"));
    frame_->Actions().addPhotos->trigger();
  }
  // Drags data over the list and drops it at y, as a file manager or the list itself would.
  void DropOnList(QMimeData& data, int y) {
    auto* list = frame_->findChild<XListView*>();
    // The viewport is the target because a scroll area receives its drag events there, and y is
    // therefore measured from the top of the visible part.
    QWidget* target = list->viewport();
    const QPoint at(60, y);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // Qt sends no move or drop to a widget that refused the enter event, so a refusal ends the
    // sequence here too.
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
  }
  // Taken from the list's current layout rather than a constant, so drop points stay right if the
  // item size changes.
  int ItemHeight() const { return frame_->findChild<XListView*>()->Viewport().itemHeight; }
  QWidget* ToolbarButton(QAction* action) const {
    // A toolbar makes its own widget for an action, so each bar is asked for it. The button itself
    // is needed to test a mouse click, which trigger() would bypass.
    for (QToolBar* bar : frame_->findChildren<QToolBar*>()) {
      if (QWidget* button = bar->widgetForAction(action)) return button;
    }
    // qFatal ends the whole run and does not return, so no value is needed after the loop.
    qFatal("no toolbar button for %s", qPrintable(action->text()));
  }
  // Opens a menu of the menu bar by its Alt key and picks an entry by its key, from the keyboard.
  static void PickFromMenu(QWidget* from, Qt::Key menu, Qt::Key entry) {
    QTest::keyClick(from, menu, Qt::AltModifier);
    // The popup may appear only after some events have run, so this waits for it instead of
    // reading it straight after the key.
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
      qFatal("the menu did not open");
    }
    // The entry's key goes to the popup, which holds the keyboard while it is open, and not to the
    // widget that had the focus before.
    QTest::keyClick(QApplication::activePopupWidget(), entry);
  }
  // Shows the window with one slide and types a duration on the General page, without leaving.
  QLineEdit* TypeDurationWithoutLeaving(const QString& text) {
    AddPhotos({"a"});
    frame_->show();
    frame_->activateWindow();
    // Keyboard focus works only in an active window; without this wait setFocus() below might not
    // take effect and the focus checks would mean nothing.
    if (!QTest::qWaitForWindowActive(frame_.get())) qFatal("the window is not active");
    frame_->RightView().SwitchPage(CRightView::kGeneralPage);
    auto* duration = frame_->RightView().PageWidget(0)->findChild<QLineEdit*>("duration");
    duration->setFocus();
    // Selects the old value so that the typed text replaces it: "42" over 3 gives 42, not 342 or
    // 423. No Enter follows, so the value is still uncommitted when this returns.
    duration->selectAll();
    QTest::keyClicks(duration, text);
    return duration;
  }
  // The title as the window system shows it, the modified mark in place of "[*]".
  QString ShownTitle() const { return frame_->windowHandle()->title(); }
  // Builds a value in the form ScriptedDialogs keeps in folders: which dialog was opened, and the
  // folder it started in.
  static std::pair<std::string, fs::path> Asked(const char* dialog, const fs::path& folder) {
    return {dialog, folder};
  }
  ProgramFiles BesideTheTests() const {
    // The path is built from the test binary's own folder, so it does not depend on the working
    // directory. The publish test needs the player to be found from here.
    return {fs::path(QCoreApplication::applicationDirPath().toStdString()) / "lumiframe"};
  }

  // One folder for the whole run, removed when the test object goes. It is declared first so that
  // it outlives the settings file and the frame that use it.
  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  // The frame is given the settings by reference and the dialogs by raw pointer, so it stands
  // after both and is destroyed before them.
  std::unique_ptr<CMainFrame> frame_;

 private slots:
  // QTest calls this before each test function and again before each row of a data-driven one. The
  // settings object is new, but it reads the same settings.ini, so the recent list and last
  // folders stored by earlier tests are still there.
  void init() {
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    frame_ = std::make_unique<CMainFrame>(*settings_, BesideTheTests(), dialogs_.get());
  }
  void cleanup() {
    // The frame must go before the settings it refers to. Destroying the settings object then
    // writes any pending values to settings.ini for the next test.
    frame_.reset();
    settings_.reset();
  }

  void addPhotosToAnEmptyAlbumSelectsTheFirst() {
    AddPhotos({"a", "b", "c"});
    const doc::Album& album = frame_->Album();
    QCOMPARE(Names(album), (std::vector<std::string>{"a", "b", "c"}));
    QCOMPARE(editing::FirstSelectedIndex(album), 0);
    QCOMPARE(editing::SelectedCount(album), 1);
    QVERIFY(album.Modified());
    QVERIFY(dialogs_->errors.empty());
  }

  void unreadablePhotosAreNamedAndTheRestAdded() {
    // Two kinds of bad photo: this one exists but holds text, while missing.png is not there at
    // all. Both must end up in the same single message.
    const fs::path broken = Folder() / "broken.jpg";
    std::ofstream(broken) << "not a photo";
    dialogs_->photos = {Photo("good.jpg"), broken, Folder() / "missing.png"};
    frame_->Actions().addPhotos->trigger();
    QCOMPARE(frame_->Album().SlideCount(), 1);
    QCOMPARE(dialogs_->errors.size(), std::size_t{1});
    // The exact text is checked: file names without their folders, one a line in the order chosen,
    // then the closing sentence.
    QCOMPARE(
        dialogs_->errors.front(),
        std::string("broken.jpg\nmissing.png\nThe above invalid image files will be skipped."));
  }

  void onlyUnreadablePhotosLeaveTheAlbumUnmodified() {
    dialogs_->photos = {Folder() / "missing.png"};
    frame_->Actions().addPhotos->trigger();
    QCOMPARE(frame_->Album().SlideCount(), 0);
    QVERIFY(!frame_->Album().Modified());
    // An add that brought nothing in must not leave an empty step to undo.
    QVERIFY(!frame_->Actions().undo->isEnabled());
  }

  void listCommandsFollowTheSelection() {
    const FrameActions& actions = frame_->Actions();
    QVERIFY(!actions.remove->isEnabled());
    QVERIFY(!actions.shuffle->isEnabled());
    AddPhotos({"a", "b", "c"});
    // The first slide is selected: it cannot move up.
    QVERIFY(!actions.moveUp->isEnabled());
    QVERIFY(actions.moveDown->isEnabled());
    QVERIFY(actions.remove->isEnabled());
    QVERIFY(actions.shuffle->isEnabled());

    // Moves a below b. The selection travels with the slide, so index 1 is now the selected one.
    actions.moveDown->trigger();
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"b", "a", "c"}));
    QCOMPARE(editing::FirstSelectedIndex(frame_->Album()), 1);
    // Selects c, the last slide of b, a, c, which therefore cannot move down.
    QVERIFY(frame_->Apply(editing::SelectOne{2}));
    QVERIFY(!actions.moveDown->isEnabled());
    // Toggling adds slide 0 to the selection, so b and c are selected at both ends of the list:
    // one blocks moving up, the other moving down.
    QVERIFY(frame_->Apply(editing::ToggleSelected{0}));
    QVERIFY(!actions.moveUp->isEnabled() && !actions.moveDown->isEnabled());

    // Takes out b and c together. The one slide left becomes selected, and with nothing to change
    // places with, Shuffle is off.
    actions.remove->trigger();
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"a"}));
    QCOMPARE(editing::SelectedCount(frame_->Album()), 1);
    QVERIFY(!actions.shuffle->isEnabled());
  }

  void undoAndRedoFromTheMenuSayWhatTheyDo() {
    const FrameActions& actions = frame_->Actions();
    // With nothing to undo the entry shows its plain name and mnemonic; once there is a step, the
    // text names that step.
    QCOMPARE(actions.undo->text(), QString("&Undo"));
    QVERIFY(!actions.undo->isEnabled());
    AddPhotos({"a", "b"});
    // The step on top is now the move, not the adding of photos, so one undo restores the order
    // and keeps both slides.
    actions.moveDown->trigger();
    QCOMPARE(actions.undo->text(), QString("Undo Move Down"));
    actions.undo->trigger();
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"a", "b"}));
    QCOMPARE(actions.redo->text(), QString("Redo Move Down"));
    QVERIFY(actions.redo->shortcuts().contains(QKeySequence("Ctrl+Y")));
    QVERIFY(actions.redo->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    actions.redo->trigger();
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"b", "a"}));
  }

  // Photos dropped between slides 1 and 2 go there, and one undo takes them all out.
  void droppedPhotosAreAddedAtTheDropPointInOneStep() {
    AddPhotos({"a", "b"});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Photo("x.jpg").string())),
                  QUrl::fromLocalFile(QString::fromStdString(Photo("y.jpg").string()))});
    // One item height down is the border between slides 1 and 2, so the photos go in at index 1.
    DropOnList(data, ItemHeight());
    // Dropped files may be added after the drop event has returned, so this polls until they are
    // there.
    QTRY_COMPARE(Names(frame_->Album()), (std::vector<std::string>{"a", "x", "y", "b"}));
    frame_->Actions().undo->trigger();
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"a", "b"}));
  }

  void aDroppedProjectIsOpened() {
    AddPhotos({"a", "b"});
    dialogs_->savePaths.push_back(Folder() / "album.lmf");
    // Saving clears the modified mark, so New below replaces the album without a question that no
    // scripted answer is waiting for.
    frame_->Actions().save->trigger();
    QVERIFY(frame_->Actions().fileNew->isEnabled());
    frame_->Actions().fileNew->trigger();
    QCOMPARE(frame_->Album().SlideCount(), 0);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((Folder() / "album.lmf").string()))});
    DropOnList(data, 10);
    QTRY_COMPARE(Names(frame_->Album()), (std::vector<std::string>{"a", "b"}));
  }

  // The selected slides dragged below the last one move there together, in one undo step.
  void draggedSlidesMoveToTheDropPointInOneStep() {
    AddPhotos({"a", "b", "c", "d"});
    QVERIFY(frame_->Apply(editing::ToggleSelected{1}));  // a and b selected
    auto* list = frame_->findChild<XListView*>();
    QMimeData data;
    // The token marks the drag as coming from this very list; the next test shows that data of the
    // same type with another token is refused.
    data.setData(XListView::kSlidesMimeType, list->SlidesDragToken());
    // Scrolled to the top so that y counts from the first slide.
    list->verticalScrollBar()->setValue(0);
    // With items 100 high this is y = 351, in the lower half of the fourth item, which means the
    // place after d: a and b leave the front and c, d, a, b remains.
    DropOnList(data, 3 * ItemHeight() + ItemHeight() / 2 + 1);  // past the middle of d
    // Compared without waiting, unlike the file drops: the move is finished inside the drop event.
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"c", "d", "a", "b"}));
    QCOMPARE(frame_->Actions().undo->text(), QString("Undo Move"));
    frame_->Actions().undo->trigger();
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"a", "b", "c", "d"}));
  }

  void aDragFromElsewhereMovesNothing() {
    AddPhotos({"a", "b"});
    QMimeData data;
    // The type is the right one and only the token is wrong, so this shows that the type alone
    // does not get a drag accepted.
    data.setData(XListView::kSlidesMimeType, "another list");
    auto* list = frame_->findChild<XListView*>();
    QDragEnterEvent enter(QPoint(60, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
  }

  // Closing while a duration is typed in the list commits it first, and then asks to save.
  void closingCommitsTheValueBeingTyped() {
    AddPhotos({"a"});
    dialogs_->savePaths.push_back(Folder() / "album.lmf");
    // Saved first, so the album is unmodified and the typed duration is the one thing that can
    // bring up the save question.
    frame_->Actions().save->trigger();
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    auto* list = frame_->findChild<XListView*>();
    const editing::ItemLayout layout = editing::LayoutItem(list->viewport()->width(), 0);
    // The middle of the duration box in slide 1. The list is not scrolled, so the layout's
    // coordinates are also the viewport's.
    const QPoint duration((layout.durationBox.left + layout.durationBox.right) / 2,
                          (layout.durationBox.top + layout.durationBox.bottom) / 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, duration);
    QVERIFY(list->NumberEditor());
    // One key is enough to get 7 and not 37, so typing replaces the old value. The editor is left
    // open, with no Enter.
    QTest::keyClicks(list->NumberEditor(), "7");
    // Cancel keeps the window open, so close() returns false and the album can still be looked at.
    dialogs_->saveAnswers.push_back(FileDialogs::Answer::kCancel);
    QVERIFY(!frame_->close());
    QCOMPARE(dialogs_->questionsAsked, 1);
    QCOMPARE(frame_->Album().SlideAt(0).duration, 7);
  }

  // The pages show the list's current slide, and let go of it when New replaces the album.
  void thePropertyPaneFollowsTheListAndNew() {
    CRightView& pane = frame_->RightView();
    QVERIFY(!pane.Tabs()->isTabEnabled(CRightView::kGeneralPage));
    AddPhotos({"a", "b"});
    // Compares addresses: the pane refers to the album's own slide, not a copy. That is why it has
    // to let go when New replaces the album.
    QCOMPARE(pane.CurrentSlide(), &frame_->Album().SlideAt(0));
    QVERIFY(pane.Tabs()->isTabEnabled(CRightView::kGeneralPage));
    // A page that needs a slide is left showing, so that New has to move the pane to the global
    // page as well as disable the tab.
    pane.SwitchPage(CRightView::kTransitionPage);
    frame_->Apply(editing::SelectOne{1});
    QCOMPARE(pane.CurrentSlide(), &frame_->Album().SlideAt(1));
    // The added photos are unsaved, so New asks; No discards them.
    dialogs_->saveAnswers.push_back(FileDialogs::Answer::kNo);
    frame_->Actions().fileNew->trigger();
    QCOMPARE(pane.CurrentSlide(), nullptr);
    QCOMPARE(pane.ActivePage(), int(CRightView::kGlobalPage));
    QVERIFY(!pane.Tabs()->isTabEnabled(CRightView::kTransitionPage));
  }

  // However a command starts, by a shortcut, a button that takes no focus, a key in a menu or a
  // drop, it sees the duration still being typed on the General page, which keeps the focus.
  void everyCommandSeesTheValueBeingTyped_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Save by its shortcut") << "ctrl+s";
    QTest::newRow("Add Photos on the toolbar") << "toolbar";
    QTest::newRow("Save from the File menu by keys") << "menu";
    QTest::newRow("photos dropped on the list") << "drop";
  }
  void everyCommandSeesTheValueBeingTyped() {
    QFETCH(QString, command);
    QLineEdit* duration = TypeDurationWithoutLeaving("42");
    // Queued for each row, though only the two Save rows use it.
    dialogs_->savePaths.push_back(Folder() / "album.lmf");
    if (command == "ctrl+s") {
      QTest::keyClick(duration, Qt::Key_S, Qt::ControlModifier);
    } else if (command == "toolbar") {
      // With no photos to add, a change of duration can come only from the typed value being
      // committed.
      dialogs_->photos.clear();  // the dialog is cancelled
      QTest::mouseClick(ToolbarButton(frame_->Actions().addPhotos), Qt::LeftButton);
    } else if (command == "menu") {
      // Alt+F opens the File menu and S picks Save. The menu takes the keys but must not stop the
      // field's value from being committed.
      PickFromMenu(duration, Qt::Key_F, Qt::Key_S);
    } else {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Photo("x.jpg").string()))});
      // Just below the only slide, so the photo goes in after it and index 0 is still the slide
      // being edited.
      DropOnList(data, ItemHeight() + 1);
    }
    // Polls because of the drop, whose work may go on after the event; the other commands pass at
    // the first look.
    QTRY_COMPARE(frame_->Album().SlideAt(0).duration, 42);
    // Save wrote the typed value: nothing is left unsaved.
    if (command == "ctrl+s" || command == "menu") QVERIFY(!frame_->Album().Modified());
    // The field keeps the focus, so the user types on (a drop's progress window takes it).
    if (command != "drop") QCOMPARE(QApplication::focusWidget(), duration);
  }

  // Undo started while a duration is typed takes back the typing, which Redo puts back.
  void undoTakesBackTheValueBeingTyped() {
    QLineEdit* duration = TypeDurationWithoutLeaving("42");
    PickFromMenu(duration, Qt::Key_E, Qt::Key_Return);  // Undo is the menu's first entry
    // 3 is the duration a new slide has. If the typing were not committed before Undo ran, Undo
    // would take back the adding of the photo and no slide would be left here.
    QCOMPARE(frame_->Album().SlideAt(0).duration, 3);
    QCOMPARE(frame_->Actions().redo->text(), QString("Redo Duration"));
  }

  // A project whose photos went missing opens with every slide, says once which photos are
  // missing, and saves them all back.
  void missingPhotosAreNamedOnceAndTheirSlidesKept() {
    const fs::path project = Folder() / "album.lmf";
    // The folder "old" is not created by any test, so photos named in it are missing.
    const fs::path gone = Folder() / "old" / "b.jpg";
    // The readable photo comes first, so the slide numbers in the warning show that slides are
    // counted by their place in the album and not among the missing ones.
    WriteProject(project, {Photo("a.jpg"), gone, Folder() / "old" / "c.jpg"});
    dialogs_->openPaths.push_back(project);
    frame_->Actions().open->trigger();
    QCOMPARE(Names(frame_->Album()), (std::vector<std::string>{"a", "b", "c"}));
    QVERIFY(frame_->Album().SlideAt(0).picture);
    // A slide whose photo cannot be opened stays in the album with its path and a null picture.
    QVERIFY(!frame_->Album().SlideAt(1).picture);
    // One message with a line for each missing photo. The lines count slides from 1, so index 1 is
    // "Slide 2".
    QCOMPARE(dialogs_->warnings.size(), std::size_t{1});
    QCOMPARE(dialogs_->warnings[0].summary, std::string(kMissingPhotosMessage));
    QCOMPARE(dialogs_->warnings[0].lines,
             (std::vector<std::string>{"Slide 2: cannot open the photo \"" + gone.string() + "\"",
                                       "Slide 3: cannot open the photo \"" +
                                           (Folder() / "old" / "c.jpg").string() + "\""}));
    // An edit that touches the slides without pictures too, so that the save has something new to
    // write for each of them.
    QVERIFY(frame_->Apply(editing::SetDuration{editing::SlideTarget::All(), 4}));
    frame_->Actions().save->trigger();
    // Still one: saving does not repeat the warning.
    QCOMPARE(dialogs_->warnings.size(), std::size_t{1});
    QVERIFY(FileBytes(project).contains(QByteArray::fromStdString(gone.string())));
    // The file holds the duration times 100, so 4 is written as 400, and three matches mean that
    // no slide was dropped.
    QCOMPARE(FileBytes(project).count("Time=\"400\""), qsizetype{3});
  }

  // Locating one photo of a moved folder locates the others found in the new folder under the same
  // names, in one undo step; a photo of another folder, or one not found there, stays missing.
  void locatingAPhotoFindsTheOthersOfItsFolder() {
    const fs::path old = Folder() / "old";
    fs::create_directories(Folder() / "new");
    // Three photos from one folder and one from another. In "new" the test puts a, b and d but no
    // c, so b is the only one that should follow a.
    WriteProject(Folder() / "album.lmf",
                 {old / "a.jpg", old / "b.jpg", old / "c.jpg", Folder() / "elsewhere" / "d.jpg"});
    const fs::path a = Photo("new/a.jpg");
    const fs::path b = Photo("new/b.jpg");
    // Has the name of slide 4's photo, but that slide pointed to "elsewhere", not "old", so it
    // must not be matched.
    Photo("new/d.jpg");
    dialogs_->openPaths.push_back(Folder() / "album.lmf");
    frame_->Actions().open->trigger();
    dialogs_->photoLocations.push_back(a);
    // Emits the list's own signal, as if the user had asked to locate the photo of the first
    // slide.
    emit frame_->findChild<XListView*>()->LocatePhotoRequested(0);
    // The user is asked once, for a; b is found without a second dialog.
    QCOMPARE(dialogs_->missingPhotosAsked, std::vector<fs::path>{old / "a.jpg"});
    const doc::Album& album = frame_->Album();
    QCOMPARE(album.SlideAt(0).path.Str(), a.string());
    QCOMPARE(album.SlideAt(1).path.Str(), b.string());
    QVERIFY(album.SlideAt(0).picture && album.SlideAt(1).picture);
    // 80 is the width of the JPEG that Photo() writes, so the size was read from the file found
    // and not just the path changed.
    QCOMPARE(album.SlideAt(1).photoWidth, 80);
    QVERIFY(!album.SlideAt(2).picture && !album.SlideAt(3).picture);
    QCOMPARE(album.SlideAt(3).path.Str(), (Folder() / "elsewhere" / "d.jpg").string());
    QCOMPARE(frame_->Actions().undo->text(), QString("Undo Locate Photo"));
    // One undo takes back the paths and the pictures of both slides, since they were changed in
    // one step.
    frame_->Actions().undo->trigger();
    QCOMPARE(album.SlideAt(1).path.Str(), (old / "b.jpg").string());
    QVERIFY(!album.SlideAt(0).picture && !album.SlideAt(1).picture);
  }

  void aLocatedFileThatIsNoPhotoChangesNothing() {
    WriteProject(Folder() / "album.lmf", {Folder() / "old" / "a.jpg"});
    dialogs_->openPaths.push_back(Folder() / "album.lmf");
    frame_->Actions().open->trigger();
    // The name matches the missing photo but the content is text, so the file has to be read, not
    // just found, before it is accepted.
    const fs::path text = Folder() / "a.jpg";
    std::ofstream(text) << "not a photo";
    dialogs_->photoLocations.push_back(text);
    emit frame_->findChild<XListView*>()->LocatePhotoRequested(0);
    QCOMPARE(dialogs_->errors.size(), std::size_t{1});
    // Only the start is compared; the reason after the colon comes from the reader and may vary.
    QVERIFY(dialogs_->errors[0].starts_with("Could not use " + text.string() + ": "));
    QVERIFY(!frame_->Album().SlideAt(0).picture);
    QVERIFY(!frame_->Actions().undo->isEnabled());
  }

  // A slide whose photo became unreadable is left out of the movie or video: one message names it,
  // and the status bar counts the warnings.
  void leftOutSlidesAreNamedAfterPublishAndExport_data() {
    QTest::addColumn<bool>("video");
    QTest::newRow("publish") << false;
    QTest::newRow("export video") << true;
  }
  void leftOutSlidesAreNamedAfterPublishAndExport() {
    QFETCH(bool, video);
    AddPhotos({"a", "b"});
    // One-second slides keep the video export short.
    QVERIFY(frame_->Apply(editing::SetDuration{editing::SlideTarget::All(), 1}));
    const fs::path gone = Folder() / "b.jpg";
    // Removed after it was added, so the slide still has its picture in the album and the failure
    // shows up only when the output is made.
    fs::remove(gone);
    // A folder of its own, since other tests look for videos in the test's folder.
    fs::create_directories(Folder() / "left out");
    const fs::path output = Folder() / "left out" / (video ? "show.mp4" : "show.swf");
    if (video) {
      // No size is given, which means the album's own size.
      dialogs_->videoRequests.push_back({output, std::nullopt});
      frame_->Actions().exportVideo->trigger();
    } else {
      dialogs_->moviePath = output;
      frame_->Actions().publish->trigger();
    }
    // A slide left out is a warning and not an error: the output is still made.
    QCOMPARE(dialogs_->errors, std::vector<std::string>{});
    const std::string done = (video ? "Exported " : "Published ") + output.string();
    QCOMPARE(dialogs_->warnings.size(), std::size_t{1});
    // The status bar text and the message start with the same sentence, so both are built from
    // done.
    QCOMPARE(dialogs_->warnings[0].summary, done + ", with these warnings:");
    QCOMPARE(dialogs_->warnings[0].lines,
             std::vector<std::string>{"slide 2 left out: cannot open the photo \"" + gone.string() +
                                      "\""});
    QCOMPARE(frame_->statusBar()->currentMessage(),
             QString::fromStdString(done) + ", with 1 warning");
  }

  // What the preview pane reports is told as a publish's is: warnings listed and counted, and why
  // a preview could not be made.
  void thePreviewsWarningsAndFailuresAreTold() {
    // Emits the preview's report directly, so nothing is rendered; the test covers only how the
    // frame tells the outcome and the warnings that come with it.
    emit frame_->Preview().PreviewReported({base::Done{}, {"slide 2 left out: gone"}});
    QCOMPARE(dialogs_->warnings.size(), std::size_t{1});
    QCOMPARE(dialogs_->warnings[0].summary, std::string("Previewed, with these warnings:"));
    QCOMPARE(dialogs_->warnings[0].lines, std::vector<std::string>{"slide 2 left out: gone"});
    QCOMPARE(frame_->statusBar()->currentMessage(), QString("Previewed, with 1 warning"));
    emit frame_->Preview().PreviewReported(
        {base::MakeError(base::ErrorKind::kIo, "no photo"), {"slide 2 left out: gone"}});
    QCOMPARE(dialogs_->errors, std::vector<std::string>{"Could not preview: no photo"});
  }

  void publishingAnEmptyAlbumAsksForPictures() {
    QVERIFY(!frame_->Actions().watch->isEnabled());
    frame_->Actions().publish->trigger();
    // An empty album is answered with information, not an error. Watch stays off because nothing
    // has been published.
    QCOMPARE(dialogs_->information, std::vector<std::string>{"Please add pictures"});
  }

  void publishWritesTheMovie() {
    AddPhotos({"a", "b"});
    dialogs_->moviePath = Folder() / "show.swf";
    frame_->Actions().publish->trigger();
    QVERIFY(dialogs_->errors.empty());
    std::ifstream movie(Folder() / "show.swf", std::ios::binary);
    char signature[3] = {};
    movie.read(signature, 3);
    // FWS is the mark of an uncompressed SWF file. If the file could not be opened the array stays
    // zero and this fails.
    QCOMPARE(std::string(signature, 3), std::string("FWS"));
    // The player beside the program goes beside the page, which the browser can then be shown.
    QVERIFY(fs::exists(Folder() / "show.html"));
    QVERIFY(fs::exists(Folder() / "ruffle" / "ruffle.js"));
    QVERIFY(frame_->Actions().watch->isEnabled());
  }

  void aFailedPublishNamesTheFileAndTheReason() {
    AddPhotos({"a"});
    // The folder does not exist, so the movie cannot be written there.
    const fs::path movie = Folder() / "no such folder" / "show.swf";
    dialogs_->moviePath = movie;
    frame_->Actions().publish->trigger();
    QCOMPARE(dialogs_->errors.size(), std::size_t{1});
    QVERIFY(dialogs_->errors.front().starts_with("Could not publish " + movie.string() + ": "));
  }

  void exportingAnEmptyAlbumAsksForPictures() {
    frame_->Actions().exportVideo->trigger();
    QCOMPARE(dialogs_->information, std::vector<std::string>{"Please add pictures"});
    // No suggestion recorded means the video dialog was never opened for the empty album.
    QVERIFY(dialogs_->videoSuggestions.empty());
  }

  void cancellingTheVideoDialogWritesNothing() {
    AddPhotos({"a", "b"});
    // No request is queued, which stands for a cancelled dialog. The name suggested by the frame
    // is still recorded.
    frame_->Actions().exportVideo->trigger();
    QCOMPARE(dialogs_->videoSuggestions, std::vector<fs::path>{"movie.mp4"});
    // Looks at the top level of the shared folder, so a video left there by an earlier test would
    // fail this one. It has to stay before exportWritesAPlayableVideo, which writes show.mp4 and
    // show.webm there.
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
      QVERIFY2(!publish::IsVideoName(entry.path()), entry.path().c_str());
    }
    QVERIFY(dialogs_->errors.empty());
  }

  void exportWritesAPlayableVideo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");  // 0: the album's own size
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("magicAt");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<QString>("probedSize");
    // An MP4 begins with a box whose four-byte length comes before its type, so "ftyp" is at
    // offset 4; a WebM has its EBML mark at byte 0. The last column is what ffprobe should print.
    QTest::newRow("720p mp4") << "show.mp4" << 1280 << 720 << 4 << QByteArray("ftyp") << "1280,720";
    QTest::newRow("album size webm")
        << "show.webm" << 0 << 0 << 0 << QByteArray("\x1a\x45\xdf\xa3") << "640,480";
  }
  void exportWritesAPlayableVideo() {
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, magicAt);
    QFETCH(QByteArray, magic);
    QFETCH(QString, probedSize);
    AddPhotos({"a", "b"});
    QVERIFY(frame_->Apply(editing::SetDuration{editing::SlideTarget::All(), 1}));
    const fs::path video = Folder() / name.toStdString();
    VideoRequest request{video, std::nullopt};
    // A width of 0 leaves the size unset, so the second row exports at the album's own 640 x 480.
    if (width > 0) request.size = publish::VideoSize{width, height};
    dialogs_->videoRequests.push_back(request);
    frame_->Actions().exportVideo->trigger();
    QCOMPARE(dialogs_->errors, std::vector<std::string>{});
    std::error_code error;
    // The overload with an error code does not throw. On failure it returns the largest value,
    // which is above 0, so the error has to be checked as well.
    QVERIFY(fs::file_size(video, error) > 0 && !error);
    QCOMPARE(BytesAt(video, magicAt, magic.size()), magic);
    QCOMPARE(PictureSize(video), probedSize);
    // The whole text is compared, so an added count of warnings would fail here.
    QCOMPARE(frame_->statusBar()->currentMessage(),
             "Exported " + QString::fromStdString(video.string()));
  }

  void aFailedExportNamesTheFileAndTheReason() {
    AddPhotos({"a"});
    const fs::path video = Folder() / "no such folder" / "show.mp4";
    dialogs_->videoRequests.push_back({video, std::nullopt});
    frame_->Actions().exportVideo->trigger();
    QCOMPARE(dialogs_->errors.size(), std::size_t{1});
    QVERIFY(dialogs_->errors.front().starts_with("Could not export the video " + video.string() +
                                                 ": "));
  }

  void theCommandLineProjectOpensOnceAndJoinsTheRecentList() {
    AddPhotos({"a", "b"});
    dialogs_->savePaths.push_back(Folder() / "album.lmf");
    frame_->Actions().save->trigger();
    QVERIFY(!frame_->Album().Modified());
    // A second frame on the same settings stands for a later start of the program, with an empty
    // album.
    frame_ = std::make_unique<CMainFrame>(*settings_, BesideTheTests(), dialogs_.get());
    frame_->SetPendingOpenPath(Folder() / "album.lmf");
    frame_->show();
    // The pending project is not opened by the setter itself, so this waits while the events run
    // after the window is shown.
    QTRY_COMPARE(frame_->Album().SlideCount(), 2);
    QCOMPARE(frame_->Files().CurrentPath(), Folder() / "album.lmf");
    // The stored list must hold just this path. The tests before this one also save and open
    // album.lmf only; another project name used earlier would stay in settings.ini and could show
    // up here.
    QCOMPARE(settings_->value("RecentProjects/Files").toStringList(),
             QStringList{QString::fromStdString((Folder() / "album.lmf").string())});
  }

  // Open, edit, Save As, edit, Save: the original keeps what it had, the copy gets the second
  // edit, and the title always names the file Save writes to, marked while changes are unsaved.
  void saveAfterSaveAsWritesTheCopyNamedInTheTitle() {
    // Creates the native window without showing it. ShownTitle() reads through windowHandle(),
    // which is null until then.
    frame_->winId();
    QCOMPARE(ShownTitle(), QString("Untitled - Lumiframe"));
    AddPhotos({"a"});
    QCOMPARE(ShownTitle(), QString("Untitled* - Lumiframe"));
    const fs::path original = Folder() / "original.lmf";
    const fs::path copy = Folder() / "copy.lmf";
    dialogs_->savePaths.push_back(original);
    frame_->Actions().save->trigger();
    frame_->Actions().fileNew->trigger();
    QCOMPARE(ShownTitle(), QString("Untitled - Lumiframe"));
    dialogs_->openPaths.push_back(original);
    frame_->Actions().open->trigger();
    QCOMPARE(ShownTitle(), QString("original.lmf - Lumiframe"));
    // Taken before the edit and compared at the end, to show that neither Save As nor the later
    // Save wrote to the original.
    const QByteArray kept = FileBytes(original);
    QVERIFY(frame_->Apply(editing::SetDuration{editing::SlideTarget::All(), 9}));
    QCOMPARE(ShownTitle(), QString("original.lmf* - Lumiframe"));
    dialogs_->savePaths.push_back(copy);
    frame_->Actions().saveAs->trigger();
    QCOMPARE(ShownTitle(), QString("copy.lmf - Lumiframe"));
    QVERIFY(frame_->Apply(editing::SetDuration{editing::SlideTarget::All(), 7}));
    QCOMPARE(ShownTitle(), QString("copy.lmf* - Lumiframe"));
    // No path is queued for this save, so it has to go to the current file, the copy.
    frame_->Actions().save->trigger();
    QCOMPARE(ShownTitle(), QString("copy.lmf - Lumiframe"));
    QCOMPARE(FileBytes(original), kept);
    // The second edit's 7 is stored as 700; the first edit's 9 would show as 900.
    QVERIFY(FileBytes(copy).contains("Time=\"700\""));
    // The newest project stands first in the list.
    QCOMPARE(settings_->value("RecentProjects/Files").toStringList().value(0),
             QString::fromStdString(copy.string()));
  }

  // Add Photos opens where photos were last added from, in a later run too.
  void addPhotosOpensWherePhotosWereLastAddedFrom() {
    const fs::path holiday = Folder() / "holiday";
    fs::create_directories(holiday);
    dialogs_->photos = {Photo("holiday/a.jpg")};
    frame_->Actions().addPhotos->trigger();
    // An empty answer cancels the dialog; this second opening is there just to record the folder
    // it starts in.
    dialogs_->photos.clear();
    frame_->Actions().addPhotos->trigger();
    QCOMPARE(dialogs_->folders.back(), Asked("photos", holiday));
    // A new frame has nothing in memory, so the folder it opens can come only from the stored
    // settings.
    frame_ = std::make_unique<CMainFrame>(*settings_, BesideTheTests(), dialogs_.get());
    frame_->Actions().addPhotos->trigger();
    QCOMPARE(dialogs_->folders.back(), Asked("photos", holiday));
  }

  // The narration and music dialogs open where the chosen sound is, else where one was last chosen.
  void theSoundDialogsOpenWhereTheSoundIs() {
    const fs::path voices = Folder() / "voices";
    const fs::path tunes = Folder() / "tunes";
    AddPhotos({"a"});
    CRightView& pane = frame_->RightView();
    QWidget* general = pane.PageWidget(CRightView::kGeneralPage);
    pane.SwitchPage(CRightView::kGeneralPage);
    general->findChild<QAbstractButton*>("narration")->click();
    // The sound is never written to disk: here only the folder of its path matters.
    dialogs_->soundPaths.push_back(voices / "hello.mp3");
    general->findChild<QAbstractButton*>("chooseNarration")->click();
    // The first click used up the queued sound, so this one is cancelled and only records where
    // the dialog opened.
    general->findChild<QAbstractButton*>("chooseNarration")->click();
    QCOMPARE(dialogs_->folders.back(), Asked("sound", voices));
    QWidget* global = pane.PageWidget(CRightView::kGlobalPage);
    pane.SwitchPage(CRightView::kGlobalPage);
    global->findChild<QAbstractButton*>("music")->click();
    dialogs_->soundPaths.push_back(tunes / "song.mp3");
    global->findChild<QAbstractButton*>("chooseMusic")->click();
    // No music is chosen yet, so the dialog opens where the narration was picked. The same click
    // then takes song.mp3, and the next one opens in its folder.
    QCOMPARE(dialogs_->folders.back(), Asked("sound", voices));
    global->findChild<QAbstractButton*>("chooseMusic")->click();
    QCOMPARE(dialogs_->folders.back(), Asked("sound", tunes));
  }

  // Where no browser opens, the user is told so with the address to open by hand.
  void withoutABrowserTheAddressIsGiven_data() {
    QTest::addColumn<bool>("watch");  // Watch in Browser after Publish, else Help Topics
    QTest::addColumn<bool>("browserFails");
    QTest::addColumn<QString>("page");
    QTest::newRow("Watch in Browser, no browser") << true << true << "show.html";
    QTest::newRow("Help Topics, no browser") << false << true << "lumiframe.html";
    QTest::newRow("Help Topics, a browser") << false << false << "lumiframe.html";
  }
  void withoutABrowserTheAddressIsGiven() {
    QFETCH(bool, watch);
    QFETCH(bool, browserFails);
    QFETCH(QString, page);
    if (watch) {
      AddPhotos({"a"});
      dialogs_->moviePath = Folder() / "show.swf";
      // Publishing first is what enables Watch in Browser and gives it a page to show.
      frame_->Actions().publish->trigger();
    }
    dialogs_->browserFails = browserFails;
    (watch ? frame_->Actions().watch : frame_->Actions().helpTopics)->trigger();
    QCOMPARE(dialogs_->browserAddresses.size(), std::size_t{1});
    const std::string address = dialogs_->browserAddresses.front();
    // Only the end is compared, since the rest of the address depends on where the files lie.
    QVERIFY2(address.ends_with("/" + page.toStdString()), address.c_str());
    const std::vector<std::string> told{kNoBrowserMessage + address};
    // The message ends with the very address handed to the browser. When a browser does open,
    // nothing is told.
    QCOMPARE(dialogs_->errors, browserFails ? told : std::vector<std::string>{});
  }

  void theAboutBoxNamesTheMakerAndTheLibraries() {
    QMap<QString, QString> labels;
    // Set up before the box opens, because trigger() does not return while the modal box is up.
    // The timer fires in the box's own event loop, reads the labels and closes it.
    QTimer::singleShot(0, this, [&labels] {
      QWidget* about = QApplication::activeModalWidget();
      // If no modal box is up, the map stays empty and the comparisons below fail.
      if (!about) return;
      for (const QLabel* label : about->findChildren<QLabel*>()) {
        labels[label->objectName()] = label->text();
      }
      // Ends the box's event loop, so that trigger() returns and the checks can run.
      about->close();
    });
    frame_->Actions().about->trigger();
    QCOMPARE(labels.value("copyright"), QString("Copyright © 2026 Quendrel"));
    QCOMPARE(labels.value("licence"), QString("Proprietary software: all rights reserved."));
    QVERIFY(labels.value("website").contains("https://quendrel.example/lumiframe"));
    // The version of Qt in use at run time, not the one compiled against.
    QCOMPARE(labels.value("qtVersion"), QString(qVersion()));
    // Two or three numbers with an optional suffix after -, + or ~: "8.15", "8.15.1" and "6.1-dev"
    // match, while "unknown" or an empty label does not. Exact numbers would tie the test to one
    // machine.
    const QRegularExpression dotted("^\\d+\\.\\d+(\\.\\d+)?([-+~].*)?$");
    QVERIFY2(dotted.match(labels.value("vipsVersion")).hasMatch(),
             qPrintable(labels["vipsVersion"]));
    QVERIFY2(dotted.match(labels.value("ffmpegVersion")).hasMatch(),
             qPrintable(labels["ffmpegVersion"]));
    QCOMPARE(labels.value("ruffleVersion"), BundledRuffleVersion());
  }

  // F6 and Shift+F6 go to the next and the previous pane from wherever the focus is: a pane, or a
  // control inside one.
  void f6GoesRoundThePanesFromAnyControl_data() {
    QTest::addColumn<int>("startPane");  // 0 the list, 1 the preview, 2 the property pages
    QTest::addColumn<QString>("start");  // a control inside it; empty for the pane itself
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("pane");
    // QTest checks the type of each value against its column, so the page constants are taken as
    // int.
    const int general = CRightView::kGeneralPage;
    const int global = CRightView::kGlobalPage;
    // The panes form a ring of 0, 1, 2. F6 from 2 wraps to 0 and Shift+F6 from 0 wraps to 2; the
    // other rows start from a control inside a pane, which has to count as that pane.
    QTest::newRow("the list, F6") << 0 << "" << global << false << 1;
    QTest::newRow("the list, Shift+F6") << 0 << "" << global << true << 2;
    QTest::newRow("the Preview button, F6") << 1 << "preview" << global << false << 2;
    QTest::newRow("the Preview button, Shift+F6") << 1 << "preview" << global << true << 0;
    QTest::newRow("a slide page's field, F6") << 2 << "duration" << general << false << 0;
    QTest::newRow("a slide page's field, Shift+F6") << 2 << "duration" << general << true << 1;
    QTest::newRow("the movie page's field, F6") << 2 << "frameRate" << global << false << 0;
    QTest::newRow("the page tabs, Shift+F6") << 2 << "pageTabs" << global << true << 1;
  }
  void f6GoesRoundThePanesFromAnyControl() {
    QFETCH(int, startPane);
    QFETCH(QString, start);
    QFETCH(int, page);
    QFETCH(bool, backwards);
    QFETCH(int, pane);
    // The slide pages are enabled only when there is a slide, and the rows on the General page
    // need one.
    AddPhotos({"a"});
    frame_->RightView().SwitchPage(page);
    frame_->show();
    frame_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
    // The order has to match the numbers in the startPane and pane columns.
    const QList<QWidget*> panes{frame_->findChild<XListView*>(), &frame_->Preview(),
                                &frame_->RightView()};
    QWidget* focus =
        start.isEmpty() ? panes[startPane] : panes[startPane]->findChild<QWidget*>(start);
    // A control on a page that is not showing cannot take the focus, so a wrong page in a row
    // fails here and not at the key press.
    QVERIFY(focus && focus->isVisible());
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key_F6, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* now = QApplication::focusWidget();
    QVERIFY(now);
    // A pane may hand the focus on to a control inside it, so either the pane or one of its
    // descendants will do. isAncestorOf() is false for the widget itself, hence both checks.
    QVERIFY2(panes[pane] == now || panes[pane]->isAncestorOf(now), qPrintable(now->objectName()));
  }
};

}  // namespace lumiframe::app

// Supplies main() with a QApplication. The moc output is included after it because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(lumiframe::app::MainFrameTest)
#include "main_frame_test.moc"
