// The random user's actions and how it gets past menus and modal windows.
#include "abuse/random_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "app/list/x_list_view.h"
#include "app/shell/main_frame.h"

namespace lumiframe::app::abuse {
namespace {

namespace fs = std::filesystem;

// Between two actions the event loop runs, so work the window started moves on: mostly a moment,
// now and then long enough for a preview to play or a thumbnail to arrive.
std::chrono::milliseconds Pause(Random& random) {
  // Rolls 1 to 88 give 1 ms, 89 to 98 give 30 ms, and 99 and 100 give 300 ms, about 10 ms on
  // average.
  const int roll = Between(random, 1, 100);
  return std::chrono::milliseconds(roll <= 88 ? 1 : roll <= 98 ? 30 : 300);
}

// A menu or modal window gets a few actions before the user closes it; now and then the user
// waits, long enough for a publish or a short video to finish.
int Patience(Random& random) {
  constexpr int kImpatient = 8;
  constexpr int kPatient = 80;
  // Four times in five the window gets 1 to 8 actions. Otherwise it gets 80, which at the average
  // pause adds up to roughly 0.8 seconds of waiting, plus the time the actions take.
  return Chance(random, 80) ? Between(random, 1, kImpatient) : kPatient;
}

// A key press with its modifiers and the text it carries, in Latin-1. The text is empty for keys
// that type nothing.
struct Chord {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
};

// Keys that move, select and edit.
const std::vector<Chord> kKeys = {
    {Qt::Key_Tab, Qt::NoModifier, "\t"},   {Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {Qt::Key_Left, Qt::NoModifier, ""},    {Qt::Key_Right, Qt::NoModifier, ""},
    {Qt::Key_Up, Qt::NoModifier, ""},      {Qt::Key_Down, Qt::NoModifier, ""},
    {Qt::Key_Down, Qt::ShiftModifier, ""}, {Qt::Key_Up, Qt::ControlModifier, ""},
    {Qt::Key_Home, Qt::NoModifier, ""},    {Qt::Key_End, Qt::ShiftModifier, ""},
    {Qt::Key_PageUp, Qt::NoModifier, ""},  {Qt::Key_PageDown, Qt::NoModifier, ""},
    {Qt::Key_Space, Qt::NoModifier, " "},  {Qt::Key_Return, Qt::NoModifier, "\r"},
    {Qt::Key_Escape, Qt::NoModifier, ""},  {Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {Qt::Key_F6, Qt::NoModifier, ""},      {Qt::Key_F6, Qt::ShiftModifier, ""},
    {Qt::Key_Up, Qt::AltModifier, ""},     {Qt::Key_Down, Qt::AltModifier, ""},
    {Qt::Key_A, Qt::ControlModifier, ""},  {Qt::Key_Z, Qt::ControlModifier, ""},
    {Qt::Key_Y, Qt::ControlModifier, ""},  {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, ""},
    {Qt::Key_Menu, Qt::NoModifier, ""},
};

// The window's commands and menus by key: rarer, since Delete, New, Open and Quit empty the list.
const std::vector<Chord> kCommands = {
    {Qt::Key_Delete, Qt::NoModifier, ""}, {Qt::Key_F1, Qt::NoModifier, ""},
    {Qt::Key_N, Qt::ControlModifier, ""}, {Qt::Key_O, Qt::ControlModifier, ""},
    {Qt::Key_S, Qt::ControlModifier, ""}, {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, ""},
    {Qt::Key_Q, Qt::ControlModifier, ""}, {Qt::Key_F, Qt::AltModifier, ""},
    {Qt::Key_E, Qt::AltModifier, ""},     {Qt::Key_V, Qt::AltModifier, ""},
    {Qt::Key_H, Qt::AltModifier, ""},
};

// What a user types into fields: numbers good and bad, words, and a few other scripts.
const QString kTypedCharacters = "0123456789001-.,+eE %abcXYZ\u00e9\u4e2d";

// Gives the class name, followed by the object name if there is one, as in QPushButton#ok.
QString Name(const QWidget* widget) {
  QString name = widget->metaObject()->className();
  if (!widget->objectName().isEmpty()) name += "#" + widget->objectName();
  return name;
}

std::string Text(const QPoint& point) {
  return "(" + std::to_string(point.x()) + "," + std::to_string(point.y()) + ")";
}

}  // namespace

// The frame must already hold its list view, because the result of findChild is dereferenced at
// once. The dropped paths must not be empty either, since DropOnList picks from them.
RandomUser::RandomUser(CMainFrame& frame, Random& random, ActionLog& log,
                       std::vector<fs::path> dropped)
    : frame_(frame),
      list_(*frame.findChild<XListView*>()),
      random_(random),
      log_(log),
      dropped_(std::move(dropped)) {}

// This returns at once; the actions happen later, in ticks run by the event loop. done_ turns true
// when the last tick finds the time over and nothing left in front.
void RandomUser::Run(std::chrono::milliseconds duration) {
  end_ = std::chrono::steady_clock::now() + duration;
  done_ = false;
  QTimer::singleShot(0, this, [this] { Tick(); });
}

// The order follows who gets the input: a menu opened from a modal window lies above it, so popups
// are looked for first. The result is never null, because the main frame is the fallback.
QWidget* RandomUser::Front() const {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  // A window of its own that took the activation, such as the colour palette.
  QWidget* active = QApplication::activeWindow();
  return active && active->isVisible() ? active : &frame_;
}

// Each tick queues the next before it acts, since its action may open a menu or a modal window
// whose own event loop runs until the next ticks close it.
void RandomUser::Tick() {
  QWidget* front = Front();
  const bool over = std::chrono::steady_clock::now() >= end_;
  // The run ends only from an outermost tick with the main frame in front. While depth_ is above
  // zero, an earlier action is still waiting in a nested event loop, so ticks go on until it has
  // returned. Leaving before the next tick is queued is what stops the chain.
  if (over && depth_ == 0 && front == &frame_) {
    done_ = true;
    return;
  }
  ++depth_;
  // Each tick queues exactly one successor, so there is a single chain even when ticks nest.
  // Queued after the action instead, no tick would run inside a menu's or modal window's loop, and
  // nothing would close it.
  QTimer::singleShot(Pause(random_), this, [this] { Tick(); });
  if (!frame_.isVisible()) {
    log_.Record("the window was closed: shown again");
    ++reopened_;
    frame_.show();
    frame_.activateWindow();
  } else if (!QGuiApplication::focusWindow()) {
    // A window manager gives the focus back when a window in front closes; this platform does not.
    front->activateWindow();
  } else if (!DismissWhenDue(front, over) && !over) {
    ActOn(front);
  }
  --depth_;
}

// Returns true when this tick was spent on closing front, so that Tick does not act on it as well.
// The main frame is never dismissed here.
bool RandomUser::DismissWhenDue(QWidget* front, bool now) {
  if (front == &frame_) return false;
  if (front != visited_) {
    visited_ = front;
    visits_ = 0;
    patience_ = Patience(random_);
  }
  // When the time is over, the remaining patience is cut so that closing starts now. With patience
  // 80 and 5 visits so far, patience becomes 5 and the attempt is 0. On the next tick the visits
  // are 6, patience stays 5, and the attempt is 1, so the escalation still moves on.
  if (now) patience_ = std::min(patience_, visits_);
  // With patience 3, visits 0, 1 and 2 give negative attempts and leave the window open to
  // actions; the fourth visit is attempt 0, the first try at closing.
  const int attempt = visits_++ - patience_;
  if (attempt < 0) return false;
  Dismiss(front, attempt);
  return true;
}

// Escape first; a window that stays is closed, and one that refuses even that is hidden.
void RandomUser::Dismiss(QWidget* front, int attempt) {
  // The name is taken before anything is sent, because closing may destroy the window.
  const std::string what = Name(front).toStdString();
  if (attempt < 2) {
    log_.Record("Escape to close " + what);
    input_.Key(front->windowHandle(), Qt::Key_Escape, Qt::NoModifier);
  } else if (attempt < 4) {
    log_.Record("close " + what);
    // A widget can refuse close in its close event, so attempts 2 and 3 may leave it open. Hiding,
    // from attempt 4 on, asks no such permission.
    front->close();
  } else {
    log_.Record("hide " + what + ", which stayed open");
    front->hide();
  }
  // Counted on the first attempt only, so a window that needs several tries adds one. front is not
  // touched here, as it may be gone by now.
  if (attempt == 0) ++dismissed_;
}

// In the main frame, of 100 rolls 30 click, 12 drag, 10 turn the wheel, 25 press a key, 13 type, 9
// drop onto the list and 1 resizes. Dropping and resizing concern the main frame alone, so in
// other windows those last 10 rolls click too.
void RandomUser::ActOn(QWidget* front) {
  const bool main = front == &frame_;
  const int roll = Between(random_, 1, 100);
  if (roll <= 30) return Click(front);
  if (roll <= 42) return Drag(front);
  if (roll <= 52) return Wheel(front);
  if (roll <= 77) return PressKey(front);
  if (roll <= 90) return Type(front);
  if (roll <= 99 && main) return DropOnList();
  if (main) return Resize();
  return Click(front);
}

// Widgets a user aims at: buttons, fields, tabs, lists, the preview.
std::vector<QWidget*> RandomUser::Controls(QWidget* front) {
  std::vector<QWidget*> controls;
  for (QWidget* child : front->findChildren<QWidget*>()) {
    // Buttons count even when they take no focus, as tool bar buttons often don't.
    const bool aimed = child->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(child);
    // Comparing window() leaves out children that are windows of their own, such as menus and
    // dialogs. An empty visible region leaves out those that are hidden or clipped away, for
    // example by scrolling.
    if (aimed && child->isEnabled() && child->window() == front &&
        !child->visibleRegion().isEmpty()) {
      controls.push_back(child);
    }
  }
  return controls;
}

// Returns a point in front's coordinates. Rolls 1 to 30 aim at the list when front is the main
// frame, 31 to 65 at a random control, and the rest anywhere in the window. Without a usable
// control, or with a low roll in another window, the whole window is the target. The controls are
// gathered only when the roll asks for them.
QPoint RandomUser::PlaceIn(QWidget* front) {
  const int roll = Between(random_, 1, 100);
  const std::vector<QWidget*> controls =
      roll > 30 && roll <= 65 ? Controls(front) : std::vector<QWidget*>{};
  QWidget* area = front == &frame_ && roll <= 30 ? list_.viewport()
                  : controls.empty()             ? front
                                                 : Pick(random_, controls);
  const QRect shown = area == front ? front->rect() : area->visibleRegion().boundingRect();
  // An empty QRect has its right edge one less than its left, and Between needs low to be no
  // greater than high. The max turns that case into a single point.
  const QPoint local(Between(random_, shown.left(), std::max(shown.left(), shown.right())),
                     Between(random_, shown.top(), std::max(shown.top(), shown.bottom())));
  return area == front ? local : area->mapTo(front, local);
}

QPoint RandomUser::Near(QWidget* front, QPoint from) {
  constexpr int kReach = 80;
  // Offsets past an edge end on it: from x 30, an offset of -50 gives -20, which is clamped to 0.
  // The inner max keeps the upper bound from falling below 0 in a window without width or height.
  // The braces make the x draw come before the y draw, so a seed replays the same point.
  return {
      std::clamp(from.x() + Between(random_, -kReach, kReach), 0, std::max(0, front->width() - 1)),
      std::clamp(from.y() + Between(random_, -kReach, kReach), 0,
                 std::max(0, front->height() - 1))};
}

// Out of 100 rolls, 70 hold no modifier, 12 Shift, 14 Ctrl and 4 Alt.
Qt::KeyboardModifiers RandomUser::Modifiers() {
  const int roll = Between(random_, 1, 100);
  if (roll <= 70) return Qt::NoModifier;
  if (roll <= 82) return Qt::ShiftModifier;
  if (roll <= 96) return Qt::ControlModifier;
  return Qt::AltModifier;
}

// Keys for a menu or dialog go straight to its own window. With the main frame in front they go to
// whichever window has the focus, and to the frame itself when none has.
QWindow* RandomUser::KeyWindow(QWidget* front) const {
  if (front != &frame_) return front->windowHandle();
  QWindow* focus = QGuiApplication::focusWindow();
  return focus ? focus : frame_.windowHandle();
}

// Used for the log only: names the widget that has the focus before the key is sent, or front when
// there is none.
std::string RandomUser::Typist(QWidget* front) {
  const QWidget* focus = QApplication::focusWidget();
  return Name(focus ? focus : front).toStdString();
}

std::string RandomUser::Where(QWidget* front, QPoint at) {
  const QWidget* under = front->childAt(at);
  std::string where = Text(at) + " in " + Name(front).toStdString() + " on " +
                      (under ? Name(under) : QString("it")).toStdString();
  // A menu's entries are not widgets: the entry's words tell which was chosen.
  const auto* menu = qobject_cast<const QMenu*>(front);
  if (const QAction* entry = menu ? menu->actionAt(at) : nullptr) {
    where += " \"" + entry->text().toStdString() + "\"";
  }
  return where;
}

void RandomUser::Click(QWidget* front) {
  // The same roll picks the button and its name, so both chains of conditions must keep the same
  // bounds.
  const int roll = Between(random_, 1, 100);
  const Qt::MouseButton button = roll <= 75   ? Qt::LeftButton
                                 : roll <= 95 ? Qt::RightButton
                                              : Qt::MiddleButton;
  const char* name = roll <= 75 ? "left" : roll <= 95 ? "right" : "middle";
  const bool twice = Chance(random_, 15);
  const Qt::KeyboardModifiers modifiers = Modifiers();
  const QPoint at = PlaceIn(front);
  // Logged before the click is sent, as the other actions are, so that if the program crashes or
  // hangs in it, the cause is already the last action in the log.
  log_.Record(std::string(twice ? "double-click " : "click ") + name + " " +
              QKeySequence(modifiers.toInt()).toString().toStdString() + " at " + Where(front, at));
  input_.Click(front->windowHandle(), at, button, modifiers, twice);
}

void RandomUser::Drag(QWidget* front) {
  const QPoint from = PlaceIn(front);
  const QPoint to = Chance(random_, 50) ? Near(front, from) : PlaceIn(front);
  const int steps = Between(random_, 1, 5);
  log_.Record("drag from " + Where(front, from) + " to " + Text(to) + " in " +
              std::to_string(steps) + " steps");
  // The press or a move may close and destroy the window. QPointer then turns null, where a plain
  // pointer would dangle for the remaining events.
  const QPointer<QWindow> window = front->windowHandle();
  input_.Press(window, from, Qt::LeftButton, Qt::NoModifier);
  for (int step = 1; step <= steps; ++step) {
    // From (10,10) to (60,30) in 5 steps, step 2 lands on (30,18), and the last step lands exactly
    // on the target. Multiplying before dividing matters, since QPoint rounds its result to whole
    // pixels.
    input_.Move(window, from + (to - from) * step / steps, Qt::NoModifier);
  }
  input_.Release(window, to, Qt::LeftButton, Qt::NoModifier);
}

void RandomUser::Wheel(QWidget* front) {
  const QPoint at = PlaceIn(front);
  const int notches = Between(random_, -5, 5);
  const Qt::KeyboardModifiers modifiers = Modifiers();
  // Qt counts 120 units for one notch of a common wheel, so -3 notches become -360. With Alt held
  // the turn goes sideways. Zero notches are possible and still send an event.
  const QPoint angle =
      modifiers == Qt::AltModifier ? QPoint(notches * 120, 0) : QPoint(0, notches * 120);
  log_.Record("wheel " + std::to_string(notches) + " at " + Where(front, at));
  input_.Wheel(front, at, angle, modifiers);
}

void RandomUser::PressKey(QWidget* front) {
  // One key press in ten comes from the commands, which makes them about 2.5 of 100 actions.
  const Chord& chord = Pick(random_, Chance(random_, 10) ? kCommands : kKeys);
  log_.Record("key " + QKeySequence(chord.key | chord.modifiers.toInt()).toString().toStdString() +
              " to " + Typist(front));
  input_.Key(KeyWindow(front), chord.key, chord.modifiers, QString::fromLatin1(chord.text));
}

void RandomUser::Type(QWidget* front) {
  QString typed;
  for (int count = Between(random_, 1, 6); count > 0; --count) {
    typed += kTypedCharacters[Between(random_, 0, kTypedCharacters.size() - 1)];
  }
  log_.Record("type \"" + typed.toStdString() + "\" into " + Typist(front));
  // The window is chosen once, so the whole text goes to it even if a character moves the focus
  // elsewhere. QPointer covers a character that destroys it.
  const QPointer<QWindow> window = KeyWindow(front);
  for (const QChar character : typed) {
    // Qt's codes for letter keys equal the upper-case characters, so "a" is sent with the code of
    // "A", while the text keeps the case that was typed.
    input_.Key(window, character.toUpper().unicode(), Qt::NoModifier, QString(character));
  }
}

// As a file manager or the list itself would: enter, move over it, then drop or leave.
void RandomUser::DropOnList() {
  // The events below only point to this data. It can live on the stack because sendEvent delivers
  // each of them before it returns.
  QMimeData data;
  const int roll = Between(random_, 1, 100);
  std::string what;
  if (roll <= 40) {
    data.setData(XListView::kSlidesMimeType, list_.SlidesDragToken());
    what = "the selected slides";
  } else if (roll <= 90) {
    QList<QUrl> urls;
    for (int count = Between(random_, 1, 3); count > 0; --count) {
      urls << QUrl::fromLocalFile(QString::fromStdString(Pick(random_, dropped_).string()));
    }
    data.setUrls(urls);
    // At least one path is drawn, so urls has a front. Three paths are logged as the first name
    // and 2 more files.
    what = urls.front().fileName().toStdString() + " and " + std::to_string(urls.size() - 1) +
           " more files";
  } else {
    data.setText("not a file");
    what = "some text";
  }
  QWidget* target = list_.viewport();
  // Each call draws a new point from the size the viewport has at that moment, so a layout change
  // between events is taken into account.
  const auto at = [&] {
    return QPointF(Between(random_, 0, std::max(0, target->width() - 1)),
                   Between(random_, 0, std::max(0, target->height() - 1)));
  };
  const QPointF first = at();
  const bool drop = Chance(random_, 80);
  log_.Record("drag " + what + " onto the list at " + Text(first.toPoint()) +
              (drop ? " and drop" : " and leave"));
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  // The events are sent straight to the viewport in the order a real drag has: one enter, one to
  // three moves, then a leave or a drop.
  QDragEnterEvent enter(first.toPoint(), actions, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  QPointF last = first;
  for (int moves = Between(random_, 1, 3); moves > 0; --moves) {
    last = at();
    QDragMoveEvent move(last.toPoint(), actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
  }
  if (!drop) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
    return;
  }
  // The drop happens where the last move ended, as it would under a real pointer.
  QDropEvent dropped(last, actions, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &dropped);
}

void RandomUser::Resize() {
  if (Chance(random_, 25)) {
    // Logged before the switch, while isMaximized still tells which way it will go.
    log_.Record(frame_.isMaximized() ? "restore the window" : "maximize the window");
    frame_.isMaximized() ? frame_.showNormal() : frame_.showMaximized();
    return;
  }
  // The frame's minimum size must stay within 1280 by 1000, or the ranges given to Between would
  // be reversed.
  const QSize size(Between(random_, frame_.minimumWidth(), 1280),
                   Between(random_, frame_.minimumHeight(), 1000));
  log_.Record("resize the window to " + std::to_string(size.width()) + "x" +
              std::to_string(size.height()));
  frame_.resize(size);
}

}  // namespace lumiframe::app::abuse
