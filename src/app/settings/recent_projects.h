// RecentProjects: the last projects opened or saved, newest first, for the File menu.
#pragma once

#include <QSettings>
#include <QStringList>

namespace lumiframe::app {

inline constexpr int kMaxRecentProjects = 8;

// The list as a value: no empty or repeated path, at most kMaxRecentProjects; empty at first.
struct RecentProjectList {
  QStringList paths;

  // Puts the path first, dropping an older mention of it and any beyond the eighth.
  void Add(const QString& path);
  // Forgets a path, as when a project chosen from the list is gone.
  void Remove(const QString& path);
};

// The stored list, cleaned of empty and repeated paths and cut to its length.
RecentProjectList LoadRecentProjects(QSettings& settings);
void SaveRecentProjects(QSettings& settings, const RecentProjectList& list);

// The stored list as the File menu uses it: each change is saved at once.
class RecentProjects {
 public:
  explicit RecentProjects(QSettings& settings) : settings_(settings) {}

  QStringList Paths() const { return LoadRecentProjects(settings_).paths; }
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  QSettings& settings_;
};

}  // namespace lumiframe::app
