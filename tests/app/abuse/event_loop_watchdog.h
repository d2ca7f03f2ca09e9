// EventLoopWatchdog: a second thread that ends the run when the GUI thread's event loop stops
// answering, printing the last actions.
#pragma once

#include <pthread.h>

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "abuse/action_log.h"

namespace lumiframe::app::abuse {

class EventLoopWatchdog final : public QObject {
 public:
  // A heartbeat timer on the GUI thread stamps the time; the watch thread aborts the program
  // when no stamp came for longer than limit, and calls sample (from its own thread) each time
  // it looks. The abort is raised on the GUI thread (the one that calls Start), so the crash
  // report shows where that thread was stuck.
  EventLoopWatchdog(std::chrono::milliseconds limit, const ActionLog& log,
                    std::function<void()> sample);
  ~EventLoopWatchdog() override;

  void Start();
  void Stop();
  // The longest time between two heartbeats so far, heartbeat period included, and the number of
  // actions recorded when it ended: the last of them is the likely cause.
  std::chrono::milliseconds LongestGap() const {
    return std::chrono::milliseconds(longestGapMs_.load());
  }
  long long ActionsBeforeLongestGap() const { return actionsBeforeLongestGap_; }

 private:
  static std::int64_t NowMs();
  void Beat();
  void Watch(std::stop_token stop);

  const std::chrono::milliseconds limit_;
  const ActionLog& log_;
  const std::function<void()> sample_;
  QTimer heartbeat_;
  std::atomic<std::int64_t> lastBeatMs_ = 0;
  std::atomic<std::int64_t> longestGapMs_ = 0;
  long long actionsBeforeLongestGap_ = 0;  // on the GUI thread
  pthread_t watched_{};
  std::jthread watcher_;
};

}  // namespace lumiframe::app::abuse
