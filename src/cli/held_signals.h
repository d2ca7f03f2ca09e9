// HeldSignals: signals kept pending instead of acted on, for a command to take when it is ready.
#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <stop_token>

namespace lumiframe::cli {

// Blocks the given signals while it lives, in this thread and in every thread started after it
// (make it before any), so that none of them kills the program or interrupts the work in between:
// Ctrl-C, kill or a closed terminal cannot leave temporary files behind. The command takes a
// pending signal with Wait() or Caught() when it is ready for it; one that Caught() (or
// CaughtWithin()) takes also asks the stop of StopToken().
class HeldSignals {
 public:
  explicit HeldSignals(std::initializer_list<int> signals);
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  ~HeldSignals();

  // Waits for one of the signals and returns it.
  int Wait() const;

  // Whether one of the signals has arrived (it is remembered); never waits.
  bool Caught() const { return CaughtWithin(std::chrono::milliseconds(0)); }
  // The same, waiting up to `wait` for one to arrive.
  bool CaughtWithin(std::chrono::milliseconds wait) const;

  // Asked once Caught() or CaughtWithin() has taken a signal: what work checks to end early.
  std::stop_token StopToken() const { return stop_.get_token(); }

  // Ends the program by the signal Caught() took, with that signal's default action, so that
  // callers see the usual status; returns when none was taken.
  void ReraiseIfCaught();

 private:
  sigset_t held_;
  sigset_t before_;
  mutable std::atomic<int> caught_ = 0;
  mutable std::stop_source stop_;
};

// Runs work with Ctrl-C, kill and a closed terminal held, while a thread of its own watches for
// them and asks the stop of the token work checks (HeldSignals::StopToken); once work has
// returned, and so removed its temporary files, ends the program by the signal that arrived, if
// any. Otherwise returns work's result.
int RunInterruptible(const std::function<int(const HeldSignals&)>& work);

}  // namespace lumiframe::cli
