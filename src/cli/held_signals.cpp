// Signals kept pending for a command to take when it is ready.
#include "cli/held_signals.h"

#include <pthread.h>

#include <ctime>

namespace lumiframe::cli {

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

bool HeldSignals::Caught() const {
  if (caught_ != 0) return true;
  const timespec now{0, 0};
  const int signal = sigtimedwait(&held_, nullptr, &now);
  if (signal > 0) caught_ = signal;
  return caught_ != 0;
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
  const int result = work(interrupts);
  interrupts.ReraiseIfCaught();
  return result;
}

}  // namespace lumiframe::cli
