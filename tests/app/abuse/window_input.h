// WindowInput: mouse, keyboard and wheel input handed to Qt as the window system hands it, so Qt
// routes it as for a user: to the widget under the pointer or with the focus, past modal windows
// only where they allow, closing a popup clicked outside, shortcuts first.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;
class QWindow;

namespace lumiframe::app::abuse {

class WindowInput {
 public:
  // Points are in the window's coordinates. The window may be gone by the next call: each call
  // takes it afresh.
  void Press(QWindow* window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Move(QWindow* window, QPoint at, Qt::KeyboardModifiers modifiers);
  void Release(QWindow* window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // A press and a release, or two of them in quick succession.
  void Click(QWindow* window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
             bool twice);
  // A key pressed and released; text is what it types.
  void Key(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text = {});
  // Wheel events have no window-system entry in the test library: this one goes to the widget of
  // window under the point, as Qt would send it.
  void Wheel(QWidget* window, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers);

 private:
  // Time stamps run ahead of the clock; a click's release jumps past the double-click interval.
  int NextStamp(int step) { return stamp_ += step; }
  void Mouse(QWindow* window, QPoint at, Qt::MouseButton button, QEvent::Type type,
             Qt::KeyboardModifiers modifiers);

  int stamp_ = 0;
  Qt::MouseButtons held_;
};

}  // namespace lumiframe::app::abuse
