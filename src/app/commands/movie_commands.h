// MovieCommands: Publish, Export Video and Watch in Browser, the commands that make the album into
// a movie and show it.
#pragma once

#include <QSettings>
#include <filesystem>
#include <optional>

#include "app/shell/dialogs.h"
#include "app/shell/program_files.h"
#include "doc/album.h"
#include "publish/photos/prepared_picture_cache.h"
#include "serve/movie_server.h"

class QStatusBar;
class QWidget;

namespace lumiframe::app {

class MovieCommands {
 public:
  // The work runs behind progress windows over window; the status bar says what was made.
  MovieCommands(QWidget* window, QSettings& settings, Dialogs& dialogs, const ProgramFiles& files,
                publish::PreparedPictureCache& pictures, QStatusBar& status);

  // Each asks where to write, offering the project's name (or "movie") with the file type, and
  // says how it went. An album without slides asks for pictures instead.
  void Publish(const doc::Album& album, const std::filesystem::path& project);
  void ExportVideo(const doc::Album& album, const std::filesystem::path& project);
  // Serves the last published page's folder on this computer and opens the page in a browser.
  void WatchInBrowser();
  // Whether a page was published to watch.
  bool CanWatch() const { return publishedPage_.has_value(); }

 private:
  // False, after saying so, when the album has no slide to show.
  bool HasSlidesToShow(const doc::Album& album);

  QWidget* window_;
  QSettings& settings_;
  Dialogs& dialogs_;
  const ProgramFiles& files_;
  publish::PreparedPictureCache& pictures_;
  QStatusBar& status_;
  std::optional<std::filesystem::path> publishedPage_;
  std::optional<serve::MovieServer> server_;  // serves the published page's folder
};

}  // namespace lumiframe::app
