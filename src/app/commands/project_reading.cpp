// Reading a project behind the progress window.
#include "app/commands/project_reading.h"

#include "app/commands/run_with_progress.h"
#include "publish/photos/project_pictures.h"

namespace lumiframe::app {

ProjectReader ReadingWithProgress(QWidget* window, QSettings& settings,
                                  publish::PreparedPictureCache& pictures) {
  return [window, &settings, &pictures](doc::Album& album, const std::filesystem::path& path) {
    // Replaced once the work has run; it always runs before the progress window returns.
    base::StatusReport read{base::MakeError(base::ErrorKind::kIo, "the work did not finish"), {}};
    RunWithProgress(window, settings, QString(), [&](base::Progress& progress) {
      read = publish::ReadProjectWithPictures(album, path, progress, pictures);
    });
    return read;
  };
}

}  // namespace lumiframe::app
