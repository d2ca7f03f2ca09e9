// SignalWait: waits for Ctrl-C, kill or a closed terminal, or for a child to finish.
#pragma once

#include <signal.h>

namespace lumiframe::cli {

// Blocks SIGINT, SIGTERM, SIGHUP and SIGCHLD while it lives, in this thread and in every thread
// started after it (make it before any), so that they are taken only by Next() and never
// interrupt the work in between.
class SignalWait {
 public:
  SignalWait();
  SignalWait(const SignalWait&) = delete;
  SignalWait& operator=(const SignalWait&) = delete;
  ~SignalWait();

  // Waits for one of the signals and returns it.
  int Next() const;

 private:
  sigset_t waited_;
  sigset_t before_;
};

}  // namespace lumiframe::cli
