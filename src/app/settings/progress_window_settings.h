// Where the progress window was last, kept in the settings' "ProgressWndSettings" group.
#pragma once

#include <QPoint>
#include <QSettings>
#include <optional>

namespace lumiframe::app {

struct ProgressWindowSettings {
  // The window's top-left corner on the screen; none at first, which centres it over its parent.
  std::optional<QPoint> position;

  friend bool operator==(const ProgressWindowSettings&, const ProgressWindowSettings&) = default;
};

// A position is read only when both of its numbers are stored.
ProgressWindowSettings LoadProgressWindowSettings(QSettings& settings);
void SaveProgressWindowSettings(QSettings& settings, const ProgressWindowSettings& stored);

}  // namespace lumiframe::app
