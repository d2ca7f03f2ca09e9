// OrderedWork: runs numbered jobs on several threads and hands their results back in job order.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace lumiframe::base {

// The number of threads for work that keeps every core busy: one per core.
inline int OneWorkerPerCore() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Workers take jobs 0, 1, 2, ... as they become free; Take hands the results back by number, so
// the caller sees them in the order a one-at-a-time run would, whatever finished first. A job's
// result waits in memory until it is taken. A stop asked through the token ends the work as Stop
// does, and also ends a Take that is waiting.
template <typename T>
class OrderedWork {
 public:
  // Starts min(workers, count) threads (at least one) running job(i) for every i below count.
  OrderedWork(std::size_t count, int workers, std::function<T(std::size_t)> job,
              std::stop_token stop = {})
      : job_(std::move(job)), results_(count), stop_(std::move(stop)) {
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

  // The result of job `index`, waiting for it; nothing once a stop was asked through the token
  // before it was ready, or when Stop kept the job from starting.
  std::optional<T> Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    const bool ready = finished_.wait(lock, stop_, [&] {
      return results_.at(index).has_value() || (stopped_ && index >= nextJob_);  // or never will
    });
    if (!ready || !results_[index]) return std::nullopt;
    std::optional<T> result = std::move(results_[index]);
    results_[index].reset();
    return result;
  }

  // No job starts after this; those under way finish.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    finished_.notify_all();
  }

 private:
  void Work() {
    while (!stopped_ && !stop_.stop_requested()) {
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
  std::stop_token stop_;
  std::atomic<bool> stopped_ = false;
  std::mutex mutex_;
  std::condition_variable_any finished_;
  std::vector<std::jthread> threads_;  // last: joined before the state they use goes away
};

}  // namespace lumiframe::base
