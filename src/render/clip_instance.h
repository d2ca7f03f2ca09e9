// ClipInstance: one playing timeline (the root or a placed movie clip) and what it shows.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "render/script_host.h"
#include "render/timeline_index.h"
#include "swf/character.h"
#include "swf/records.h"

namespace lumiframe::render {

struct ClipInstance;

// An item on a display list, as its timeline last placed or changed it.
struct ShownItem {
  const swf::ItemState* placement = nullptr;  // which placement made it
  swf::Character character;
  swf::Matrix matrix;
  std::optional<swf::ColorTransform> colour;
  std::optional<int> clipDepth;
  std::string name;
  // A script moved or scaled it: players then ignore the timeline's later matrix changes.
  bool scriptedMatrix = false;
  std::unique_ptr<ClipInstance> clip;  // for a movie clip, its own playing timeline
};

struct ClipInstance {
  ClipId id;
  ClipInstance* parent = nullptr;
  const TimelineFrames* timeline = nullptr;
  int frame = 0;  // 1-based; 0 before the first frame is entered
  bool playing = true;
  std::map<int, ShownItem> items;  // by depth, drawn from the lowest
};

}  // namespace lumiframe::render
