// TimelineIndex: a timeline's frames and labels, worked out once for every instance that plays it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "swf/timeline.h"

namespace lumiframe::render {

struct TimelineFrames {
  std::vector<swf::Frame> frames;
  std::map<std::string, int> labels;  // lower-cased, as scripts match labels without case; 1-based

  int Count() const { return static_cast<int>(frames.size()); }
  // The 1-based frame of the label, if the timeline has it.
  std::optional<int> FrameOfLabel(std::string_view label) const;
};

class TimelineIndex {
 public:
  const TimelineFrames& Of(const swf::Timeline& timeline);

 private:
  std::map<const swf::Timeline*, std::unique_ptr<TimelineFrames>> timelines_;
};

}  // namespace lumiframe::render
