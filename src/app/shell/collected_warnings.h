// CollectedWarnings: what a publish, preview or video export warns of while it runs on a worker
// thread, kept to be shown in one message when it is done.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumiframe::app {

class CollectedWarnings {
 public:
  // For the options' warning member; may be called from any thread while this lives.
  std::function<void(std::string_view)> Sink();
  // The warnings so far, in the order given; none are kept.
  std::vector<std::string> Take();

 private:
  std::mutex mutex_;
  std::vector<std::string> warnings_;
};

// "Published show.swf", or "Published show.swf, with 2 warnings" when there were some.
QString WithWarningCount(const QString& done, std::size_t warnings);

}  // namespace lumiframe::app
