// Reading and saving the progress window's position.
#include "app/settings/progress_window_settings.h"

namespace lumiframe::app {
namespace {

// Keeps the progress window's corner as two whole numbers in one settings group, and treats them
// as a pair when reading.
constexpr char kGroup[] = "ProgressWndSettings";
constexpr char kLeftKey[] = "X";
constexpr char kTopKey[] = "Y";

}  // namespace

ProgressWindowSettings LoadProgressWindowSettings(QSettings& settings) {
  settings.beginGroup(kGroup);
  bool hasLeft = false;
  bool hasTop = false;
  // A missing or non-numeric value converts to 0, which is also a valid coordinate, so the flags
  // tell the two apart.
  const int left = settings.value(kLeftKey).toInt(&hasLeft);
  const int top = settings.value(kTopKey).toInt(&hasTop);
  settings.endGroup();
  if (!hasLeft || !hasTop) return {};
  return {QPoint(left, top)};
}

void SaveProgressWindowSettings(QSettings& settings, const ProgressWindowSettings& stored) {
  // Without a position, one stored earlier stays.
  if (!stored.position) return;
  settings.beginGroup(kGroup);
  settings.setValue(kLeftKey, stored.position->x());
  settings.setValue(kTopKey, stored.position->y());
  settings.endGroup();
}

}  // namespace lumiframe::app
