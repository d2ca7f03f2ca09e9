// Report<T>: how an operation the user asked for ended, as the program tells the user: its
// Result, with the reason when it failed, and the warnings it gave on the way.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/result.h"

namespace lumiframe::base {

template <typename T>
struct [[nodiscard]] Report {
  Result<T> result;
  // What went wrong without stopping the operation (a slide left out, a photo skipped), in the
  // order met; a failure may carry some too.
  std::vector<std::string> warnings;
};

using StatusReport = Report<Done>;

}  // namespace lumiframe::base
