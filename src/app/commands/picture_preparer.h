// PicturePreparer: the movie's pictures prepared in the background, so the next preview or publish
// finds them kept.
#pragma once

#include <QObject>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "app/shell/album_session.h"
#include "base/temporary_directory.h"
#include "publish/photos/picture_request.h"
#include "publish/photos/prepared_picture_cache.h"

class QLabel;
class QStatusBar;

namespace lumiframe::app {

// Preparing the pictures (decoding large photos) is most of a first preview's time. Whenever a
// change alters the pictures the whole movie asks for (an album opened, photos added or located,
// the frame size, a slide's zoom, the background colour), one worker thread at a lowered priority
// prepares them into the session's cache. Opening an album and adding photos keep their pictures
// already, made from the decoding that gave the thumbnails, so the run that follows finds them
// there. A newer change stops the run under way after its current picture and starts on the new
// list. A preview or publish meanwhile takes whatever is kept and prepares the rest itself. The
// status bar counts the pictures left while there are any.
class PicturePreparer : public QObject {
  Q_OBJECT

 public:
  // The session, the cache and the status bar outlive the preparer.
  PicturePreparer(AlbumSession& session, publish::PreparedPictureCache& pictures,
                  QStatusBar& status);
  // Stops after the picture under way and waits for it.
  ~PicturePreparer() override;

 private:
  // One list to prepare, with the stop a newer list asks of it.
  struct Run {
    std::vector<publish::PictureRequest> requests;
    std::stop_token stop;
    int number = 0;
  };

  void Follow();
  void Start(std::vector<publish::PictureRequest> requests);
  void Work(std::stop_token quit);
  std::optional<Run> NextRun(std::stop_token quit);
  void Prepare(const Run& run, std::stop_token quit);
  void ShowLeft(int run, int left);

  const AlbumSession& session_;
  publish::PreparedPictureCache& pictures_;
  QLabel* left_;  // the status bar's
  // Where the cache hands the worker its pictures, which are removed at once; without it nothing
  // is prepared in the background.
  std::optional<base::TemporaryDirectory> folder_;
  std::vector<publish::PictureRequest> latest_;  // the list last started
  std::stop_source runStop_;
  int runNumber_ = 0;
  std::mutex mutex_;  // guards next_
  std::condition_variable_any wake_;
  std::optional<Run> next_;
  std::jthread worker_;  // last: stopped and joined before the state it uses goes away
};

}  // namespace lumiframe::app
