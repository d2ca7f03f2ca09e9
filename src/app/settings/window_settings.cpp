// Reading, saving and checking the main window's stored placement.
#include "app/settings/window_settings.h"

#include <algorithm>

#include "app/settings/typed_settings.h"

namespace lumiframe::app {
namespace {

// Carries the main window's placement from one run to the next. LoadWindowSettings and
// SaveWindowSettings exchange it with the settings, while StartFrame picks the opening rectangle:
// a stored one goes through PlaceOnScreens, which checks it against the present screens, and
// otherwise FirstFrame derives one from the first screen.
constexpr char kGroup[] = "WinPos";
// How much of the window must lie on a screen for the user to reach its title bar.
constexpr int kReachableWidth = 100;
constexpr int kReachableHeight = 40;

// A frame smaller than the limits needs only to be wholly visible, hence the min. An 800 by 600
// frame with its left edge at 1850 on a 1920 wide screen shares 70 pixels, under 100, and fails.
// The isEmpty test rejects a frame without area, for which the limits drop to 0 or less.
bool Reachable(const QRect& frame, const QRect& screen) {
  const QRect shared = frame.intersected(screen);
  return shared.width() >= std::min(kReachableWidth, frame.width()) &&
         shared.height() >= std::min(kReachableHeight, frame.height()) && !shared.isEmpty();
}

}  // namespace

WindowSettings LoadWindowSettings(QSettings& settings) {
  WindowSettings stored;
  settings.beginGroup(kGroup);
  // The width's key stands for the whole rectangle; StartFrame relies on this flag to tell a
  // stored frame from the defaults.
  stored.frameStored = settings.contains("FrameWidth");
  stored.frameWidth = ReadInt(settings, "FrameWidth", stored.frameWidth);
  stored.frameHeight = ReadInt(settings, "FrameHeight", stored.frameHeight);
  stored.frameTop = ReadInt(settings, "FrameTop", stored.frameTop);
  stored.frameLeft = ReadInt(settings, "FrameLeft", stored.frameLeft);
  stored.leftFrame = ReadInt(settings, "LeftFrame", stored.leftFrame);
  stored.previewHeight = ReadInt(settings, "PreviewHeight", stored.previewHeight);
  stored.isMax = ReadInt(settings, "IsMax", 0) != 0;
  settings.endGroup();
  return stored;
}

void SaveWindowSettings(QSettings& settings, const WindowPlacement& placement) {
  if (placement.minimized) return;
  settings.beginGroup(kGroup);
  settings.setValue("IsMax", placement.maximized ? 1 : 0);
  if (!placement.maximized) {
    settings.setValue("FrameWidth", placement.normalFrame.width());
    settings.setValue("FrameHeight", placement.normalFrame.height());
    settings.setValue("FrameTop", placement.normalFrame.top());
    settings.setValue("FrameLeft", placement.normalFrame.left());
  }
  settings.setValue("LeftFrame", placement.leftFrame);
  settings.setValue("PreviewHeight", placement.previewHeight);
  settings.endGroup();
}

QRect PlaceOnScreens(const WindowSettings& stored, const QList<QRect>& screens) {
  const QRect frame = stored.Frame();
  // With no screens to check against, the stored frame is returned as it is.
  if (screens.isEmpty()) return frame;
  if (std::ranges::any_of(screens, [&](const QRect& s) { return Reachable(frame, s); })) {
    return frame;
  }
  const WindowSettings defaults;
  const QRect first = screens.front();
  // Only the offset is the default one; the size is the stored one, cut to the screen. A 1000 by
  // 700 frame from a lost monitor lands at 50, 50 on a 1920 by 1080 screen with its size
  // unchanged.
  const QRect placed(
      first.topLeft() + QPoint(defaults.frameLeft, defaults.frameTop),
      QSize(std::min(frame.width(), first.width()), std::min(frame.height(), first.height())));
  // On a screen too small for the offset the frame would miss it entirely, so it goes to the
  // corner.
  return placed.intersects(first) ? placed : QRect(first.topLeft(), placed.size());
}

QRect FirstFrame(const QRect& screen) {
  // The screen's bound comes last so that it wins over the smallest frame: 1920 by 1080 gives 1440
  // by 810, 1024 by 768 gives 800 by 600, and 640 by 480 stays 640 by 480.
  const QSize size = (screen.size() * 3 / 4).expandedTo(kSmallestFrame).boundedTo(screen.size());
  QRect frame(QPoint(), size);
  frame.moveCenter(screen.center());
  return frame;
}

QRect StartFrame(const WindowSettings& stored, const QList<QRect>& screens) {
  if (stored.frameStored || screens.isEmpty()) return PlaceOnScreens(stored, screens);
  return FirstFrame(screens.front());
}

}  // namespace lumiframe::app
