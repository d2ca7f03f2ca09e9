// OrderedWork: runs numbered jobs on several threads and hands their results back in job order.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace lumiframe::base {

// The number of threads for work that keeps every core busy: one per core.
inline int OneWorkerPerCore() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Workers take jobs 0, 1, 2, ... as they become free; Take hands the results back by number, so
// the caller sees them in the order a one-at-a-time run would, whatever finished first. A job's
// result waits in memory until it is taken.
template <typename T>
class OrderedWork {
 public:
  // Starts min(workers, count) threads (at least one) running job(i) for every i below count.
  OrderedWork(std::size_t count, int workers, std::function<T(std::size_t)> job)
      : job_(std::move(job)), results_(count) {
    const std::size_t threads = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(workers, 1)), 1, std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  }
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  // Stops taking jobs and waits for those under way.
  ~OrderedWork() {
    Stop();
    threads_.clear();  // joins
  }

  // The result of job `index`, waiting for it; whileWaiting runs every few tens of milliseconds
  // until it is ready (so a user interface stays alive) and returns false to give up, which
  // yields nothing, as does a job that Stop kept from starting.
  std::optional<T> Take(std::size_t index, const std::function<bool()>& whileWaiting) {
    std::unique_lock lock(mutex_);
    while (!results_.at(index)) {
      if (stopped_ && index >= nextJob_) return std::nullopt;  // will never start
      if (finished_.wait_for(lock, kWaitSlice, [&] { return results_[index].has_value(); })) break;
      lock.unlock();
      const bool goOn = !whileWaiting || whileWaiting();
      lock.lock();
      if (!goOn) return std::nullopt;
    }
    std::optional<T> result = std::move(results_[index]);
    results_[index].reset();
    return result;
  }

  // No job starts after this; those under way finish.
  void Stop() { stopped_ = true; }

 private:
  static constexpr std::chrono::milliseconds kWaitSlice{30};

  void Work() {
    while (!stopped_) {
      const std::size_t index = nextJob_++;
      if (index >= results_.size()) return;
      T result = job_(index);
      {
        std::lock_guard lock(mutex_);
        results_[index] = std::move(result);
      }
      finished_.notify_all();
    }
  }

  std::function<T(std::size_t)> job_;
  std::vector<std::optional<T>> results_;
  std::atomic<std::size_t> nextJob_ = 0;
  std::atomic<bool> stopped_ = false;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<std::jthread> threads_;  // last: joined before the state they use goes away
};

}  // namespace lumiframe::base
