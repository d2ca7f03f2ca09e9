// The heartbeat on the GUI thread and the thread that watches it.
#include "abuse/event_loop_watchdog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace lumiframe::app::abuse {
namespace {

constexpr std::chrono::milliseconds kBeatPeriod{50};
constexpr std::chrono::milliseconds kLookPeriod{100};
constexpr std::chrono::seconds kLastWords{60};  // for the crash report of the stuck thread

}  // namespace

EventLoopWatchdog::EventLoopWatchdog(std::chrono::milliseconds limit, const ActionLog& log,
                                     std::function<void()> sample)
    : limit_(limit), log_(log), sample_(std::move(sample)) {
  heartbeat_.setTimerType(Qt::PreciseTimer);
  heartbeat_.setInterval(kBeatPeriod);
  connect(&heartbeat_, &QTimer::timeout, this, [this] { Beat(); });
}

EventLoopWatchdog::~EventLoopWatchdog() { Stop(); }

// Call this on the GUI thread: pthread_self names the thread the abort is raised on. The first
// stamp is set before the watcher starts; otherwise the silence would be measured from zero and
// exceed the limit at once.
void EventLoopWatchdog::Start() {
  lastBeatMs_ = NowMs();
  watched_ = pthread_self();
  heartbeat_.start();
  watcher_ = std::jthread([this](std::stop_token stop) { Watch(stop); });
}

// The join waits for the watcher's current look to end, and that look may still call sample once
// after the stop is requested. What sample uses must therefore live until this returns. A second
// call finds nothing to join.
void EventLoopWatchdog::Stop() {
  heartbeat_.stop();
  if (watcher_.joinable()) {
    watcher_.request_stop();
    watcher_.join();
  }
}

std::int64_t EventLoopWatchdog::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void EventLoopWatchdog::Beat() {
  const std::int64_t now = NowMs();
  // The exchange stores the new stamp and hands back the old one, so one step both answers the
  // watcher and measures the gap.
  const std::int64_t gap = now - lastBeatMs_.exchange(now);
  if (gap <= longestGapMs_) return;
  longestGapMs_ = gap;
  actionsBeforeLongestGap_ = log_.Count();
}

void EventLoopWatchdog::Watch(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::this_thread::sleep_for(kLookPeriod);
    sample_();
    const std::int64_t silent = NowMs() - lastBeatMs_;
    // Silence is checked only once a look, so a hang is noticed up to about 100 ms, plus the time
    // sample takes, after the limit passes.
    if (silent <= limit_.count()) continue;
    std::fprintf(stderr, "FAIL: the event loop did not answer for %lld ms; the last actions:\n%s",
                 static_cast<long long>(silent), log_.Last().c_str());
    std::fflush(stderr);
    pthread_kill(watched_, SIGABRT);
    // Should the signal not end the program, this thread does.
    std::this_thread::sleep_for(kLastWords);
    std::abort();
  }
}

}  // namespace lumiframe::app::abuse
