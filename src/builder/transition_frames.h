// Transition frames: what every transition family shares — its frame count, depths, the frame
// rectangle, how its items are placed and removed and how each of its frames is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "builder/builder_state.h"
#include "swf/shape.h"
#include "swf/timeline.h"

namespace lumiframe::builder {

namespace depth {
inline constexpr int kTransitionLower = 1006;   // the clip covered, uncovered or revealed
inline constexpr int kTransitionUpper = 5006;   // the clip on top, or the mask
inline constexpr int kTransitionMasked = 5007;  // the clip the mask cuts
inline constexpr int kTransitionMaskReach = 7000;
}  // namespace depth

// The two state clips a family works on, in the catalogue's order for its row.
struct TransitionClips {
  std::shared_ptr<const swf::MovieClip> lower;
  std::shared_ptr<const swf::MovieClip> upper;  // the upper clip, or the masked one
};

// A transition's length: the n whole frames every family lays down (duration × rate div 100, at
// most what a movie can count), and the exact count, in single precision and unrounded, that some
// families compute their steps from. n is never more than the exact count.
struct TransitionFrames {
  std::int64_t n = 0;
  float exact = 0;
  double unrounded = 0;
};

// Duration in hundredths of a second at frameRate frames per second.
TransitionFrames TransitionFrameCount(std::int64_t duration, int frameRate);

// Closes frame i of n; the last frame of the transition that leads from the last slide back to
// the first also jumps there.
void CloseTransitionFrame(BuilderState& state, std::int64_t i, std::int64_t n);

// The picture area in the background colour, outlined in it too: what most masks are made of.
std::shared_ptr<swf::Shape> MakeFrameRectangle(const BuilderState& state);

// An empty mask shape in the background colour with a 1-pixel line, its fill on the given side.
enum class FillSide { kLeft, kRight };
std::shared_ptr<swf::Shape> MakeMaskShape(const BuilderState& state, FillSide side);

// What a family placed; null items are left alone.
struct TransitionItems {
  swf::DisplayItem lower;
  swf::DisplayItem upper;
  swf::DisplayItem mask;
};

// The lower clip at 1006 and the upper one at 5006.
TransitionItems PlaceUnmaskedClips(BuilderState& state, const TransitionClips& clips);
// The lower clip at 1006, the mask (when given) at 5006 and the masked clip at 5007.
TransitionItems PlaceMaskedClips(BuilderState& state, const TransitionClips& clips,
                                 std::shared_ptr<const swf::Shape> mask);
// A mask at 5006 cutting everything up to 7000.
swf::DisplayItem PlaceMask(BuilderState& state, std::shared_ptr<const swf::Shape> mask);
// The removals show in the frame closed next.
void RemoveItems(BuilderState& state, const TransitionItems& items);

// Frames 1 to n, each set by setFrame and then closed; stops when the movie is full.
void RunFrames(BuilderState& state, std::int64_t n,
               const std::function<void(std::int64_t)>& setFrame);
// Frames 1 to n, each with its own mask shape placed before and removed after it is closed.
void RunMaskFrames(BuilderState& state, std::int64_t n,
                   const std::function<std::shared_ptr<const swf::Shape>(std::int64_t)>& maskFor);

// Where a sliding clip starts, in picture widths and heights, for a direction code: Left starts
// one width to the right (1, 0). Each step goes the opposite way; unknown codes give (0, 0).
struct DirectionStart {
  int x = 0, y = 0;
};
DirectionStart StartForDirection(int direction);

// A start in pixels of the picture area, in single precision as the families step.
struct SlideOffset {
  float x = 0, y = 0;
};
SlideOffset StartOffset(const BuilderState& state, DirectionStart start);

// Scales an item by the ratio of this frame's target to the last one, so its scale reaches the
// target through the writer's relative scaling.
class RelativeScale {
 public:
  void To(swf::DisplayItem& item, double x, double y);
  void To(swf::DisplayItem& item, double s) { To(item, s, s); }

 private:
  double x_ = 1, y_ = 1;
};

}  // namespace lumiframe::builder
