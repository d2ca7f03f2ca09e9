// The thumbnail list's mouse, keyboard, in-place editor and context menu, on a real widget.
#include "app/list/x_list_view.h"

#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/list/num_edit.h"
#include "app/list/x_list_view_accessible.h"
#include "editing/selection.h"

namespace lumiframe::app {
namespace {

// Drives an XListView on an AlbumSession with made-up mouse, key, wheel and drop events, and reads
// the result from the album, the undo state, the list's signals or its pixels. OpenAlbum builds
// the pair and fixes the viewport at 220 x 400, so a point can be worked out from a row number
// alone. Rows and album indices count from 0, slide numbers from 1. A context menu holds up the
// mouse events that open it, so what a test does in the menu is queued on a timer beforehand.
constexpr int kClientWidth = 220;  // items 170 pixels high, thumbnails 120 pixels square
constexpr int kItemHeight = 170;

// Slide i is named i.jpg and lasts i seconds, so a test can recognise it after it has moved. The
// pictures are made in memory and no file has to exist; a count of 0 gives the empty album.
doc::Album AlbumOf(int count) {
  doc::Album album;
  for (int i = 1; i <= count; ++i) {
    auto slide = std::make_unique<doc::Slide>();
    slide->path = "/photos/" + std::to_string(i) + ".jpg";
    slide->picture = std::make_unique<base::Image>(40, 30);
    slide->photoWidth = 400;
    slide->photoHeight = 300;
    slide->duration = i;
    album.AppendSlide(std::move(slide));
  }
  return album;
}

// Right and bottom lie just outside the rectangle, so the differences are its width and height.
QRect ToQRect(const editing::Rect& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The slide numbers, counted from 1, of the selected slides in album order: indices 0 and 2 give
// {1, 3}.
std::vector<int> Selected(const doc::Album& album) {
  std::vector<int> positions;
  for (int i = 0; i < album.SlideCount(); ++i) {
    if (album.SlideAt(i).selected) positions.push_back(i + 1);
  }
  return positions;
}

}  // namespace

class XListViewTest : public QObject {
  Q_OBJECT

 private:
  void Open(int count) { OpenAlbum(AlbumOf(count)); }
  void OpenAlbum(doc::Album album) {
    session_ = std::make_unique<AlbumSession>(std::move(album));
    list_ = std::make_unique<XListView>(*session_);
    // Points such as DurationBox are counted from the right edge of this width. The list is
    // therefore made wider than the viewport by a scroll bar and 4 pixels, and the viewport is
    // sized again once the list has been shown.
    list_->viewport()->setFixedSize(kClientWidth, 400);
    list_->resize(kClientWidth + list_->verticalScrollBar()->sizeHint().width() + 4, 404);
    list_->show();
    QVERIFY(QTest::qWaitForWindowExposed(list_.get()));
    list_->viewport()->resize(kClientWidth, 400);
  }
  // A point inside the thumbnail of the slide at this visible row.
  QPoint Thumbnail(int row) const { return {80, row * kItemHeight + 60}; }
  // Row 0 gives (170, 85) and row 1 gives (170, 255). As in Thumbnail, the row is the one seen on
  // the screen, whatever the list is scrolled to.
  QPoint DurationBox(int row) const { return {kClientWidth - 50, row * kItemHeight + 85}; }
  void Click(QPoint point, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, modifiers, point);
  }
  const doc::Album& Album() const { return session_->Album(); }

  std::unique_ptr<AlbumSession> session_;
  std::unique_ptr<XListView> list_;

 private slots:
  // Without the factory, Qt would describe the list by its own general interface and not by the
  // one eachItemHasAnAccessibleName checks.
  void initTestCase() { QAccessible::installFactory(ListAccessibilityFactory); }
  void cleanup() {
    // The list was built on *session_, so it goes first. The members are declared in the order
    // that gives the same sequence on destruction.
    list_.reset();
    session_.reset();
  }

  // Slide 1, Shift on 3 selects all three; Ctrl on 2 takes it out, slide 1 stays current.
  void shiftAndCtrlClicks() {
    Open(3);
    Click(Thumbnail(0));
    Click(Thumbnail(2), Qt::ShiftModifier);
    QCOMPARE(Selected(Album()), (std::vector<int>{1, 2, 3}));
    // The Shift click extends the range from slide 1 without moving the anchor to slide 3.
    QCOMPARE(session_->Editor().Anchor(), 1);
    Click(Thumbnail(1), Qt::ControlModifier);
    QCOMPARE(Selected(Album()), (std::vector<int>{1, 3}));
    QCOMPARE(session_->Editor().CurrentSlide(), &Album().SlideAt(0));
  }

  void aClickOnAScrolledRowHitsItsSlide() {
    Open(6);
    // Two items, 340 pixels, are scrolled away, so visible row 1 is index 3: the click at y = 230
    // falls on 570 in the list, and 570 / 170 is 3.
    list_->verticalScrollBar()->setValue(2 * kItemHeight);
    Click(Thumbnail(1));
    QCOMPARE(Selected(Album()), (std::vector<int>{4}));
    Click({80, 1 * kItemHeight + kItemHeight - 5});  // the item's lower margin: still slide 4
    QCOMPARE(Selected(Album()), (std::vector<int>{4}));
  }

  void aClickBelowTheLastItemDoesNothing() {
    Open(1);
    Click(Thumbnail(0));
    // y = 210 is below the only item, which ends at 170. The click must not clear the selection
    // either.
    Click({80, kItemHeight + 40});
    QCOMPARE(Selected(Album()), (std::vector<int>{1}));
  }

  void theInPlaceEditorClampsAndEscapeCancels_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // Slide 1 starts with a duration of 1, so this row and the Escape row both end on the value
    // they began with.
    QTest::newRow("0 becomes 1") << "0\n" << 1;
    QTest::newRow("1500 becomes 999") << "1500\n" << 999;
    QTest::newRow("letters are ignored") << "4x2\n" << 42;
    QTest::newRow("Escape keeps the value") << "7\x1b" << 1;
  }
  void theInPlaceEditorClampsAndEscapeCancels() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Open(2);
    Click(Thumbnail(0));
    Click(DurationBox(0));  // the slide is selected: the click opens its duration editor
    CNumEdit* edit = list_->NumberEditor();
    QVERIFY(edit);
    for (QChar c : typed) {
      if (c == '\n') {
        QTest::keyClick(edit, Qt::Key_Return);
      } else if (c == '\x1b') {
        QTest::keyClick(edit, Qt::Key_Escape);
      } else {
        QTest::keyClicks(edit, QString(c));
      }
    }
    QCOMPARE(Album().SlideAt(0).duration, stored);
    // The key stores the duration at once, but the editor may go only when the event loop runs, so
    // its end is waited for.
    QTRY_VERIFY(!list_->NumberEditor());
    // Typing that leaves the value at 1 must not leave an undo step behind.
    QCOMPARE(session_->Editor().CanUndo(), stored != 1);
  }

  void theContextMenuFollowsTheSelection_data() {
    QTest::addColumn<QList<int>>("selectedRows");  // a click on the first, Ctrl-clicks on the rest
    QTest::addColumn<int>("pressedRow");
    QTest::addColumn<QString>("enabled");
    // The first slide cannot move up and the last cannot move down; with two selected neither
    // entry is enabled.
    QTest::newRow("only the first slide") << QList<int>{0} << 0 << "Move Down, Transition, Remove";
    QTest::newRow("only the last slide") << QList<int>{2} << 2 << "Move Up, Transition, Remove";
    QTest::newRow("two selected") << QList<int>{0, 1} << 1 << "Transition, Remove";
  }
  void theContextMenuFollowsTheSelection() {
    QFETCH(QList<int>, selectedRows);
    QFETCH(int, pressedRow);
    QFETCH(QString, enabled);
    Open(3);
    Click(Thumbnail(selectedRows.front()));
    for (int row : selectedRows.mid(1)) Click(Thumbnail(row), Qt::ControlModifier);
    QStringList seen;
    // Queued before the press, because the menu runs its own event loop and the mouse calls return
    // only after it has closed.
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // Inside the lambda a failed check leaves only the lambda; the test function goes on after
      // it, with the failure recorded.
      QVERIFY(menu);
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled()) seen << action->text();
      }
      menu->close();
    });
    QTest::mousePress(list_->viewport(), Qt::RightButton, {}, Thumbnail(pressedRow));
    QTest::mouseRelease(list_->viewport(), Qt::RightButton, {}, Thumbnail(pressedRow));
    QCOMPARE(seen.join(", "), enabled);
  }

  // The context menu's Transition entries set the transition of every selected slide, in one
  // step that one Undo takes back.
  void theContextMenuSetsTheTransitionOfTheSelectedSlides() {
    Open(3);
    Click(Thumbnail(0));
    Click(Thumbnail(2), Qt::ControlModifier);
    // Taken from slide 2, which stays unselected: it is both the starting value of all three
    // slides and the proof that others are left alone.
    const int before = Album().SlideAt(1).transitionId;
    int chosen = before;
    // Through the keyboard, as a user would: the submenu, an entry, Enter. Whatever is missing
    // closes the menu and leaves the transition as it was.
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      const QList<QAction*> entries = menu->actions();
      const auto transition = std::ranges::find(entries, QString("Transition"), &QAction::text);
      QMenu* transitions = transition != entries.end() ? (*transition)->menu() : nullptr;
      if (!transitions) {
        menu->close();
        return;
      }
      menu->setActiveAction(*transition);
      // The Right key opens the submenu of the active entry, which then takes the keys itself.
      QTest::keyClick(menu, Qt::Key_Right);
      for (QAction* entry : transitions->actions()) {
        // Entries without data are no transitions. The current one is passed over as well, since
        // choosing it would change nothing that the test could see.
        if (entry->data().isValid() && entry->data().toInt() != before) {
          chosen = entry->data().toInt();
          transitions->setActiveAction(entry);
          break;
        }
      }
      QTest::keyClick(transitions, Qt::Key_Return);
      // Closes the menu if Enter has not done so; while it stays open, the mouse press below does
      // not return.
      menu->close();
    });
    QTest::mousePress(list_->viewport(), Qt::RightButton, {}, Thumbnail(2));
    QTest::mouseRelease(list_->viewport(), Qt::RightButton, {}, Thumbnail(2));
    // Comes first because with no entry chosen the three comparisons after it would hold on an
    // unchanged album.
    QVERIFY(chosen != before);
    QCOMPARE(Album().SlideAt(0).transitionId, chosen);
    QCOMPARE(Album().SlideAt(1).transitionId, before);
    QCOMPARE(Album().SlideAt(2).transitionId, chosen);
    session_->Undo();
    QCOMPARE(Album().SlideAt(0).transitionId, before);
    QCOMPARE(Album().SlideAt(2).transitionId, before);
    // Nothing is left to undo after one step, so both slides were changed in that single step.
    QVERIFY(!session_->Editor().CanUndo());
  }

  // The editor is wide enough for the longest number it takes: typed in full, its first digit is
  // still inside the frame, not scrolled out of view ("1500" showed as "500").
  void theInPlaceEditorShowsItsLongestNumberWhole() {
    Open(1);
    Click(Thumbnail(0));
    Click(DurationBox(0));
    CNumEdit* edit = list_->NumberEditor();
    QVERIFY(edit);
    edit->setText(QString(edit->maxLength(), '8'));
    // Puts the cursor behind the last digit, so that the cursor's rectangle marks the right end of
    // the text.
    edit->end(false);
    edit->grab();  // lays the text out where it is painted
    const int textRight = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // The start of the text is its end less its width. If the editor had scrolled to keep the
    // cursor in view, this would lie left of the frame's inner edge.
    const int textLeft = textRight - QFontMetrics(edit->font()).horizontalAdvance(edit->text());
    QCOMPARE_GE(textLeft, edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    QCOMPARE_LE(textRight, edit->width());
  }

  // "Click here to add photos." asks for photos when clicked; the same place on a list with
  // slides does not.
  void theEmptyListsHintAddsPhotos_data() {
    QTest::addColumn<int>("slides");
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<int>("requests");
    QTest::newRow("the hint's text") << 0 << QPoint(60, 382) << 1;
    QTest::newRow("the hint's tail") << 0 << QPoint(11, 396) << 1;
    QTest::newRow("above the hint") << 0 << QPoint(60, 300) << 0;
    // One item ends at y = 170, so the click at 382 is on empty ground here too; only the slide in
    // the list makes the difference.
    QTest::newRow("a list with a slide") << 1 << QPoint(60, 382) << 0;
  }
  void theEmptyListsHintAddsPhotos() {
    QFETCH(int, slides);
    QFETCH(QPoint, clicked);
    QFETCH(int, requests);
    Open(slides);
    QSignalSpy asked(list_.get(), &XListView::AddPhotosRequested);
    Click(clicked);
    QCOMPARE(asked.count(), requests);
  }

  // From the keyboard, Enter and Space on the empty list do the same.
  void enterAndSpaceOnTheEmptyListAddPhotos_data() {
    QTest::addColumn<int>("slides");
    QTest::addColumn<int>("requests");
    // One request for each of the two keys.
    QTest::newRow("empty") << 0 << 2;
    QTest::newRow("with a slide") << 1 << 0;
  }
  void enterAndSpaceOnTheEmptyListAddPhotos() {
    QFETCH(int, slides);
    QFETCH(int, requests);
    Open(slides);
    QSignalSpy asked(list_.get(), &XListView::AddPhotosRequested);
    QTest::keyClick(list_.get(), Qt::Key_Return);
    QTest::keyClick(list_.get(), Qt::Key_Space);
    QCOMPARE(asked.count(), requests);
  }

  // A slide whose photo is missing shows a placeholder where its thumbnail would be, and its
  // menu offers first to locate the photo.
  void aMissingPhotoIsDrawnSoAndCanBeLocated() {
    doc::Album album = AlbumOf(2);
    // The null picture is what makes the photo missing, not its path: slide 1's file does not
    // exist either, and it counts as present.
    album.MutableSlide(1).picture = nullptr;
    OpenAlbum(std::move(album));
    const QRect frame = ToQRect(editing::LayoutItem(kClientWidth, 1).thumbnail);
    // A few pixels inside the corner, clear of the thumbnail's edge.
    const QPoint corner = frame.topLeft() + QPoint(5, 5);
    const QImage shown = list_->viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(corner), list_->palette().color(QPalette::Window));
    // The same spot one item higher, in slide 1's thumbnail, has another colour, so the colour
    // found above belongs to the placeholder and not to thumbnails in general.
    QVERIFY(shown.pixelColor(corner - QPoint(0, kItemHeight)) !=
            list_->palette().color(QPalette::Window));

    QList<int> requested;
    connect(list_.get(), &XListView::LocatePhotoRequested, this,
            [&requested](int index) { requested << index; });
    QStringList entries;
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction* action : menu->actions()) entries << action->text();
      menu->setActiveAction(menu->actions().front());
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mousePress(list_->viewport(), Qt::RightButton, {}, Thumbnail(1));
    QTest::mouseRelease(list_->viewport(), Qt::RightButton, {}, Thumbnail(1));
    QCOMPARE(entries.value(0), QString("Locate Photo..."));
    // The signal carries the album index, counted from 0: slide 2 is 1.
    QCOMPARE(requested, QList<int>{1});
  }

  void keyboardMovesAndSelects() {
    Open(5);
    list_->setFocus();
    Click(Thumbnail(0));
    QTest::keyClick(list_.get(), Qt::Key_Down);
    QCOMPARE(Selected(Album()), (std::vector<int>{2}));
    // Shift extends the selection from slide 2, where the plain Down before it left the anchor.
    QTest::keyClick(list_.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(Selected(Album()), (std::vector<int>{2, 3}));
    QTest::keyClick(list_.get(), Qt::Key_End, Qt::ControlModifier);  // moves without selecting
    QCOMPARE(list_->FocusRow(), 4);
    // Space adds the focused row to the selection and keeps slides 2 and 3; the Ctrl+End before it
    // moved only the focus.
    QTest::keyClick(list_.get(), Qt::Key_Space);
    QCOMPARE(Selected(Album()), (std::vector<int>{2, 3, 5}));
    QTest::keyClick(list_.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Selected(Album()).size(), std::size_t{5});
    QTest::keyClick(list_.get(), Qt::Key_Home);
    QCOMPARE(Selected(Album()), (std::vector<int>{1}));
    // Home has left slide 1 as the only one selected, so Alt+Down moves that one; its duration of
    // 1 identifies it at index 1.
    QTest::keyClick(list_.get(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Album().SlideAt(1).duration, 1);  // slide 1 moved down
    QTest::keyClick(list_.get(), Qt::Key_Delete);
    QCOMPARE(Album().SlideCount(), 4);
    QVERIFY(list_->accessibleName().startsWith("Slide "));
  }

  void eachItemHasAnAccessibleName() {
    Open(3);
    Click(Thumbnail(1));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_.get());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    QAccessibleInterface* second = list->child(1);
    // The file name and the duration come from AlbumOf, where slide 2 is 2.jpg and lasts 2
    // seconds.
    QCOMPARE(second->text(QAccessible::Name), QString("Slide 2 of 3, 2.jpg, 2 seconds, N/A"));
    QVERIFY(second->state().selected);
    QVERIFY(!list->child(0)->state().selected);
    QCOMPARE(list->indexOfChild(second), 1);
  }

  // A file manager keeps the name as typed: the extension's case does not make a project a photo.
  void aDroppedFileIsAProjectByItsExtensionInAnyCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("project");
    QTest::newRow(".lmf") << "album.lmf" << true;
    QTest::newRow(".LMF") << "ALBUM.LMF" << true;
    QTest::newRow(".Lmf") << "Album.Lmf" << true;
    QTest::newRow(".JPG") << "PHOTO.JPG" << false;
  }
  void aDroppedFileIsAProjectByItsExtensionInAnyCase() {
    QFETCH(QString, name);
    QFETCH(bool, project);
    Open(1);
    int projects = 0;
    int photos = 0;
    connect(list_.get(), &XListView::ProjectDropped, list_.get(), [&] { ++projects; });
    connect(list_.get(), &XListView::PhotosDropped, list_.get(), [&] { ++photos; });
    QMimeData data;
    // No such file exists, so the list can only decide by the name.
    data.setUrls({QUrl::fromLocalFile("/dropped/" + name)});
    // The drop goes where the drag entered, as in a real drag.
    QDragEnterEvent enter(QPoint(60, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list_->viewport(), &enter);
    QDropEvent drop(QPointF(60, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list_->viewport(), &drop);
    // Waits, as the signal may come after the drop has been handled. The sum counts both signals;
    // the next line tells which of them came.
    QTRY_COMPARE(projects + photos, 1);
    QCOMPARE(projects, project ? 1 : 0);
  }

  // One item a message by the sign of the vertical movement; sideways and empty messages move
  // nothing.
  void theWheelScrollsOnlyVertically_data() {
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("firstRow");  // from row 2
    // The expected row is counted from row 2, where the list starts: 3 is one item down, 1 is one
    // item up.
    const int none = Qt::NoScrollPhase, update = Qt::ScrollUpdate, end = Qt::ScrollEnd;
    QTest::newRow("a notch down") << QPoint(0, -120) << QPoint() << none << 3;
    QTest::newRow("a notch up") << QPoint(0, 120) << QPoint() << none << 1;
    QTest::newRow("a notch left") << QPoint(120, 0) << QPoint() << none << 2;
    QTest::newRow("a notch right") << QPoint(-120, 0) << QPoint() << none << 2;
    // 36 is less than a third of a notch of 120, yet the list moves one whole item: only the sign
    // counts, not the size.
    QTest::newRow("a swipe down") << QPoint(0, -36) << QPoint(0, -12) << update << 3;
    QTest::newRow("a swipe sideways") << QPoint(-75, 0) << QPoint(-25, 0) << update << 2;
    // The sideways part is six times the vertical one, and still the small upward part decides.
    QTest::newRow("a slanted swipe up") << QPoint(-90, 15) << QPoint(-30, 5) << update << 1;
    QTest::newRow("the end of a swipe") << QPoint() << QPoint() << end << 2;
  }
  void theWheelScrollsOnlyVertically() {
    QFETCH(QPoint, angle);
    QFETCH(QPoint, pixels);
    QFETCH(int, phase);
    QFETCH(int, firstRow);
    Open(6);
    // Six items are 1020 pixels high, 620 more than the viewport shows. Starting at 340 leaves
    // room for an item either way, to 170 or 510, so the ends of the range do not hide a wrong
    // step.
    list_->verticalScrollBar()->setValue(2 * kItemHeight);
    QWheelEvent wheel(QPointF(50, 50), list_->viewport()->mapToGlobal(QPointF(50, 50)), pixels,
                      angle, Qt::NoButton, Qt::NoModifier, Qt::ScrollPhase(phase), false);
    QApplication::sendEvent(list_->viewport(), &wheel);
    QCOMPARE(list_->verticalScrollBar()->value(), firstRow * kItemHeight);
  }

  void theWheelDoesNothingWhileEverythingFits() {
    Open(2);
    QWheelEvent wheel(QPointF(50, 50), list_->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Two items take 340 of the 400 pixels, so the scroll bar has no range and the notch must
    // leave it at 0.
    QApplication::sendEvent(list_->viewport(), &wheel);
    QCOMPARE(list_->verticalScrollBar()->value(), 0);
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::XListViewTest)
#include "x_list_view_test.moc"
