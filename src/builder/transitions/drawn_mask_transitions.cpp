// Masked transitions that draw a new mask in every frame: Blinds, the two Checkerboards and Plus.
#include "builder/rectangle_shape.h"
#include "builder/transition_families.h"

namespace lumiframe::builder {
namespace {

constexpr int kBands = 6;

// Places the two clips, draws each frame's mask with maskFor and takes the clips away again.
void RunWithDrawnMasks(
    BuilderState& state, const TransitionClips& clips, std::int64_t n,
    const std::function<std::shared_ptr<const swf::Shape>(std::int64_t)>& maskFor) {
  const TransitionItems items = PlaceMaskedClips(state, clips, nullptr);
  RunMaskFrames(state, n, maskFor);
  RemoveItems(state, items);
}

// A sixth of the picture's size times i, reaching a full sixth at frame n, in single precision.
float GrowingSixth(std::int64_t i, int size, std::int64_t n) {
  return static_cast<float>(i) * (static_cast<float>(size) / static_cast<float>(n * kBands));
}

// The start of band j of kBands across size.
double BandStart(int j, int size) {
  return static_cast<double>(j * std::int64_t{size}) * (1.0 / kBands);
}

// The cells of a checkerboard along one axis: band j runs across the other axis, and its cells
// grow along this one. Odd bands have a seventh cell and start half a cell earlier.
struct CheckerCell {
  double bandFrom, bandTo, cellFrom;
};

std::vector<CheckerCell> CheckerCells(int bandSize, int cellSize) {
  std::vector<CheckerCell> cells;
  for (int j = 0; j < kBands; ++j) {
    const double from = (1.0 / kBands) * static_cast<double>(j * std::int64_t{bandSize});
    const double to = (1.0 / kBands) * static_cast<double>(bandSize * std::int64_t{j + 1});
    const bool odd = j % 2 == 1;
    for (int k = 0; k < kBands + (odd ? 1 : 0); ++k) {
      const double start = static_cast<double>(k * std::int64_t{cellSize}) * (1.0 / kBands) -
                           (odd ? cellSize * (1.0 / 12) : 0.0);
      cells.push_back({from, to, start});
    }
  }
  return cells;
}

// The cell size of frame i: float(i × (size / (n × 6))).
double CheckerGrowth(std::int64_t i, int size, std::int64_t n) {
  return static_cast<float>(static_cast<double>(i) *
                            (static_cast<double>(size) / static_cast<double>(n * kBands)));
}

}  // namespace

void BuildBlindsTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                           vocabulary::TransitionAxis axis) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const int width = state.values.frameWidth;
  const int height = state.values.frameHeight;
  const bool horizontal = axis == vocabulary::TransitionAxis::kHorizontal;
  RunWithDrawnMasks(state, clips, n, [&](std::int64_t i) {
    auto shape = MakeMaskShape(state, horizontal ? FillSide::kLeft : FillSide::kRight);
    for (int j = 0; j < kBands; ++j) {
      if (horizontal) {
        const double h = GrowingSixth(i, height, n);
        const double y = BandStart(j, height);
        shape->MovePenTo(0, y);
        shape->DrawLineTo(0, y + h);
        shape->DrawLineTo(width, y + h);
        shape->DrawLineTo(width, y);
        shape->DrawLineTo(0, y);
      } else {
        const double w = GrowingSixth(i, width, n);
        DrawBox(*shape, BandStart(j, width), 0, BandStart(j, width) + w, height);
      }
    }
    return shape;
  });
}

void BuildCheckerAcrossTransition(BuilderState& state, const TransitionClips& clips,
                                  std::int64_t duration) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const auto cells = CheckerCells(state.values.frameHeight, state.values.frameWidth);
  RunWithDrawnMasks(state, clips, n, [&](std::int64_t i) {
    const double w = CheckerGrowth(i, state.values.frameWidth, n);
    auto shape = MakeMaskShape(state, FillSide::kRight);
    for (const CheckerCell& cell : cells) {
      DrawBox(*shape, cell.cellFrom, cell.bandFrom, cell.cellFrom + w, cell.bandTo);
    }
    return shape;
  });
}

void BuildCheckerDownTransition(BuilderState& state, const TransitionClips& clips,
                                std::int64_t duration) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const auto cells = CheckerCells(state.values.frameWidth, state.values.frameHeight);
  RunWithDrawnMasks(state, clips, n, [&](std::int64_t i) {
    const double h = CheckerGrowth(i, state.values.frameHeight, n);
    auto shape = MakeMaskShape(state, FillSide::kRight);
    for (const CheckerCell& cell : cells) {
      DrawBox(*shape, cell.bandFrom, cell.cellFrom, cell.bandTo, cell.cellFrom + h);
    }
    return shape;
  });
}

void BuildPlusTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration) {
  const std::int64_t n = TransitionFrameCount(duration, state.values.frameRate).n;
  const double width = state.values.frameWidth;
  const double height = state.values.frameHeight;
  RunWithDrawnMasks(state, clips, n, [&](std::int64_t i) {
    const double a =
        static_cast<float>(static_cast<double>(i) * (width / static_cast<double>(n * 2)));
    const double b =
        static_cast<float>(static_cast<double>(i) * (height / static_cast<double>(n * 2)));
    auto shape = MakeMaskShape(state, FillSide::kRight);
    DrawBox(*shape, width * 0.5 - a, 0, a + width * 0.5, height);
    DrawBox(*shape, 0, height * 0.5 - b, width * 0.5 - a, b + height * 0.5);
    DrawBox(*shape, a + width * 0.5, height * 0.5 - b, width, b + height * 0.5);
    return shape;
  });
}

}  // namespace lumiframe::builder
