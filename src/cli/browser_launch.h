// StartBrowser: shows an address in the user's browser.
#pragma once

#include <sys/types.h>

#include <string>

#include "base/result.h"

namespace lumiframe::cli {

// Starts "xdg-open URL" (found on PATH, no shell involved) and returns its process id, for the
// caller to reap; fails with kUnsupported, naming the reason, when it cannot start. It runs in a
// process group of its own, so that Ctrl-C meant for this program leaves the browser it opens
// alone, and with no signal blocked.
base::Result<pid_t> StartBrowser(const std::string& url);

}  // namespace lumiframe::cli
