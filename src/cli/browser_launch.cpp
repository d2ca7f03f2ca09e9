// Showing an address in the user's browser through xdg-open.
#include "cli/browser_launch.h"

#include <signal.h>
#include <spawn.h>

#include <cstring>

// Starts the opener program as a separate process and hands back its process id without waiting
// for it. A small owner class prepares the spawn attributes, which the child takes over at its
// start.
extern char** environ;

namespace lumiframe::cli {
namespace {

constexpr char kOpener[] = "xdg-open";

// posix_spawn's attributes, released however the spawn goes.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    // A child inherits the caller's signal mask, so signals held back here would stay blocked in
    // the browser without this empty set.
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    // Zero makes the child the leader of a new group numbered by its own process id.
    posix_spawnattr_setpgroup(&attributes_, 0);
    // Without these flags the spawn ignores the mask and group set above.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }

  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

base::Result<pid_t> StartBrowser(const std::string& url) {
  const SpawnAttributes attributes;
  std::string opener = kOpener;
  std::string address = url;
  char* const arguments[] = {opener.data(), address.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, kOpener, nullptr, attributes.Get(), arguments, environ);
  // The spawn returns its error number directly instead of setting errno.
  if (error != 0) {
    return base::MakeError(base::ErrorKind::kUnsupported,
                           std::string("cannot run ") + kOpener + ": " + std::strerror(error));
  }
  return child;
}

}  // namespace lumiframe::cli
