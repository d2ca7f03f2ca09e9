// The recent-projects list and its place in the settings.
#include "app/settings/recent_projects.h"

namespace lumiframe::app {
namespace {

// Keeps the recent projects as one string list under a single key. RecentProjects holds no list of
// its own: each change loads the stored one, edits it as a RecentProjectList and writes it back.
constexpr char kKey[] = "RecentProjects/Files";

}  // namespace

void RecentProjectList::Add(const QString& path) {
  // Removing before prepending moves a known path to the front without lengthening the list; a new
  // path added to eight pushes out the last.
  paths.removeAll(path);
  paths.prepend(path);
  paths = paths.mid(0, kMaxRecentProjects);
}

void RecentProjectList::Remove(const QString& path) { paths.removeAll(path); }

RecentProjectList LoadRecentProjects(QSettings& settings) {
  QStringList paths = settings.value(kKey).toStringList();
  paths.removeAll(QString());
  paths.removeDuplicates();
  return {paths.mid(0, kMaxRecentProjects)};
}

void SaveRecentProjects(QSettings& settings, const RecentProjectList& list) {
  settings.setValue(kKey, list.paths);
}

void RecentProjects::Add(const QString& path) {
  RecentProjectList list = LoadRecentProjects(settings_);
  list.Add(path);
  SaveRecentProjects(settings_, list);
}

void RecentProjects::Remove(const QString& path) {
  RecentProjectList list = LoadRecentProjects(settings_);
  list.Remove(path);
  SaveRecentProjects(settings_, list);
}

}  // namespace lumiframe::app
