// Preparing movie pictures on several threads.
#include "publish/parallel_pictures.h"

#include <algorithm>
#include <chrono>

namespace lumiframe::publish {
namespace {

// Workers claim job indexes from a shared counter, prepare pictures without the lock and store
// each result in its job's slot. Take waits on one slot in slices this long, running the caller's
// callback between them.
constexpr std::chrono::milliseconds kWaitSlice{30};

}  // namespace

ParallelPictures::ParallelPictures(std::vector<PictureJob> jobs, int workers)
    : jobs_(std::move(jobs)), results_(jobs_.size()) {
  // Eight workers for three jobs give 3 threads, -2 workers give 1, and an empty list still gets
  // one, which returns at once.
  const std::size_t threads = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(workers, 1)), 1, std::max<std::size_t>(jobs_.size(), 1));
  for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ParallelPictures::~ParallelPictures() {
  Stop();
  workers_.clear();  // joins
}

void ParallelPictures::Stop() { stopped_ = true; }

void ParallelPictures::Work() {
  while (!stopped_) {
    // The atomic increment gives each index to one worker only.
    const std::size_t index = nextJob_++;
    if (index >= jobs_.size()) return;
    const PictureJob& job = jobs_[index];
    auto prepared = imaging::PrepareMoviePictureAt(job.photo, job.percent, job.frameWidth,
                                                   job.frameHeight, job.output);
    {
      std::lock_guard lock(mutex_);
      results_[index] = std::move(prepared);
    }
    finished_.notify_all();
  }
}

std::optional<base::Result<imaging::PreparedPicture>> ParallelPictures::Take(
    std::size_t index, const std::function<bool()>& whileWaiting) {
  std::unique_lock lock(mutex_);
  while (!results_.at(index)) {
    if (stopped_ && index >= nextJob_) return std::nullopt;  // will never start
    // Stop notifies nobody, so the timeout is also what lets a waiting Take notice it.
    if (finished_.wait_for(lock, kWaitSlice, [&] { return results_[index].has_value(); })) break;
    // Workers need this mutex to store results, so the callback runs without it.
    lock.unlock();
    const bool goOn = !whileWaiting || whileWaiting();
    lock.lock();
    if (!goOn) return std::nullopt;
  }
  return std::move(results_[index]);
}

int DefaultPictureWorkers() {
  // hardware_concurrency may return 0 when the count is unknown.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace lumiframe::publish
