// WarningCollector: the warnings an operation gives while it runs, kept for its Report.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/report.h"

namespace lumiframe::base {

class WarningCollector {
 public:
  // For an options' warning member; may be called from any thread while this lives.
  std::function<void(std::string_view)> Sink();
  // The warnings so far, in the order given; none are kept.
  std::vector<std::string> Take();

 private:
  std::mutex mutex_;
  std::vector<std::string> warnings_;
};

// The result with the warnings collected on the way to it.
template <typename T>
Report<T> WithWarnings(Result<T> result, WarningCollector& warnings) {
  return {std::move(result), warnings.Take()};
}

}  // namespace lumiframe::base
