// Keeping warnings for one message.
#include "app/shell/collected_warnings.h"

#include <utility>

namespace lumiframe::app {

// Gathers warnings under a mutex through the function Sink returns, hands them over and empties
// the list in Take, and words their number for a message.
std::function<void(std::string_view)> CollectedWarnings::Sink() {
  return [this](std::string_view warning) {
    const std::lock_guard lock(mutex_);
    // Stored as a string of its own, since the view may not outlive the call.
    warnings_.emplace_back(warning);
  };
}

std::vector<std::string> CollectedWarnings::Take() {
  const std::lock_guard lock(mutex_);
  return std::exchange(warnings_, {});
}

QString WithWarningCount(const QString& done, std::size_t warnings) {
  if (warnings == 0) return done;
  return QString("%1, with %2 warning%3").arg(done).arg(warnings).arg(warnings == 1 ? "" : "s");
}

}  // namespace lumiframe::app
