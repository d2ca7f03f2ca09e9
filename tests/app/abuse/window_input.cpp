// Input through Qt's window-system entry points.
#include "abuse/window_input.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace lumiframe::app::abuse {
namespace {

// Feeds mouse and key events to Qt's window-system entry points and sends wheel events straight to
// a widget. The held buttons and a running time stamp carry over between calls, so a drag is a
// Press, Moves and a Release on one object. Without that Release, later moves and wheel turns
// still report the button as down.
constexpr int kEventStep = 15;     // milliseconds between two events of one gesture
constexpr int kClickPause = 1000;  // past any double-click interval

}  // namespace

void WindowInput::Mouse(QWindow* window, QPoint at, Qt::MouseButton button, QEvent::Type type,
                        Qt::KeyboardModifiers modifiers) {
  // A vanished window drops the event, but Release has already cleared its button in held_.
  if (!window) return;
  qt_handleMouseEvent(window, at, window->mapToGlobal(at), held_, button, type, modifiers,
                      NextStamp(kEventStep));
}

void WindowInput::Press(QWindow* window, QPoint at, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers) {
  // Qt expects the buttons as they are after the event: a press includes its own, a release does
  // not.
  held_ |= button;
  Mouse(window, at, button, QEvent::MouseButtonPress, modifiers);
}

void WindowInput::Move(QWindow* window, QPoint at, Qt::KeyboardModifiers modifiers) {
  Mouse(window, at, Qt::NoButton, QEvent::MouseMove, modifiers);
}

void WindowInput::Release(QWindow* window, QPoint at, Qt::MouseButton button,
                          Qt::KeyboardModifiers modifiers) {
  held_ &= ~button;
  Mouse(window, at, button, QEvent::MouseButtonRelease, modifiers);
}

void WindowInput::Click(QWindow* window, QPoint at, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers, bool twice) {
  // Each step may open a modal window or a menu that runs until closed, and close this window.
  const QPointer<QWindow> target(window);
  for (int time = twice ? 2 : 1; time > 0; --time) {
    Press(target, at, button, modifiers);
    Release(target, at, button, modifiers);
  }
  // From stamp 0, a double click falls at 15, 30, 45 and 60; the jump to 1060 puts the next press
  // at 1075, too late to join it.
  NextStamp(kClickPause);
}

void WindowInput::Key(QWindow* window, int key, Qt::KeyboardModifiers modifiers,
                      const QString& text) {
  const QPointer<QWindow> target(window);
  if (target) qt_handleKeyEvent(target, QEvent::KeyPress, key, modifiers, text);
  // The press may have destroyed the window, so the guard is tested again.
  if (target) qt_handleKeyEvent(target, QEvent::KeyRelease, key, modifiers, text);
}

void WindowInput::Wheel(QWidget* window, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers) {
  QWidget* under = window->childAt(at);
  // Where no child lies under the point, the window itself takes the turn.
  QWidget* target = under ? under : window;
  const QPoint global = window->mapToGlobal(at);
  QWheelEvent wheel(target->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), angle, held_,
                    modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}

}  // namespace lumiframe::app::abuse
