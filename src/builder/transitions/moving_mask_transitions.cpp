// Masked transitions with one mask that moves or scales: Box, Split, Strips, Diamond, Circle
// and Wipe.
#include <cmath>

#include "builder/transition_families.h"

namespace lumiframe::builder {
namespace {

using vocabulary::TransitionMode;

// (numerator × size) div (2n), truncated toward zero as integer division is.
double HalfShare(std::int64_t numerator, int size, std::int64_t n) {
  // Multiplying before dividing keeps the precision: 3 × 640 div 8 is 240, whereas 3 div 8 would
  // already be 0. The callers run inside a frame, so n is at least 1.
  return static_cast<double>(numerator * size / (2 * n));
}

// Places the clips under a mask built once, runs the frames and takes everything away again.
void RunWithMask(BuilderState& state, const TransitionClips& clips,
                 std::shared_ptr<const swf::Shape> mask, std::int64_t n,
                 const std::function<void(swf::DisplayItem&, RelativeScale&, std::int64_t)>& set) {
  TransitionItems items = PlaceMaskedClips(state, clips, std::move(mask));
  // One scale object lasts for the whole run, since each frame's factor depends on the target of
  // the frame before.
  RelativeScale scale;
  RunFrames(state, n, [&](std::int64_t i) { set(items.mask, scale, i); });
  RemoveItems(state, items);
}

// The staircase of Strips: ten rows of H/10 whose edge moves W/10 from row to row, beside a solid
// part one picture wide.
std::shared_ptr<swf::Shape> MakeStaircase(const BuilderState& state, int direction) {
  const int width = state.values.frameWidth;
  const int height = state.values.frameHeight;
  // For the left directions the solid part lies to the right of the steps and reaches 2W; for the
  // others it lies to the left and reaches -W. This turns the outline's drawing direction round,
  // hence the other fill side.
  const bool left = direction == vocabulary::kLeftDown || direction == vocabulary::kLeftUp;
  auto shape = MakeMaskShape(state, left ? FillSide::kLeft : FillSide::kRight);
  const double outerX = left ? 2.0 * width : -static_cast<double>(width);
  shape->MovePenTo(outerX, 0);
  for (int r = 0; r < 10; ++r) {
    // k is the edge of row r in tenths of the width. It runs from 0 to 9 for the left directions
    // and from 1 to 10 for the right ones, rising or falling down the rows: with a width of 640,
    // row 3 of kLeftUp has k = 6 and its edge at 384.
    int k = r;
    if (direction == vocabulary::kLeftUp) k = 9 - r;
    if (direction == vocabulary::kRightDown) k = 10 - r;
    if (direction == vocabulary::kRightUp) k = r + 1;
    const double x = static_cast<double>(k * std::int64_t{width}) * 0.1;
    const std::int64_t top = r * std::int64_t{height};
    shape->DrawLineTo(x, 0.1 * static_cast<double>(top));
    // The bottom of a row comes from the same integer product as the top of the next, so the rows
    // meet exactly.
    shape->DrawLineTo(x, 0.1 * static_cast<double>(top + height));
  }
  shape->DrawLineTo(outerX, height);
  shape->DrawLineTo(outerX, 0);
  return shape;
}

}  // namespace

// Offset and scale together keep the mask centred, since twice the offset plus the size makes the
// whole picture. With n = 4 and a width of 640, frame 1 of kOut has m = 3 and share = 1: the mask
// starts at 240 and is 160 wide. The other mode runs the same sizes backwards, from the full
// picture down to a quarter.
void BuildBoxTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                        TransitionMode mode) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const bool out = mode == TransitionMode::kOut;
  RunWithMask(state, clips, MakeFrameRectangle(state), n,
              [&](swf::DisplayItem& mask, RelativeScale& scale, std::int64_t i) {
                const std::int64_t m = out ? n - i : i - 1;
                mask.MoveTo(HalfShare(m, state.values.frameWidth, n),
                            HalfShare(m, state.values.frameHeight, n));
                // Runs from 1 to n or from n to 1 and never reaches 0, which RelativeScale could
                // not divide by in the following frame.
                const std::int64_t share = out ? i : n - i + 1;
                scale.To(mask, static_cast<double>(share) / static_cast<double>(n));
              });
}

void BuildSplitTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                          vocabulary::TransitionAxis axis, TransitionMode mode) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const bool out = mode == TransitionMode::kOut;
  const bool horizontal = axis == vocabulary::TransitionAxis::kHorizontal;
  RunWithMask(state, clips, MakeFrameRectangle(state), n,
              [&](swf::DisplayItem& mask, RelativeScale& scale, std::int64_t i) {
                const std::int64_t o = out ? n - i : i;
                // When opening, the band grows from the middle: with n = 4 and a height of 480,
                // frame 1 of a horizontal split lies at 180 and is 120 high.
                const double s = static_cast<double>(out ? i : n - i + 1) / static_cast<double>(n);
                if (horizontal) {
                  mask.MoveTo(0, HalfShare(o, state.values.frameHeight, n));
                  // The target of 1 on the other axis keeps its ratio at 1, so the band always
                  // spans the picture in that direction.
                  scale.To(mask, 1, s);
                } else {
                  mask.MoveTo(HalfShare(o, state.values.frameWidth, n), 0);
                  scale.To(mask, s, 1);
                }
              });
}

void BuildStripsTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                           int direction) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const int width = state.values.frameWidth;
  const bool left = direction == vocabulary::kLeftDown || direction == vocabulary::kLeftUp;
  // Widened: twice the width, or its negation, may not fit an int.
  const float step =
      static_cast<float>((left ? -2 : 2) * std::int64_t{width}) / static_cast<float>(n);
  // One picture width to the side, where the staircase lies wholly outside the picture area; frame
  // 1 is already one step in from there.
  const auto startX = static_cast<float>(left ? std::int64_t{width} : -std::int64_t{width});
  RunWithMask(state, clips, MakeStaircase(state, direction), n,
              [&](swf::DisplayItem& mask, RelativeScale&, std::int64_t i) {
                // The mask travels two widths in all. With a width of 640 and n = 10, a left
                // direction puts it at 512 in frame 1 and at -640 in frame 10, where its solid
                // part, which ends at 2W, covers the area exactly.
                mask.MoveTo(step * static_cast<float>(i) + startX, 0);
              });
}

void BuildDiamondTransition(BuilderState& state, const TransitionClips& clips,
                            std::int64_t duration) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const double width = state.values.frameWidth;
  const double height = state.values.frameHeight;
  auto diamond = MakeMaskShape(state, FillSide::kRight);
  // The diamond is twice as wide and high as the picture and shares its centre. Its sides pass
  // through the picture's corners, so at full scale it just covers the whole area.
  diamond->MovePenTo(-width * 0.5, 0.5 * height);
  diamond->DrawLineTo(width * 0.5, 0.5 * -height);
  diamond->DrawLineTo(width * 3 * 0.5, 0.5 * height);
  diamond->DrawLineTo(width * 0.5, 0.5 * (height * 3));
  diamond->DrawLineTo(-width * 0.5, 0.5 * height);
  RunWithMask(state, clips, std::move(diamond), n,
              [&](swf::DisplayItem& mask, RelativeScale& scale, std::int64_t i) {
                const float share = static_cast<float>(i) / static_cast<float>(n * 2);
                // Half of what the scale still lacks, which keeps the centre in place: with n = 4
                // and a width of 640, frame 1 moves the mask to 240, and a quarter of 320 brings
                // its centre back to 320.
                const double l = 0.5 - share;
                mask.MoveTo(l * width, l * height);
                scale.To(mask, static_cast<double>(i) / static_cast<double>(n));
              });
}

void BuildCircleTransition(BuilderState& state, const TransitionClips& clips,
                           std::int64_t duration) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const double width = state.values.frameWidth;
  const double height = state.values.frameHeight;
  auto circle = MakeMaskShape(state, FillSide::kRight);
  // DrawCircle is given only a radius, so the pen has to stand at the picture's centre first.
  circle->MovePenTo(width * 0.5, 0.5 * height);
  // Half the picture's diagonal, the distance from the centre to a corner, with any fraction
  // dropped: 400 for 640 × 480.
  const auto radius =
      static_cast<int>(static_cast<float>(std::sqrt(height * height + width * width) * 0.5));
  circle->DrawCircle(radius);
  RunWithMask(state, clips, std::move(circle), n,
              [&](swf::DisplayItem& mask, RelativeScale& scale, std::int64_t i) {
                const std::int64_t t = n - i;
                // The offset shrinks as the circle grows, so the centre stays put: in frame 3 of 4
                // a width of 640 gives 80, plus 0.75 × 320 makes 320.
                mask.MoveTo(HalfShare(t, state.values.frameWidth, n),
                            HalfShare(t, state.values.frameHeight, n));
                scale.To(mask, static_cast<double>(i) / static_cast<double>(n));
              });
}

void BuildWipeTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                         int direction) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const SlideOffset start = StartOffset(state, StartForDirection(direction));
  // Only the step is taken from the start offset. The mask itself sets out from the picture area
  // and leaves it on the side opposite the start.
  const float stepX = -start.x / static_cast<float>(n);
  const float stepY = -start.y / static_cast<float>(n);
  RunWithMask(state, clips, MakeFrameRectangle(state), n,
              [&](swf::DisplayItem& mask, RelativeScale&, std::int64_t i) {
                const auto fi = static_cast<float>(i);
                // For Left with a width of 640 and n = 4, frame 1 puts the mask at -160, so the
                // masked clip still shows from 0 to 480; in frame 4 the mask is at -640 and only
                // the lower clip is left.
                mask.MoveTo(fi * stepX, fi * stepY);
              });
}

}  // namespace lumiframe::builder
