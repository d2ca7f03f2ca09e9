// Keeping warnings for one report.
#include "base/warning_collector.h"

namespace lumiframe::base {

std::function<void(std::string_view)> WarningCollector::Sink() {
  return [this](std::string_view warning) {
    const std::lock_guard lock(mutex_);
    warnings_.emplace_back(warning);
  };
}

std::vector<std::string> WarningCollector::Take() {
  const std::lock_guard lock(mutex_);
  // Reading and emptying happen under one lock, so a warning arriving from another thread
  // meanwhile waits and lands in the next Take.
  return std::exchange(warnings_, {});
}

}  // namespace lumiframe::base
