// Transition frames: what every transition family shares.
#include "builder/transition_frames.h"

#include <algorithm>
#include <iterator>

#include "builder/rectangle_shape.h"

namespace lumiframe::builder {
namespace {

// Far beyond any movie the header can count, small enough that duration × any int rate fits in
// 64 bits.
constexpr std::int64_t kLongestDuration = std::int64_t{1} << 31;

// Also records the item in state.transitionItems, which keeps growing until RemoveItems clears it.
swf::DisplayItem PlaceTransitionItem(BuilderState& state, swf::DisplayItem item, int depth) {
  item.SetDepth(depth);
  state.transitionItems.push_back(item);
  return item;
}

}  // namespace

// For example, 150 hundredths of a second at 15 frames per second give a product of 2250, so the
// exact count is 22.5 and n is 22. A negative duration gives n = 0, and the frame loops then do
// not run.
TransitionFrames TransitionFrameCount(std::int64_t duration, int frameRate) {
  const std::int64_t product =
      std::clamp(duration, -kLongestDuration, kLongestDuration) * std::int64_t{frameRate};
  const double count = static_cast<double>(product) * 0.01;
  // Whole frames in integer arithmetic: a count of 22.5 lays down 22, and the 22nd is the last.
  const std::int64_t whole = std::clamp<std::int64_t>(product / 100, 0, kMaxMovieFrames);
  return {whole, static_cast<float>(count), count};
}

void CloseTransitionFrame(BuilderState& state, std::int64_t i, std::int64_t n) {
  // The ending has to be added before the frame is closed, so that it belongs to the transition's
  // last frame and not to the one after it.
  if (i == n && state.currentSlide == state.totalSlides) state.AddEnding();
  state.CloseFrame();
}

std::shared_ptr<swf::Shape> MakeFrameRectangle(const BuilderState& state) {
  const swf::Rgba background = Opaque(state.values.backgroundColour);
  return MakeRectangleShape(state.values.frameWidth, state.values.frameHeight, background,
                            background);
}

// The side has to suit the direction in which the caller draws its outline: an outline drawn
// clockwise on screen has its inside on the right, a counterclockwise one on the left.
std::shared_ptr<swf::Shape> MakeMaskShape(const BuilderState& state, FillSide side) {
  const swf::Rgba background = Opaque(state.values.backgroundColour);
  auto shape = std::make_shared<swf::Shape>();
  const swf::StyleIndex fill = shape->AddSolidFill(background);
  shape->SetLine(1, background);
  if (side == FillSide::kLeft) {
    shape->SetLeftFill(fill);
  } else {
    shape->SetRightFill(fill);
  }
  return shape;
}

TransitionItems PlaceUnmaskedClips(BuilderState& state, const TransitionClips& clips) {
  TransitionItems items;
  items.lower = PlaceTransitionItem(state, state.movie.Add(clips.lower), depth::kTransitionLower);
  items.upper = PlaceTransitionItem(state, state.movie.Add(clips.upper), depth::kTransitionUpper);
  return items;
}

swf::DisplayItem PlaceMask(BuilderState& state, std::shared_ptr<const swf::Shape> mask) {
  swf::DisplayItem item =
      PlaceTransitionItem(state, state.movie.Add(std::move(mask)), depth::kTransitionUpper);
  // The reach covers the masked clip at 5007, while the lower clip at 1006 lies beneath the mask
  // and stays whole.
  item.SetMaskLevel(depth::kTransitionMaskReach);
  return item;
}

TransitionItems PlaceMaskedClips(BuilderState& state, const TransitionClips& clips,
                                 std::shared_ptr<const swf::Shape> mask) {
  TransitionItems items;
  items.lower = PlaceTransitionItem(state, state.movie.Add(clips.lower), depth::kTransitionLower);
  // Without a mask the handle stays null and RemoveItems skips it; RunMaskFrames then places its
  // own mask in each frame.
  if (mask) items.mask = PlaceMask(state, std::move(mask));
  items.upper = PlaceTransitionItem(state, state.movie.Add(clips.upper), depth::kTransitionMasked);
  return items;
}

void RemoveItems(BuilderState& state, const TransitionItems& items) {
  for (const swf::DisplayItem* item : {&items.lower, &items.mask, &items.upper}) {
    if (!item->IsNull()) state.movie.Remove(*item);
  }
  // Drops the whole record, including the masks that RunMaskFrames placed and already removed from
  // the movie.
  state.transitionItems.clear();
}

void RunFrames(BuilderState& state, std::int64_t n,
               const std::function<void(std::int64_t)>& setFrame) {
  // Counting from 1 lets a family use i / n as its progress, which reaches exactly 1 in the last
  // frame.
  for (std::int64_t i = 1; i <= n && !state.MovieIsFull(); ++i) {
    setFrame(i);
    CloseTransitionFrame(state, i, n);
  }
}

void RunMaskFrames(BuilderState& state, std::int64_t n,
                   const std::function<std::shared_ptr<const swf::Shape>(std::int64_t)>& maskFor) {
  for (std::int64_t i = 1; i <= n && !state.MovieIsFull(); ++i) {
    const swf::DisplayItem mask = PlaceMask(state, maskFor(i));
    CloseTransitionFrame(state, i, n);
    // Every mask uses depth 5006, so the old one has to go before the next is placed there.
    state.movie.Remove(mask);
  }
}

DirectionStart StartForDirection(int direction) {
  // Indexed by direction code, so the order must stay that of the codes. Neighbouring entries are
  // an eighth of a turn apart and opposite directions four entries apart.
  static constexpr DirectionStart kStarts[] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                               {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
  if (direction < 0 || direction >= static_cast<int>(std::size(kStarts))) return {};
  return kStarts[direction];
}

// In single precision from the outset: the negated size of the picture area may not fit an int.
SlideOffset StartOffset(const BuilderState& state, DirectionStart start) {
  // With a 640 × 480 picture, code 2 starts at (0, -480), one picture height above the area.
  return {static_cast<float>(start.x) * static_cast<float>(state.values.frameWidth),
          static_cast<float>(start.y) * static_cast<float>(state.values.frameHeight)};
}

// Scaling to 0.25 and then to 0.5 multiplies the item by 0.25 and then by 2. A target must not be
// zero, because the next call divides by it, and one object must serve one item from its first
// scaling on.
void RelativeScale::To(swf::DisplayItem& item, double x, double y) {
  item.Scale(x / x_, y / y_);
  x_ = x;
  y_ = y;
}

}  // namespace lumiframe::builder
