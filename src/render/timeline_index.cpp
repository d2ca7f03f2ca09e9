// Frames and labels of the timelines a movie plays.
#include "render/timeline_index.h"

#include <algorithm>
#include <cctype>

namespace lumiframe::render {
namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace

std::optional<int> TimelineFrames::FrameOfLabel(std::string_view label) const {
  const auto found = labels.find(Lowered(label));
  if (found == labels.end()) return std::nullopt;
  return found->second;
}

const TimelineFrames& TimelineIndex::Of(const swf::Timeline& timeline) {
  auto& entry = timelines_[&timeline];
  if (entry) return *entry;
  entry = std::make_unique<TimelineFrames>();
  entry->frames = timeline.Frames();
  for (std::size_t i = 0; i < entry->frames.size(); ++i) {
    for (const swf::FrameEvent& event : entry->frames[i].events) {
      if (const auto* label = std::get_if<swf::LabelEvent>(&event)) {
        // The first frame of a label wins, as a player finds it scanning from the start.
        entry->labels.try_emplace(Lowered(label->name), static_cast<int>(i) + 1);
      }
    }
  }
  return *entry;
}

}  // namespace lumiframe::render
