// RandomUser: clicks, drags, wheel turns, keys and typing at random places of the main window, or
// of the menu or modal window in front of it, from one generator; menus and modal windows are
// closed after a few actions, as an impatient user would.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "abuse/action_log.h"
#include "abuse/random_choice.h"
#include "abuse/window_input.h"

namespace lumiframe::app {
class CMainFrame;
class XListView;
}  // namespace lumiframe::app

namespace lumiframe::app::abuse {

class RandomUser final : public QObject {
 public:
  // dropped: the files a file manager may drop on the list (photos and projects).
  RandomUser(CMainFrame& frame, Random& random, ActionLog& log,
             std::vector<std::filesystem::path> dropped);

  // Acts for duration, then closes every menu and modal window it left open; Done() once every
  // action has returned.
  void Run(std::chrono::milliseconds duration);
  bool Done() const { return done_; }
  // Menus and modal windows closed, and times the main window was closed and shown again.
  int Dismissed() const { return dismissed_; }
  int Reopened() const { return reopened_; }

 private:
  // The menu, modal window or other active window in front, or the main window.
  QWidget* Front() const;
  void Tick();
  // Closes the window in front once it has had its share of actions, or at once when now; false
  // when it stays.
  bool DismissWhenDue(QWidget* front, bool now);
  void Dismiss(QWidget* front, int attempt);
  void ActOn(QWidget* front);

  void Click(QWidget* front);
  void Drag(QWidget* front);
  void Wheel(QWidget* front);
  void PressKey(QWidget* front);
  void Type(QWidget* front);
  void DropOnList();
  void Resize();

  // A point of front: anywhere, on one of its controls, or in the list when front is the main
  // window.
  QPoint PlaceIn(QWidget* front);
  static std::vector<QWidget*> Controls(QWidget* front);
  QPoint Near(QWidget* front, QPoint from);
  Qt::KeyboardModifiers Modifiers();
  QWindow* KeyWindow(QWidget* front) const;
  static std::string Where(QWidget* front, QPoint at);
  // The widget that keys go to.
  static std::string Typist(QWidget* front);

  CMainFrame& frame_;
  XListView& list_;
  Random& random_;
  ActionLog& log_;
  const std::vector<std::filesystem::path> dropped_;
  WindowInput input_;
  std::chrono::steady_clock::time_point end_;
  int depth_ = 0;  // ticks running, the outer ones inside a menu or modal window of an inner one
  bool done_ = false;
  // The menu or modal window in front, the actions it had and the number it gets.
  QPointer<QWidget> visited_;
  int visits_ = 0;
  int patience_ = 0;
  int dismissed_ = 0;
  int reopened_ = 0;
};

}  // namespace lumiframe::app::abuse
