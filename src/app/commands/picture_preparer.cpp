// Preparing the movie's pictures in the background.
#include "app/commands/picture_preparer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QLabel>
#include <QMetaObject>
#include <QStatusBar>
#include <filesystem>
#include <utility>

#include "publish/description/movie_description_export.h"

namespace lumiframe::app {
namespace {

// Below the window's threads and the commands' workers, which the user waits for.
constexpr int kBackgroundNice = 10;

// Linux gives each thread a nice value of its own, so only this one is lowered.
void LowerThisThreadsPriority() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
}

std::optional<base::TemporaryDirectory> MakeFolder() {
  auto folder = base::TemporaryDirectory::Create("lumiframe-preparing-");
  if (!folder) return std::nullopt;
  return std::move(folder).Value();
}

}  // namespace

PicturePreparer::PicturePreparer(AlbumSession& session, publish::PreparedPictureCache& pictures,
                                 QStatusBar& status)
    : session_(session),
      pictures_(pictures),
      left_(new QLabel),
      folder_(MakeFolder()),
      worker_([this](std::stop_token quit) { Work(std::move(quit)); }) {
  left_->setObjectName("picturesLeft");
  status.addPermanentWidget(left_);
  left_->hide();
  connect(&session, &AlbumSession::Changed, this, &PicturePreparer::Follow);
  Follow();
}

PicturePreparer::~PicturePreparer() = default;  // the worker, declared last, stops and joins first

void PicturePreparer::Follow() {
  std::vector<publish::PictureRequest> requests =
      publish::WholeMoviePictureRequests(session_.Album());
  // Most changes (the selection, a caption, a duration) leave every picture as it was.
  if (!folder_ || requests == latest_) return;
  latest_ = requests;
  Start(std::move(requests));
}

void PicturePreparer::Start(std::vector<publish::PictureRequest> requests) {
  runStop_.request_stop();
  runStop_ = std::stop_source();
  ++runNumber_;
  ShowLeft(runNumber_, static_cast<int>(requests.size()));
  {
    std::lock_guard lock(mutex_);
    next_ = Run{std::move(requests), runStop_.get_token(), runNumber_};
  }
  wake_.notify_one();
}

void PicturePreparer::Work(std::stop_token quit) {
  LowerThisThreadsPriority();
  while (const std::optional<Run> run = NextRun(quit)) Prepare(*run, quit);
}

std::optional<PicturePreparer::Run> PicturePreparer::NextRun(std::stop_token quit) {
  std::unique_lock lock(mutex_);
  if (!wake_.wait(lock, quit, [this] { return next_.has_value(); })) return std::nullopt;
  return std::exchange(next_, std::nullopt);
}

void PicturePreparer::Prepare(const Run& run, std::stop_token quit) {
  int left = static_cast<int>(run.requests.size());
  for (const publish::PictureRequest& request : run.requests) {
    if (run.stop.stop_requested() || quit.stop_requested()) break;
    const std::filesystem::path output = folder_->UniqueName("picture", ".jpg");
    // Only the kept copy is wanted; a photo that cannot be prepared is the preview's to tell.
    (void)pictures_.Prepare(request, output);
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    --left;
    QMetaObject::invokeMethod(
        this, [this, number = run.number, left] { ShowLeft(number, left); }, Qt::QueuedConnection);
  }
}

void PicturePreparer::ShowLeft(int run, int left) {
  if (run != runNumber_) return;  // told by a run a newer list stopped
  left_->setText(QString("Preparing pictures: %1 left").arg(left));
  left_->setVisible(left > 0);
}

}  // namespace lumiframe::app
