// Copying what a playing clip shows.
#include "render/display_snapshot.h"

namespace lumiframe::render {
namespace {

// Clones a tree of playing clips recursively, so that the copy can be read while the original
// changes. Each nested clip gets the newly made clip around it as parent, which keeps parent
// pointers inside the copy. Timeline and placement pointers still refer to the originals.
std::unique_ptr<ClipInstance> Copy(const ClipInstance& clip, ClipInstance* parent) {
  auto copy = std::make_unique<ClipInstance>();
  copy->id = clip.id;
  copy->parent = parent;
  copy->timeline = clip.timeline;
  copy->frame = clip.frame;
  copy->playing = clip.playing;
  for (const auto& [depth, item] : clip.items) {
    ShownItem& copied = copy->items[depth];
    copied.placement = item.placement;
    copied.character = item.character;
    copied.matrix = item.matrix;
    copied.colour = item.colour;
    copied.clipDepth = item.clipDepth;
    copied.name = item.name;
    copied.scriptedMatrix = item.scriptedMatrix;
    if (item.clip) copied.clip = Copy(*item.clip, copy.get());
  }
  return copy;
}

}  // namespace

std::unique_ptr<ClipInstance> SnapshotOf(const ClipInstance& clip) { return Copy(clip, nullptr); }

}  // namespace lumiframe::render
