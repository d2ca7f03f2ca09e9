// ParallelPictures: prepares a list of movie pictures on several threads, handing them back in
// list order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/result.h"
#include "imaging/prepare_movie_picture.h"

namespace lumiframe::publish {

// One picture to prepare: the photo, the zoom it must allow, and the file it goes to. The caller
// names the outputs in list order, so the names never depend on which thread finished first.
struct PictureJob {
  std::filesystem::path photo;
  int percent = 100;
  int frameWidth = 0;
  int frameHeight = 0;
  std::filesystem::path output;
};

// Workers take the jobs in list order as they become free; Take hands the results back in that
// same order. Each worker holds one photo at a time, so memory grows with the number of workers,
// not with the number of jobs.
class ParallelPictures {
 public:
  // Starts `workers` threads (at least one, at most one per job).
  ParallelPictures(std::vector<PictureJob> jobs, int workers);
  ParallelPictures(const ParallelPictures&) = delete;
  ParallelPictures& operator=(const ParallelPictures&) = delete;
  // Stops taking jobs and waits for the pictures under way.
  ~ParallelPictures();

  // The result of job `index`, waiting for it; `whileWaiting` runs every few tens of milliseconds
  // until it is ready (so a user interface stays alive) and returns false to give up, which
  // yields nothing, as does a job that Stop kept from starting.
  std::optional<base::Result<imaging::PreparedPicture>> Take(
      std::size_t index, const std::function<bool()>& whileWaiting);

  // No job starts after this; those under way finish.
  void Stop();

 private:
  void Work();

  std::vector<PictureJob> jobs_;
  std::vector<std::optional<base::Result<imaging::PreparedPicture>>> results_;
  std::atomic<std::size_t> nextJob_ = 0;
  std::atomic<bool> stopped_ = false;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<std::jthread> workers_;  // last: joined before the state they use goes away
};

// The number of pictures prepared at once when the caller does not say: one per core.
int DefaultPictureWorkers();

}  // namespace lumiframe::publish
