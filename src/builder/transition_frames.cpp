// Transition frames: what every transition family shares.
#include "builder/transition_frames.h"

#include <algorithm>
#include <iterator>

#include "builder/rectangle_shape.h"

namespace lumiframe::builder {
namespace {

// Far beyond any movie the header can count, small enough that duration × rate cannot overflow.
constexpr std::int64_t kLongestDuration = std::int64_t{1} << 40;

swf::DisplayItem PlaceTransitionItem(BuilderState& state, swf::DisplayItem item, int depth) {
  item.SetDepth(depth);
  state.transitionItems.push_back(item);
  return item;
}

// Takes the transition's clips off before the jump back: players build the first slide's frame
// on top of what stays, and Ruffle keeps a clip where that frame places the first picture at the
// same depth. The frame with the jump is never drawn, so nothing shows the removal.
void JumpToFirstSlide(BuilderState& state) {
  for (const swf::DisplayItem& item : state.transitionItems) state.movie.Remove(item);
  state.transitionItems.clear();
  state.AddScript("_root.gotoAndPlay('Slide_1');");
}

}  // namespace

TransitionFrames TransitionFrameCount(std::int64_t duration, int frameRate) {
  const std::int64_t product =
      std::clamp(duration, -kLongestDuration, kLongestDuration) * std::int64_t{frameRate};
  const double count = static_cast<double>(product) * 0.01;
  return {static_cast<std::int64_t>(count), static_cast<float>(count), count};
}

void CloseTransitionFrame(BuilderState& state, std::int64_t i, double lastFrame) {
  if (static_cast<double>(i) == lastFrame && state.currentSlide == state.totalSlides) {
    JumpToFirstSlide(state);
  }
  state.CloseFrame();
}

std::shared_ptr<swf::Shape> MakeFrameRectangle(const BuilderState& state) {
  const swf::Rgba background = Opaque(state.values.backgroundColour);
  return MakeRectangleShape(state.values.frameWidth, state.values.frameHeight, background,
                            background);
}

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
  item.SetMaskLevel(depth::kTransitionMaskReach);
  return item;
}

TransitionItems PlaceMaskedClips(BuilderState& state, const TransitionClips& clips,
                                 std::shared_ptr<const swf::Shape> mask) {
  TransitionItems items;
  items.lower = PlaceTransitionItem(state, state.movie.Add(clips.lower), depth::kTransitionLower);
  if (mask) items.mask = PlaceMask(state, std::move(mask));
  items.upper = PlaceTransitionItem(state, state.movie.Add(clips.upper), depth::kTransitionMasked);
  return items;
}

void RemoveItems(BuilderState& state, const TransitionItems& items) {
  for (const swf::DisplayItem* item : {&items.lower, &items.mask, &items.upper}) {
    if (!item->IsNull()) state.movie.Remove(*item);
  }
  state.transitionItems.clear();
}

void RunFrames(BuilderState& state, std::int64_t n,
               const std::function<void(std::int64_t)>& setFrame) {
  for (std::int64_t i = 1; i <= n && !state.MovieIsFull(); ++i) {
    setFrame(i);
    CloseTransitionFrame(state, i, static_cast<double>(n));
  }
}

void RunExactFrames(BuilderState& state, float exact,
                    const std::function<void(std::int64_t)>& setFrame) {
  for (std::int64_t i = 1; static_cast<float>(i) <= exact && !state.MovieIsFull(); ++i) {
    setFrame(i);
    CloseTransitionFrame(state, i, exact);
  }
}

void RunMaskFrames(BuilderState& state, std::int64_t n,
                   const std::function<std::shared_ptr<const swf::Shape>(std::int64_t)>& maskFor) {
  for (std::int64_t i = 1; i <= n && !state.MovieIsFull(); ++i) {
    const swf::DisplayItem mask = PlaceMask(state, maskFor(i));
    CloseTransitionFrame(state, i, static_cast<double>(n));
    state.movie.Remove(mask);
  }
}

DirectionStart StartForDirection(int direction) {
  static constexpr DirectionStart kStarts[] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                               {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
  if (direction < 0 || direction >= static_cast<int>(std::size(kStarts))) return {};
  return kStarts[direction];
}

void RelativeScale::To(swf::DisplayItem& item, double x, double y) {
  item.Scale(x / x_, y / y_);
  x_ = x;
  y_ = y;
}

}  // namespace lumiframe::builder
