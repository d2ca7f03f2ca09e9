// The thumbnail list's arithmetic: item rectangles, rows, scroll ranges and hit-testing.
#include "editing/list_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace lumiframe::editing {
namespace {

// Computes the list's pixel geometry with no state of its own: each result follows from the
// arguments or the viewport's fields. ItemHeight sets the row pitch that LayoutItem and
// ComputeScrollSetup build on, while the viewport brings its own itemHeight, so the two must come
// from the same client width for hits to match what is drawn. HitTest turns a point into a row and
// an offset, then tests that offset against the row 0 layout.
constexpr int kItemMargin = 50;  // the item is this much less high than the list is wide
constexpr int kFixedScrollRange = 1000;
constexpr int kSmallListPaneWidth = 100;  // taken for the pane's width with fewer than two slides
constexpr int kItemsPerRangeSlack = 48;   // added to the height each slide would get

Rect Offset(Rect rect, int dy) { return {rect.left, rect.top + dy, rect.right, rect.bottom + dy}; }

}  // namespace

int ItemHeight(int clientWidth) { return std::max(1, clientWidth - kItemMargin); }

// Lays out row 0 and shifts it down by whole items. At width 200 the thumbnail spans 23 to 123
// across and 20 to 120 down; row 2 adds 300.
ItemLayout LayoutItem(int clientWidth, int row) {
  const int w = clientWidth;
  const int durationTop = (w - 60) / 2;
  const ItemLayout atTop{
      .item = {0, 0, w, w - kItemMargin},
      .thumbnail = {23, 20, w - 77, w - 80},
      .transitionBar = {23, w - 70, w - 77, w - 58},
      .durationBox = {w - 60, durationTop, w - 20, durationTop + 12},
      .transitionDurationBox = {w - 60, w - 70, w - 20, w - 58},
  };
  const int dy = row * ItemHeight(clientWidth);
  return {Offset(atTop.item, dy), Offset(atTop.thumbnail, dy), Offset(atTop.transitionBar, dy),
          Offset(atTop.durationBox, dy), Offset(atTop.transitionDurationBox, dy)};
}

Rect NumberEditorRect(const Rect& box) {
  return {box.left - 2, box.top, box.left + 23, box.top + 15};
}

// Keeps the divisions by row height defined even when itemHeight is 0 or negative.
int ListViewport::Row() const { return std::max(1, itemHeight); }

bool ListViewport::AllFit(int count) const {
  return static_cast<std::int64_t>(count) * Row() <= clientHeight;
}

int ListViewport::MaxFirstRow(int count) const {
  return AllFit(count) ? 0 : std::max(0, count - WholeRows());
}

// The last page may be short: 5 slides from row 3 with room for 3 draw 2, and a scroll past the
// end draws 0.
int ListViewport::RowsToDraw(int count) const {
  return std::clamp(count - FirstVisibleRow(), 0, ShownRows());
}

ScrollSetup ComputeScrollSetup(const ListSize& size) {
  const std::int64_t h = ItemHeight(size.clientWidth);
  const std::int64_t n = size.count;
  const int paneWidth = n < 2 ? kSmallListPaneWidth : size.paneWidth;
  if (n > 0) {
    const auto perSlide = static_cast<std::int64_t>(
        static_cast<double>(size.clientHeight) / static_cast<double>(n) + kItemsPerRangeSlack);
    // With 4 slides in 600 pixels perSlide is 198, so a 17-pixel scroll bar disables scrolling for
    // panes 198 to 215 wide.
    if (paneWidth >= perSlide && paneWidth <= perSlide + size.scrollBarWidth) {
      return {false, kFixedScrollRange};
    }
  }
  std::int64_t range = h * n;
  // With a partial item at the bottom the last item can still be scrolled fully into view.
  if (size.clientHeight < range && h < size.clientHeight) range += size.clientHeight % h;
  return {true, static_cast<int>(std::min<std::int64_t>(range, INT_MAX))};
}

int SnapScrollPosition(int position, int itemHeight, int limit) {
  const int h = std::max(1, itemHeight);
  const int remainder = position % h;
  // With 150-pixel items 375 goes back to 300 and 376 on to 450. The sum is 64-bit because adding
  // h near INT_MAX would overflow.
  const std::int64_t snapped =
      static_cast<std::int64_t>(position) - remainder + (remainder > h / 2 ? h : 0);
  return static_cast<int>(std::clamp<std::int64_t>(snapped, 0, std::max(0, limit)));
}

std::optional<ListHit> HitTest(Point client, const ListViewport& viewport, int clientWidth,
                               int count, std::optional<Rect> transitionRect) {
  const std::int64_t listY = static_cast<std::int64_t>(client.y) + viewport.scrollPosition;
  // Tested before dividing, since division truncates toward zero and would put a point just above
  // the list in row 0.
  if (listY < 0) return std::nullopt;
  const std::int64_t index = listY / viewport.Row();
  if (index >= count) return std::nullopt;
  const Point inItem{client.x, static_cast<int>(listY - index * viewport.Row())};
  const ItemLayout layout = LayoutItem(clientWidth);
  ListHit hit{static_cast<int>(index), ItemPart::kNone};
  if (layout.durationBox.Contains(inItem)) {
    hit.part = ItemPart::kDuration;
  } else if (layout.transitionDurationBox.Contains(inItem)) {
    hit.part = ItemPart::kTransitionDuration;
  } else if (transitionRect.value_or(layout.transitionBar).Contains(inItem)) {
    hit.part = ItemPart::kTransition;
  }
  return hit;
}

}  // namespace lumiframe::editing
