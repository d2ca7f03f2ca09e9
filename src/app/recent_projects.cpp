// The recent-projects list, kept in the settings.
#include "app/recent_projects.h"

namespace lumiframe::app {
namespace {

// Keeps the list under one settings key, cleaning it on reading and cutting it to length on
// writing.
constexpr char kKey[] = "RecentProjects/Files";

}  // namespace

QStringList RecentProjects::Paths() const {
  QStringList paths = settings_.value(kKey).toStringList();
  paths.removeAll(QString());
  // Keeps the first of equal paths, which is the newest mention.
  paths.removeDuplicates();
  return paths.mid(0, kMaxRecentProjects);
}

void RecentProjects::Add(const QString& path) {
  QStringList paths = Paths();
  // Paths match by exact text. A new path added to eight makes nine, and Store drops the last.
  paths.removeAll(path);
  paths.prepend(path);
  Store(paths);
}

void RecentProjects::Remove(const QString& path) {
  QStringList paths = Paths();
  paths.removeAll(path);
  Store(paths);
}

void RecentProjects::Store(const QStringList& paths) {
  settings_.setValue(kKey, paths.mid(0, kMaxRecentProjects));
}

}  // namespace lumiframe::app
