// The property pane and its slide, pan-zoom, transition and movie pages, driven as a user would.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/pages/right_view.h"
#include "app/shell/pending_typing.h"
#include "doc/project_file.h"
#include "scripted_dialogs.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::app {
namespace {

// Slides of 400 x 300 photos at "/photos/<n>.jpg"; slide n plays n seconds, the first is selected.
doc::Album AlbumOf(int count) {
  doc::Album album;
  for (int i = 1; i <= count; ++i) {
    auto slide = std::make_unique<doc::Slide>();
    slide->path = "/photos/" + std::to_string(i) + ".jpg";
    // The reduced picture is supplied directly and agrees with the ratio: 400 / 10 = 40 and 300 /
    // 10 = 30.
    slide->picture = std::make_unique<base::Image>(40, 30);
    slide->reductionRatio = 10.0f;
    slide->photoWidth = 400;
    slide->photoHeight = 300;
    slide->duration = i;
    slide->transitionId = vocabulary::kNoTransition;
    // Only slide 0 is selected, so edits on the selection touch one slide until a test changes
    // that.
    slide->selected = i == 1;
    album.AppendSlide(std::move(slide));
  }
  return album;
}

// Slides as the demo has them, with what a page could only keep by leaving it alone: positions
// left of and above the frame, a half-transparent key, unequal scales, fit flags, a crop of the
// whole photo, a caption without text, and numbers a file may hold out of range.
doc::Album DemoLikeAlbum() {
  doc::Album album = AlbumOf(4);
  doc::Slide& zooming = album.MutableSlide(1);
  zooming.transitionId = vocabulary::TransitionRows()[5].id;
  zooming.end = {-120, -90, 125, 125, 100};
  doc::Slide& odd = album.MutableSlide(2);
  odd.start = {-216, 14, 150, 120, 40, true, true, false, true};
  // The pan-zoom page takes positions from -14400 to 14400 and zooms from 1 to 500, so -99999, 0
  // and 900 would each be altered if the page wrote back what it shows.
  odd.end = {-99999, 0, 0, 900, 150};
  odd.cropEnabled = true;
  odd.cropRight = 400;
  odd.cropBottom = 300;
  // The duration field clamps to 1 to 999, and so does the transition's, so 1500 and the 0 below
  // would both change if merely looking at them stored them.
  odd.duration = 1500;
  odd.transitionDuration = 0;
  // A path that is set but empty, as distinct from slide 3, which has narration switched on and no
  // path set here.
  odd.narrationPath = doc::PathText("");
  doc::Caption caption;
  caption.size = 150;
  caption.xPos = -4;
  odd.captions.push_back(caption);
  album.MutableSlide(3).narrationEnabled = true;
  doc::MovieSettings settings = album.Settings();
  // Above the 120 that the frame rate field accepts; the panel height of 0 below is likewise a
  // value that a write-back could replace.
  settings.frameRate = 999;
  settings.navPanel = {true, vocabulary::kBlack, 0};
  album.SetSettings(settings);
  return album;
}

}  // namespace

// Each test opens the pane on a session of its own, acts through the helpers below and then
// compares the album with what the controls show. Storing a value and displaying it are separate
// steps, so many tests check both.
class PropertyPagesTest : public QObject {
  Q_OBJECT

 private:
  void Open(int count) { Open(AlbumOf(count)); }
  void Open(doc::Album album) {
    session_ = std::make_unique<AlbumSession>(std::move(album));
    PageContext context{*session_, dialogs_, *settings_};
    pane_ = std::make_unique<CRightView>(context, std::vector<std::string>{"DejaVu Sans"});
    // As in the main window, a command (here a tab clicked) sees a value still being typed.
    new PendingTyping(*pane_);
    pane_->resize(640, 260);
    pane_->show();
    // An empty album has no current slide; the pane is then not given one and keeps the state it
    // was built with.
    if (const doc::Slide* current = session_->Editor().CurrentSlide()) {
      pane_->SetCurrentSlide(current);
    }
  }
  const doc::Album& Album() const { return session_->Album(); }
  const doc::Slide& Slide(int index) const { return Album().SlideAt(index); }
  // QVERIFY returns from this helper only, so after a refused edit the failure is recorded but the
  // calling test runs on.
  void Apply(editing::Edit edit) { QVERIFY(session_->Apply(std::move(edit)).Ok()); }
  void ClickTab(int index) {
    QTabBar* tabs = pane_->Tabs();
    // A real mouse click rather than a call that sets the index, so that typing still pending is
    // handled as it is for a user.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  }
  template <typename T = QLineEdit>
  T* Find(int page, const char* name) const {
    T* found = pane_->PageWidget(page)->findChild<T*>(name);
    // A helper that returns a value cannot use QVERIFY, so a missing control ends the whole test
    // program.
    if (!found) qFatal("no control %s", name);
    return found;
  }
  // Several buttons of a page can carry the same text; `which` counts them from 0 in the order
  // findChildren returns them.
  QPushButton* Button(int page, const QString& text, int which = 0) const {
    QList<QPushButton*> matching;
    for (QPushButton* button : pane_->PageWidget(page)->findChildren<QPushButton*>()) {
      if (button->text() == text) matching << button;
    }
    // Guards the index below: with one match, `which` may only be 0.
    if (matching.size() <= which) qFatal("no button %s", qPrintable(text));
    return matching[which];
  }
  // Types into a field, replacing its text, and leaves it with Enter.
  static void Type(QLineEdit* field, const QString& text, bool leave = true) {
    // The user types into the field that has the focus.
    field->window()->activateWindow();
    // A field gets real focus only in an active window, and without focus there would be no
    // leaving it either, which is what stores a value.
    if (!QTest::qWaitForWindowActive(field->window())) qFatal("the pane is not active");
    field->setFocus();
    field->selectAll();
    // Cleared by a key of its own because keyClicks sends nothing for an empty text, and the tests
    // that type "" need the field emptied.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    // Without Return the text stays in the field with the focus still there, which is the state
    // the tests of pending values start from.
    if (leave) QTest::keyClick(field, Qt::Key_Return);
  }
  void Select(int index) { Apply(editing::SelectOne{index}); }
  QByteArray SavedProject() const {
    const QString path = folder_.filePath("album.lmf");
    // Each call overwrites the same file, so a caller that wants to compare two states keeps the
    // returned bytes.
    if (!doc::WriteProject(Album(), path.toStdString())) qFatal("the project was not written");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("the project cannot be read");
    return file.readAll();
  }
  // Gives each enabled field of the shown page the focus in turn, then takes it away.
  void VisitFields(int page) {
    for (QLineEdit* field : pane_->PageWidget(page)->findChildren<QLineEdit*>()) {
      // Focusing the next field takes the focus from the one before, so each field is left in
      // turn; the tab strip takes it from the last one.
      if (field->isEnabled() && field->isVisible()) field->setFocus(Qt::TabFocusReason);
    }
    pane_->Tabs()->setFocus(Qt::TabFocusReason);
  }
  // Every caption row of the text page, and every key point of the pan-zoom page.
  void VisitChoices(int page) {
    if (page == CRightView::kTextPage) {
      auto* rows = Find<QListWidget>(page, "captionList");
      for (int row = 0; row < rows->count(); ++row) {
        rows->setCurrentRow(row);
        VisitFields(page);
      }
    }
    if (page == CRightView::kPanZoomPage) {
      auto* keyPoint = Find<QComboBox>(page, "keyPoint");
      // Start is row 0, where the box stands at first. Going to 1 and back makes two real changes,
      // whereas setting the row it already has would signal nothing.
      for (int row : {1, 0}) {
        keyPoint->setCurrentIndex(row);
        VisitFields(page);
      }
    }
  }

  // Members are destroyed in reverse order, so the folder outlasts the settings file kept in it.
  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<AlbumSession> session_;
  std::unique_ptr<CRightView> pane_;

 private slots:
  void init() {
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
  }
  void cleanup() {
    // The pane was built on the session and the settings, so it has to go before them.
    pane_.reset();
    session_.reset();
    settings_.reset();
  }

  // The pane.

  void withoutASlideOnlyTheMoviePageCanBeReached() {
    Open(0);
    // QCOMPARE wants both sides of one type, hence the cast to int.
    QCOMPARE(pane_->ActivePage(), int(CRightView::kGlobalPage));
    for (int tab = 0; tab < CRightView::kGlobalPage; ++tab) {
      QVERIFY(!pane_->Tabs()->isTabEnabled(tab));
    }
    QVERIFY(pane_->Tabs()->isTabEnabled(CRightView::kGlobalPage));
    QCOMPARE(pane_->Tabs()->height(), CRightView::kTabStripHeight);
    // QRect::bottom() is top + height - 1, so the strip touches the lower edge: for a pane 260
    // high the last row is 259.
    QCOMPARE(pane_->Tabs()->geometry().bottom(), pane_->height() - 1);
  }

  void aFirstSlideEnablesTheTabsButKeepsTheMoviePage() {
    Open(2);
    // Open has already handed the first slide to the pane, so this shows that a new current slide
    // enables tabs without switching pages.
    QCOMPARE(pane_->ActivePage(), int(CRightView::kGlobalPage));
    for (int tab = 0; tab < CRightView::kPageCount; ++tab) {
      QVERIFY(pane_->Tabs()->isTabEnabled(tab));
    }
  }

  void removingTheCurrentSlideShowsTheMoviePage() {
    Open(2);
    ClickTab(CRightView::kTransitionPage);
    // Removes slide 0, the selected one. The other slide moves to index 0 and becomes current, yet
    // the page goes back to the movie page.
    Apply(editing::RemoveSelected{editing::ListViewport{}});
    QCOMPARE(pane_->ActivePage(), int(CRightView::kGlobalPage));
    QCOMPARE(pane_->CurrentSlide(), &Slide(0));
    // The same edit works again because the slide that remained was selected in its turn; now the
    // album is empty.
    Apply(editing::RemoveSelected{editing::ListViewport{}});
    QCOMPARE(pane_->CurrentSlide(), nullptr);
    QVERIFY(!pane_->Tabs()->isTabEnabled(CRightView::kGeneralPage));
  }

  void aTypedDurationIsStoredWhenTheTabChanges() {
    Open(2);
    ClickTab(CRightView::kGeneralPage);
    Type(Find(CRightView::kGeneralPage, "duration"), "42", false);
    // Typing alone stores nothing, so the slide still has its 1 second; the tab click below is
    // what commits 42.
    QCOMPARE(Slide(0).duration, 1);
    ClickTab(CRightView::kTransitionPage);
    QCOMPARE(pane_->ActivePage(), int(CRightView::kTransitionPage));
    QCOMPARE(Slide(0).duration, 42);
  }

  void panZoomValuesGoToThePreviousSlideWhenTheSlideChanges() {
    Open(2);
    ClickTab(CRightView::kPanZoomPage);
    Type(Find(CRightView::kPanZoomPage, "left"), "77", false);
    // The user goes to the list, which takes the focus, and picks the next slide there.
    Find(CRightView::kPanZoomPage, "left")->clearFocus();
    // Slide 0 must have received the 77 by now; a value stored only after this change would land
    // on slide 1.
    Select(1);
    QCOMPARE(Slide(0).start.xPos, 77);
    QCOMPARE(pane_->CurrentSlide(), &Slide(1));
    QCOMPARE(Find(CRightView::kPanZoomPage, "left")->text(), QString::number(Slide(1).start.xPos));
  }

  // Showing a value, leaving its field, switching the key point, the tab or the slide never
  // changes the album, whatever it holds.
  void lookingAtEveryPageChangesNothing() {
    Open(DemoLikeAlbum());
    // In an inactive window the fields would not gain or lose focus, and the test would pass
    // without having visited anything.
    QVERIFY(QTest::qWaitForWindowActive(pane_.get()));
    const QByteArray before = SavedProject();
    // The second round meets pages that have already shown other slides, so values left over from
    // one slide and written to another would show up.
    for (int round = 0; round < 2; ++round) {
      for (int index = 0; index < Album().SlideCount(); ++index) {
        Select(index);
        for (int page = 0; page < CRightView::kPageCount; ++page) {
          ClickTab(page);
          VisitFields(page);
          VisitChoices(page);
        }
      }
    }
    // The visit ends with slide 3 selected where it began with slide 0, so equal bytes also
    // require that the selection stays out of the project file.
    QCOMPARE(SavedProject(), before);
    // Select applies an edit for each slide, so this holds only if selecting is neither an undo
    // step nor a modification.
    QVERIFY(!session_->Editor().CanUndo());
    QVERIFY(!Album().Modified());
  }

  // The slide page.

  void theDurationIsClamped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // Durations run from 1 to 999: 0 becomes 1, 1500 becomes 999, and an empty field counts as the
    // minimum.
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("1500") << "1500" << 999;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("12") << "12" << 12;
  }
  void theDurationIsClamped() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Open(2);
    ClickTab(CRightView::kGeneralPage);
    QLineEdit* duration = Find(CRightView::kGeneralPage, "duration");
    Type(duration, typed);
    QCOMPARE(Slide(0).duration, stored);
    // The field has to be rewritten with the clamped number, or it would go on showing 1500 over a
    // stored 999.
    QCOMPARE(duration->text(), QString::number(stored));
  }

  void applyToSelectedWithNothingSelectedChangesNothing() {
    Open(3);
    ClickTab(CRightView::kGeneralPage);
    // Slide 0 was the only selected one, so toggling it leaves nothing selected.
    Apply(editing::ToggleSelected{0});
    Type(Find(CRightView::kGeneralPage, "duration"), "9", false);
    Button(CRightView::kGeneralPage, "Apply to Selected Slides")->click();
    QCOMPARE(Slide(2).duration, 3);
    // The typed 9 is not even stored on the current slide, since click() moves no focus and so
    // does not leave the field.
    QVERIFY(!Album().Modified());
    Button(CRightView::kGeneralPage, "Apply to All Slides")->click();
    // The button reads the 9 still standing in the field, and this time it reaches the current
    // slide as well as the others.
    for (const doc::Slide& slide : Album().Slides()) QCOMPARE(slide.duration, 9);
  }

  void narrationOffKeepsThePath() {
    Open(1);
    ClickTab(CRightView::kGeneralPage);
    auto* narration = Find<QAbstractButton>(CRightView::kGeneralPage, "narration");
    QPushButton* choose = Button(CRightView::kGeneralPage, "...");
    QVERIFY(!choose->isEnabled());
    narration->click();
    QVERIFY(choose->isEnabled());
    // The scripted dialog answers with this path when the button asks for a sound.
    dialogs_.soundPaths = {"/sounds/voice.mp3"};
    choose->click();
    // The second click switches narration off. The path must survive it, so that the third click
    // brings back the same file.
    narration->click();
    QVERIFY(!Slide(0).narrationEnabled);
    QVERIFY(!choose->isEnabled());
    QCOMPARE(Slide(0).narrationPath->Str(), std::string("/sounds/voice.mp3"));
    narration->click();
    QVERIFY(Slide(0).narrationEnabled);
    QCOMPARE(Find(CRightView::kGeneralPage, "narrationPath")->text(), "/sounds/voice.mp3");
  }

  // The pan-zoom page.

  void choosingTheEndKeyStoresTheShownStartFirst() {
    Open(1);
    ClickTab(CRightView::kPanZoomPage);
    Type(Find(CRightView::kPanZoomPage, "top"), "40", false);
    // The same fields serve both keys. The pending 40 has to be stored in the start key before the
    // end key's values replace it on the page.
    Find<QComboBox>(CRightView::kPanZoomPage, "keyPoint")->setCurrentIndex(1);
    QCOMPARE(Slide(0).start.yPos, 40);
    QCOMPARE(Find(CRightView::kPanZoomPage, "top")->text(), QString::number(Slide(0).end.yPos));
  }

  void theTopFieldSetsTheDistanceFromTheTop() {
    Open(1);
    ClickTab(CRightView::kPanZoomPage);
    const int left = Slide(0).start.xPos;
    Type(Find(CRightView::kPanZoomPage, "top"), "40");
    QCOMPARE(Slide(0).start.yPos, 40);
    // A swap of the two axes would show here, as the left position must not move.
    QCOMPARE(Slide(0).start.xPos, left);
  }

  void applyToAllSetsOnlyTheChosenKey() {
    Open(3);
    ClickTab(CRightView::kPanZoomPage);
    const doc::PanZoomKey start = Slide(1).start;
    Find<QComboBox>(CRightView::kPanZoomPage, "keyPoint")->setCurrentIndex(1);
    // The three values are left pending, so the button has to gather them from the fields and not
    // from the slide.
    Type(Find(CRightView::kPanZoomPage, "top"), "12", false);
    Type(Find(CRightView::kPanZoomPage, "left"), "34", false);
    Type(Find(CRightView::kPanZoomPage, "zoom"), "150", false);
    Button(CRightView::kPanZoomPage, "Apply to All Slides")->click();
    for (const doc::Slide& slide : Album().Slides()) {
      // Left comes before top in the key, so 34 precedes 12 although top was typed first; the one
      // zoom value fills both scales.
      QCOMPARE(slide.end, (doc::PanZoomKey{34, 12, 150, 150, 100}));
    }
    QCOMPARE(Slide(1).start, start);
  }

  // Positions take a minus sign; every number is brought into the range a movie holds, and the
  // field shows what was stored.
  void panZoomFieldsTakeWhatAMovieHolds_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("left -216") << "left"
                               << "-216" << -216;
    QTest::newRow("top -90") << "top"
                             << "-90" << -90;
    // The number does not fit in 32 bits, so it has to end at the limit of -14400 instead of
    // wrapping round or turning into 0.
    QTest::newRow("far left") << "left"
                              << "-99999999999" << -14400;
    QTest::newRow("far down") << "top"
                              << "20000" << 14400;
    QTest::newRow("zoom 0") << "zoom"
                            << "0" << 1;
    // Zoom runs from 1 to 500, so 9999 stops at 500 and the 0 above is raised to 1.
    QTest::newRow("zoom 9999") << "zoom"
                               << "9999" << 500;
    QTest::newRow("zoom 250") << "zoom"
                              << "250" << 250;
  }
  void panZoomFieldsTakeWhatAMovieHolds() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Open(1);
    ClickTab(CRightView::kPanZoomPage);
    // qPrintable points into a temporary that lives to the end of this statement, which is long
    // enough for the lookup.
    QLineEdit* edit = Find(CRightView::kPanZoomPage, qPrintable(field));
    Type(edit, typed);
    const doc::PanZoomKey& key = Slide(0).start;
    // Zoom has one field but two scales; the horizontal one is read here.
    const int value = field == "left" ? key.xPos : field == "top" ? key.yPos : key.xScale;
    QCOMPARE(value, stored);
    QCOMPARE(edit->text(), QString::number(stored));
  }

  // The transition page.

  void theTransitionDurationIsClampedOnlyWhenLeft() {
    Open(2);
    ClickTab(CRightView::kTransitionPage);
    QLineEdit* duration = Find(CRightView::kTransitionPage, "transitionDuration");
    Type(duration, "1500", false);
    // Index 1 picks the second button with this text, the one for the duration. The field still
    // holds 1500, and slide 1 has 1 afterwards, not 999: clamping waits until the field is left.
    Button(CRightView::kTransitionPage, "Apply to All Slides", 1)->click();
    QCOMPARE(Slide(1).transitionDuration, 1);
    QTest::keyClick(duration, Qt::Key_Return);
    QCOMPARE(duration->text(), "999");
    QCOMPARE(Slide(0).transitionDuration, 999);
    Type(duration, "0");
    QCOMPARE(duration->text(), "1");
    QCOMPARE(Slide(0).transitionDuration, 1);
  }

  void theListShowsEnglishNamesAndStoresTheIdentifier() {
    Open(2);
    ClickTab(CRightView::kTransitionPage);
    auto* list = Find<QListWidget>(CRightView::kTransitionPage, "transitions");
    QCOMPARE(list->count(), vocabulary::kTransitionRowCount);
    QCOMPARE(list->currentRow(), 0);  // the slide has no transition
    const vocabulary::TransitionRow& fade = vocabulary::TransitionRows()[5];
    // List rows follow the catalogue's order, so row 5 of one is row 5 of the other.
    QCOMPARE(list->item(5)->text(),
             QString::fromStdString(vocabulary::TransitionDisplayName(fade)));
    // Choosing a row stores the transition at once and on the current slide only; no button is
    // needed.
    list->setCurrentRow(5);
    QCOMPARE(Slide(0).transitionId, fade.id);
    QCOMPARE(Slide(1).transitionId, vocabulary::kNoTransition);
    // This edit comes from outside the page, as an undo would, and the list has to move to the new
    // row by itself.
    Apply(editing::SetTransition{editing::SlideTarget::One(Slide(0)),
                                 vocabulary::TransitionRows()[7].id});
    QCOMPARE(list->currentRow(), 7);
  }

  void randomizeNeverChoosesNoTransition() {
    // Twenty slides give a random choice that wrongly included "no transition" many chances to
    // show itself.
    Open(20);
    ClickTab(CRightView::kTransitionPage);
    Button(CRightView::kTransitionPage, "Randomize")->click();
    for (const doc::Slide& slide : Album().Slides()) {
      QVERIFY(slide.transitionId != vocabulary::kNoTransition);
    }
    auto* list = Find<QListWidget>(CRightView::kTransitionPage, "transitions");
    // Each item carries its transition's identifier as user data, which ties the highlighted row
    // to what slide 0 was given.
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toInt(), Slide(0).transitionId);
  }

  // The movie page.

  void leavingAnUnchangedFrameSizeKeepsThePanZoomWork() {
    Open(1);
    // A key that fitting the photo to the frame would overwrite, so it reveals whether a refit
    // took place.
    Apply(editing::SetPanZoomKey{editing::SlideTarget::One(Slide(0)), editing::KeyPoint::kEnd,
                                 doc::PanZoomKey{1, 2, 300, 300, 100}});
    // The width is already 640, so leaving the field must not count as a new size. No tab click is
    // needed because Open leaves the movie page showing.
    Type(Find(CRightView::kGlobalPage, "frameWidth"), "640");
    QCOMPARE(Slide(0).end, (doc::PanZoomKey{1, 2, 300, 300, 100}));
  }

  // A 400 x 300 photo fills a 640 x 480 frame; a 300 x 400 one is scaled by 480 / 400 in single
  // precision, a little above 1.2, and lands at 139 rather than 140.
  void aNewFrameSizeFitsEveryPhoto_data() {
    QTest::addColumn<int>("photoWidth");
    QTest::addColumn<int>("photoHeight");
    QTest::addColumn<int>("x");
    QTest::newRow("400 x 300") << 400 << 300 << 0;
    // At 1.2 the width is 300 x 1.2 = 360, which leaves (640 - 360) / 2 = 140. The slightly larger
    // scale puts the result just under 140, and dropping the fraction gives 139.
    QTest::newRow("300 x 400") << 300 << 400 << 139;
  }
  void aNewFrameSizeFitsEveryPhoto() {
    QFETCH(int, photoWidth);
    QFETCH(int, photoHeight);
    QFETCH(int, x);
    doc::Album album = AlbumOf(1);
    album.MutableSlide(0).photoWidth = photoWidth;
    album.MutableSlide(0).photoHeight = photoHeight;
    // Makes the two keys differ beforehand, so that their equality at the end proves both were
    // fitted anew.
    album.MutableSlide(0).end.xPos = 99;
    doc::MovieSettings small = album.Settings();
    small.frameWidth = 320;
    small.frameHeight = 240;
    album.SetSettings(small);
    Open(std::move(album));
    // Each field is committed separately, so the frame is 640 x 240 for a moment; the final
    // positions must come from 640 x 480 alone.
    Type(Find(CRightView::kGlobalPage, "frameWidth"), "640");
    Type(Find(CRightView::kGlobalPage, "frameHeight"), "480");
    QCOMPARE(Album().Settings().frameWidth, 640);
    QCOMPARE(Album().Settings().frameHeight, 480);
    QCOMPARE(Slide(0).start.xPos, x);
    QCOMPARE(Slide(0).start.yPos, 0);
    QCOMPARE(Slide(0).end, Slide(0).start);
  }

  void aFrameSideOfZeroIsRefused() {
    Open(1);
    QLineEdit* height = Find(CRightView::kGlobalPage, "frameHeight");
    Type(height, "0");
    // The old height comes back. Unlike a frame rate of 0, which becomes 1, a side of 0 is not
    // raised to a minimum.
    QCOMPARE(height->text(), "480");
    QCOMPARE(Album().Settings().frameHeight, 480);
  }

  void movieFieldsTakeWhatAMovieHolds_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("rate 0") << "frameRate"
                            << "0" << 1;
    // Frame rates run from 1 to 120, while the two frame sides and the panel height stop at 2880.
    QTest::newRow("rate 999") << "frameRate"
                              << "999" << 120;
    QTest::newRow("rate 25") << "frameRate"
                             << "25" << 25;
    QTest::newRow("huge width") << "frameWidth"
                                << "99999999999" << 2880;
    QTest::newRow("tall frame") << "frameHeight"
                                << "5000" << 2880;
    QTest::newRow("tall panel") << "navPanelHeight"
                                << "5000" << 2880;
  }
  void movieFieldsTakeWhatAMovieHolds() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Open(1);
    // The panel's height field can be used only while the panel is on. Switching it on does no
    // harm to the rows for other fields.
    Find<QAbstractButton>(CRightView::kGlobalPage, "navPanel")->click();
    QLineEdit* edit = Find(CRightView::kGlobalPage, qPrintable(field));
    Type(edit, typed);
    const doc::MovieSettings& settings = Album().Settings();
    // An unlisted field name falls through to the panel height, so a row for a new field needs a
    // branch here too.
    const int value = field == "frameRate"     ? settings.frameRate
                      : field == "frameWidth"  ? settings.frameWidth
                      : field == "frameHeight" ? settings.frameHeight
                                               : settings.navPanel.height;
    QCOMPARE(value, stored);
    QCOMPARE(edit->text(), QString::number(stored));
  }

  void anEmptyPanelHeightIsTheStandardHeight() {
    Open(0);
    Find<QAbstractButton>(CRightView::kGlobalPage, "navPanel")->click();
    QLineEdit* height = Find(CRightView::kGlobalPage, "navPanelHeight");
    Type(height, "50");
    QCOMPARE(Album().Settings().navPanel.height, 50);
    // An empty height means the default, not the 50 stored before and not a minimum of 1.
    Type(height, "");
    QCOMPARE(Album().Settings().navPanel.height, doc::kDefaultNavPanelHeight);
    // The literal pins the default at 32; the comparison above would follow the constant if it
    // changed.
    QCOMPARE(height->text(), "32");
    Find<QAbstractButton>(CRightView::kGlobalPage, "navPanel")->click();
    QVERIFY(!height->isEnabled());
    QCOMPARE(Album().Settings().navPanel.height, doc::kDefaultNavPanelHeight);
  }

  void theMoviePageFollowsUndo() {
    Open(0);
    // Loop is on in a new album, so this click turns it off. With the link and the address that
    // makes three edits, undone below in reverse order.
    Find<QAbstractButton>(CRightView::kGlobalPage, "loop")->click();
    Find<QAbstractButton>(CRightView::kGlobalPage, "link")->click();
    Type(Find(CRightView::kGlobalPage, "url"), "https://example.org/");
    QVERIFY(!Album().Settings().loop);
    QCOMPARE(Album().Settings().link.url, std::string("https://example.org/"));
    session_->Undo();
    QCOMPARE(Find(CRightView::kGlobalPage, "url")->text(), "");
    session_->Undo();
    // Undoing the link switches it off, which disables the address field that depends on it.
    QVERIFY(!Find(CRightView::kGlobalPage, "url")->isEnabled());
    session_->Undo();
    QVERIFY(Find<QAbstractButton>(CRightView::kGlobalPage, "loop")->isChecked());
    // Back at the state it was opened in, the album counts as unmodified even though edits were
    // made and undone.
    QVERIFY(!Album().Modified());
  }

  // One undo puts back each slide page's edit, and the page shows it.
  void oneUndoPutsBackEachPagesEdit_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("duration") << int(CRightView::kGeneralPage) << "duration";
    QTest::newRow("pan-zoom") << int(CRightView::kPanZoomPage) << "zoom";
    QTest::newRow("transition duration")
        << int(CRightView::kTransitionPage) << "transitionDuration";
    QTest::newRow("frame rate") << int(CRightView::kGlobalPage) << "frameRate";
  }
  void oneUndoPutsBackEachPagesEdit() {
    QFETCH(int, page);
    QFETCH(QString, field);
    // With a transition, whose length the project keeps.
    doc::Album album = AlbumOf(1);
    album.MutableSlide(0).transitionId = vocabulary::TransitionRows()[5].id;
    Open(std::move(album));
    ClickTab(page);
    QLineEdit* edit = Find(page, qPrintable(field));
    const QString before = edit->text();
    // 7 lies within the range of each of the four fields, so it is stored as typed, and it differs
    // from what they show at first.
    Type(edit, "7");
    QVERIFY(Album().Modified());
    session_->Undo();
    QCOMPARE(edit->text(), before);
    QVERIFY(!Album().Modified());
    // Nothing is left to undo, so the typed value took exactly one step and selecting the tab took
    // none.
    QVERIFY(!session_->Editor().CanUndo());
  }

  // Each page with a slide loaded, saved as page_<tab>.png when LUMIFRAME_SCREENSHOT_DIR names a
  // folder.
  void screenshots() {
    const QString folder = qEnvironmentVariable("LUMIFRAME_SCREENSHOT_DIR");
    // An unset variable and an empty one both skip the test, so ordinary runs write no pictures.
    if (folder.isEmpty()) QSKIP("LUMIFRAME_SCREENSHOT_DIR is not set");
    QVERIFY(QDir().mkpath(folder));
    doc::Album album = AlbumOf(3);
    doc::Slide& slide = album.MutableSlide(0);
    slide.duration = 5;
    slide.transitionId = vocabulary::TransitionRows()[5].id;
    slide.narrationEnabled = true;
    slide.narrationPath = doc::PathText("/home/me/Music/welcome.mp3");
    for (const char* text : {"Summer by the sea", "Day one"}) {
      doc::Caption caption;
      caption.text = text;
      caption.fontName = "DejaVu Sans";
      caption.size = 24;
      caption.xPos = caption.yPos = 10;
      caption.colour = vocabulary::kWhite;
      slide.captions.push_back(caption);
    }
    doc::MovieSettings settings = album.Settings();
    settings.link = {true, "https://example.org/", "_blank"};
    settings.navPanel.enabled = true;
    album.SetSettings(settings);
    Open(std::move(album));
    // The names are matched to pages by position: they have to follow the tab order, and a further
    // page needs a further name or the loop reads past the array.
    const char* names[] = {"general", "text", "panzoom", "transition", "global"};
    for (int page = 0; page < CRightView::kPageCount; ++page) {
      ClickTab(page);
      QVERIFY(pane_->grab().save(folder + "/page_" + names[page] + ".png"));
    }
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::PropertyPagesTest)
#include "property_pages_test.moc"
