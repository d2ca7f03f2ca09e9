// SnapshotOf: what a playing clip shows, copied so that it can be painted on another thread while
// the player moves on.
#pragma once

#include <memory>

#include "render/clip_instance.h"

namespace lumiframe::render {

// A copy of the clip and every clip it shows, as deep as they go; the copy has no parent. The
// characters are shared, not copied: the movie owns them and never changes them while it plays.
// Its timelines are the player's, so the player must outlive the copy.
std::unique_ptr<ClipInstance> SnapshotOf(const ClipInstance& clip);

}  // namespace lumiframe::render
