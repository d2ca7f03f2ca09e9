// Signals kept pending for a command to take when it is ready.
#include "cli/held_signals.h"

#include <pthread.h>

#include <ctime>
#include <thread>

namespace lumiframe::cli {
namespace {

constexpr std::chrono::milliseconds kWatchSlice{50};

}  // namespace

HeldSignals::HeldSignals(std::initializer_list<int> signals) {
  sigemptyset(&held_);
  for (int signal : signals) sigaddset(&held_, signal);
  pthread_sigmask(SIG_BLOCK, &held_, &before_);
}

HeldSignals::~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

int HeldSignals::Wait() const {
  int signal = 0;
  sigwait(&held_, &signal);
  return signal;
}

bool HeldSignals::CaughtWithin(std::chrono::milliseconds wait) const {
  if (caught_ != 0) return true;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  const timespec within{static_cast<time_t>(seconds.count()),
                        static_cast<long>(std::chrono::nanoseconds(wait - seconds).count())};
  const int signal = sigtimedwait(&held_, nullptr, &within);
  if (signal <= 0) return false;
  caught_ = signal;
  stop_.request_stop();
  return true;
}

void HeldSignals::ReraiseIfCaught() {
  if (!Caught()) return;
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigaction(caught_, &defaultAction, nullptr);
  raise(caught_);  // stays pending while held
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, caught_);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
}

int RunInterruptible(const std::function<int(const HeldSignals&)>& work) {
  HeldSignals interrupts{SIGINT, SIGTERM, SIGHUP};
  int result = 0;
  {
    // Looks every so often whether work is over, as a signal wait cannot also wait for that.
    std::jthread watcher([&interrupts](std::stop_token workDone) {
      while (!workDone.stop_requested() && !interrupts.CaughtWithin(kWatchSlice)) {
      }
    });
    result = work(interrupts);
  }  // the watcher is told work is done and joined
  interrupts.ReraiseIfCaught();
  return result;
}

}  // namespace lumiframe::cli
