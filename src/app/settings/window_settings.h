// WindowSettings: where the main window and its panes were, kept in the settings' "WinPos" group.
#pragma once

#include <QList>
#include <QRect>
#include <QSettings>
#include <QSize>

namespace lumiframe::app {

// The main window is never smaller.
inline constexpr QSize kSmallestFrame(800, 600);

// Pixels on the screen; the defaults are those of a first start, but for the window's rectangle,
// which a first start takes from the screen (StartFrame).
struct WindowSettings {
  int frameLeft = 50;
  int frameTop = 50;
  int frameWidth = 800;
  int frameHeight = 600;
  int leftFrame = 220;      // the list pane's width
  int previewHeight = 200;  // the preview pane's height
  bool isMax = false;
  bool frameStored = false;  // the rectangle was read from the settings

  QRect Frame() const { return {frameLeft, frameTop, frameWidth, frameHeight}; }
  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// The stored values over the defaults; an absent value keeps its default.
WindowSettings LoadWindowSettings(QSettings& settings);

// The main window as it is when its placement is saved.
struct WindowPlacement {
  QRect normalFrame;  // the window's rectangle when it is neither maximized nor minimized
  bool maximized = false;
  bool minimized = false;
  int leftFrame = 0;
  int previewHeight = 0;
};

// A minimized window saves nothing; a maximized one saves that it is and its pane sizes but keeps
// the stored rectangle, so restoring it returns to the last normal one.
void SaveWindowSettings(QSettings& settings, const WindowPlacement& placement);

// The stored rectangle when enough of it lies on one of the screens to grab it; otherwise (a
// monitor that is gone) the default rectangle on the first screen, no larger than that screen.
QRect PlaceOnScreens(const WindowSettings& stored, const QList<QRect>& screens);

// The first window on a screen: three quarters of it each way, so every page fits, but never
// smaller than kSmallestFrame nor larger than the screen, in the screen's middle.
QRect FirstFrame(const QRect& screen);

// Where the window starts: the stored rectangle placed on the screens, or without one (a first
// start, or Shift held) the first window on the first screen.
QRect StartFrame(const WindowSettings& stored, const QList<QRect>& screens);

}  // namespace lumiframe::app
