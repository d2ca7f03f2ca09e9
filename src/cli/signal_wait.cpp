// Waiting for Ctrl-C, kill or a closed terminal, or for a child to finish.
#include "cli/signal_wait.h"

#include <pthread.h>

namespace lumiframe::cli {

SignalWait::SignalWait() {
  sigemptyset(&waited_);
  sigaddset(&waited_, SIGINT);
  sigaddset(&waited_, SIGTERM);
  sigaddset(&waited_, SIGHUP);
  sigaddset(&waited_, SIGCHLD);
  pthread_sigmask(SIG_BLOCK, &waited_, &before_);
}

SignalWait::~SignalWait() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

int SignalWait::Next() const {
  int signal = 0;
  sigwait(&waited_, &signal);
  return signal;
}

}  // namespace lumiframe::cli
