// Making the album into a movie or a video, and watching the published movie.
#include "app/commands/movie_commands.h"

#include <functional>
#include <string>
#include <utility>

#include "app/commands/run_with_progress.h"
#include "app/preview/player_check.h"
#include "app/shell/outcome_display.h"
#include "base/temporary_directory.h"
#include "publish/publish_movie.h"
#include "publish/video/export_video.h"

namespace lumiframe::app {
namespace {

// The project's name with extension, or "movie" with it for an unsaved project.
std::filesystem::path SuggestedName(std::filesystem::path project, const char* extension) {
  // The path is passed by value, so the caller's project path is untouched. The folder is kept:
  // /a/show.x with ".swf" becomes /a/show.swf, while an unsaved project gives the bare name
  // movie.swf.
  return project.empty() ? std::filesystem::path("movie").replace_extension(extension)
                         : project.replace_extension(extension);
}

// Runs make behind the progress window with a temporary folder of its own.
template <typename T>
base::Report<T> RunToFile(
    QWidget* parent, QSettings& settings,
    const std::function<base::Report<T>(base::Progress&, base::TemporaryDirectory&)>& make) {
  // Declared before the work starts and kept until the return, so the folder outlives everything
  // make does in it. Without a folder make never runs and the error is reported with no warnings.
  base::Result<base::TemporaryDirectory> folder = base::TemporaryDirectory::Create();
  if (!folder) return {folder.GetError(), {}};
  std::optional<base::Report<T>> made;
  // RunWithProgress joins its worker before returning, so the lambda may capture locals by
  // reference and made can be read afterwards without a lock. An exception from make is rethrown
  // here and skips the lines below.
  RunWithProgress(parent, settings, QString(),
                  [&](base::Progress& progress) { made = make(progress, folder.Value()); });
  if (!made) return {base::MakeError(base::ErrorKind::kIo, "the work did not finish"), {}};
  return std::move(*made);
}

// "Could not publish show.swf: " and the reason, or "Published show.swf" with the warnings.
OutcomeTexts FileTexts(const std::string& doing, const char* done,
                       const std::filesystem::path& target) {
  return {.failed = "Could not " + doing + " " + target.string() + ": ",
          .done = done + QString::fromStdString(target.string())};
}

}  // namespace

MovieCommands::MovieCommands(QWidget* window, QSettings& settings, Dialogs& dialogs,
                             const ProgramFiles& files, publish::PreparedPictureCache& pictures,
                             QStatusBar& status)
    : window_(window),
      settings_(settings),
      dialogs_(dialogs),
      files_(files),
      pictures_(pictures),
      status_(status) {}

// Called before any file dialog, so the user is not asked for a path that could not be used.
bool MovieCommands::HasSlidesToShow(const doc::Album& album) {
  if (album.SlideCount() > 0) return true;
  dialogs_.ShowInformation(publish::kNoSlidesMessage);
  return false;
}

void MovieCommands::Publish(const doc::Album& album, const std::filesystem::path& project) {
  if (!HasSlidesToShow(album)) return;
  const std::optional<std::filesystem::path> movie =
      dialogs_.AskMoviePath(SuggestedName(project, ".swf"));
  if (!movie) return;
  publish::PublishOptions options;
  // Without a whole player folder, playerFiles keeps its default and publishing still goes ahead.
  if (PlayerIsWhole(files_.PlayerFolder())) options.playerFiles = files_.PlayerFolder();
  // Pictures already kept in this cache, for instance by the background preparer, need not be
  // prepared again.
  options.pictureCache = &pictures_;
  const base::Report<publish::PublishedFiles> published = RunToFile<publish::PublishedFiles>(
      window_, settings_, [&](base::Progress& progress, base::TemporaryDirectory& folder) {
        return publish::PublishMovie(album, *movie, progress, folder, options);
      });
  ShowOutcome(dialogs_, &status_, published, FileTexts("publish", "Published ", *movie));
  // After a failure the earlier page and its server stay as they were, so the last successful
  // movie can still be watched.
  if (!published.result) return;
  publishedPage_ = published.result.Value().page;
  // The server was started on the previous page's folder, and WatchInBrowser starts one only when
  // there is none. Dropping it here makes the next watch serve the new page's folder.
  server_.reset();
}

void MovieCommands::ExportVideo(const doc::Album& album, const std::filesystem::path& project) {
  if (!HasSlidesToShow(album)) return;
  const std::optional<VideoRequest> request = dialogs_.AskVideo(SuggestedName(project, ".mp4"));
  if (!request) return;
  publish::VideoOptions options;
  options.size = request->size;
  options.quality = request->quality;
  options.pictureCache = &pictures_;
  // The report is used only for the message: an exported video leaves publishedPage_ alone, so it
  // does not change what WatchInBrowser opens.
  const base::Report<std::filesystem::path> video = RunToFile<std::filesystem::path>(
      window_, settings_, [&](base::Progress& progress, base::TemporaryDirectory& folder) {
        return publish::ExportVideo(album, request->path, progress, folder, options);
      });
  ShowOutcome(dialogs_, &status_, video, FileTexts("export the video", "Exported ", request->path));
}

// Ruffle runs only in pages served over HTTP, so the page's folder is served to this computer.
void MovieCommands::WatchInBrowser() {
  if (!publishedPage_) return;
  // Repeated watches share one server. It is a member because the browser keeps requesting files
  // after this method has returned. A failed start leaves it empty, so the next watch tries again.
  if (!server_) {
    base::Result<serve::MovieServer> started =
        serve::MovieServer::Start(publishedPage_->parent_path());
    if (!started) {
      ShowOutcome(dialogs_, nullptr, {}, &started.GetError(),
                  {.failed = "Could not serve " + publishedPage_->string() + ": "});
      return;
    }
    server_.emplace(std::move(started).Value());
  }
  // The page's folder is what is served, so the file name alone identifies the page: for
  // /a/show.html the folder is /a and the name show.html.
  const std::string address = server_->Address(publishedPage_->filename().string());
  // The callback owns a copy of address, so it does not depend on this call's locals, but it needs
  // this object to be alive when it runs.
  dialogs_.OpenInBrowser(address,
                         [this, address] { dialogs_.ShowError(kNoBrowserMessage + address); });
}

}  // namespace lumiframe::app
