// RecentProjects: the last projects opened or saved, newest first, for the File menu.
#pragma once

#include <QSettings>
#include <QStringList>

namespace lumiframe::app {

inline constexpr int kMaxRecentProjects = 8;

class RecentProjects {
 public:
  explicit RecentProjects(QSettings& settings) : settings_(settings) {}

  QStringList Paths() const;
  // Puts the path first, dropping an older mention of it and any beyond the eighth.
  void Add(const QString& path);
  // Forgets a path, as when a project chosen from the list is gone.
  void Remove(const QString& path);

 private:
  void Store(const QStringList& paths);

  QSettings& settings_;
};

}  // namespace lumiframe::app
