// clear-cache: removes the prepared pictures kept between runs.
#include "cli/clear_cache_command.h"

#include <span>

#include "cli/arguments.h"
#include "cli/outcome_output.h"
#include "publish/photos/picture_disk_cache.h"

namespace lumiframe::cli {

// Empties the user's picture cache and reports how many pictures went, after checking that the
// command was given neither options nor positional arguments.
int RunClearCache(const Invocation& invocation) {
  if (!ParsePositional("clear-cache", kClearCacheUsage, 0, invocation.arguments,
                       std::span<const OptionSpec>(), invocation.err)) {
    return kExitUsage;
  }
  const auto cache = publish::UserPictureDiskCache();
  // Having no cache folder counts as a failure, not as an empty cache.
  if (!cache) {
    invocation.err << "lumiframe-cli clear-cache: no cache folder: neither XDG_CACHE_HOME nor "
                      "HOME names one\n";
    return kExitFailed;
  }
  const base::Result<int> cleared = cache->Clear();
  if (!PrintOutcome(invocation, "clear-cache", cleared)) return kExitFailed;
  // Only a count of exactly 1 takes the singular, so an empty cache reads "removed 0 prepared
  // pictures".
  invocation.err << "lumiframe-cli clear-cache: removed " << cleared.Value()
                 << (cleared.Value() == 1 ? " prepared picture" : " prepared pictures") << " from "
                 << cache->Folder().string() << "\n";
  return kExitOk;
}

}  // namespace lumiframe::cli
