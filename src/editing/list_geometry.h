// List geometry: where the thumbnail list's items and their boxes lie, which rows are visible,
// where scrolling stops, and what a point hits. Plain arithmetic the list widget calls.
#pragma once

#include <optional>

namespace lumiframe::editing {

struct Point {
  int x = 0;
  int y = 0;
};

// A rectangle that holds the points with left <= x < right and top <= y < bottom.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Contains(Point point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The five rectangles of one item, in list-client coordinates.
struct ItemLayout {
  Rect item;
  Rect thumbnail;  // a square cell of side clientWidth - 100
  Rect transitionBar;
  Rect durationBox;
  Rect transitionDurationBox;

  friend bool operator==(const ItemLayout&, const ItemLayout&) = default;
};

// An item is as high as the list is wide, less 50 pixels; at least 1 pixel, so a list squeezed
// narrower than that still has rows to count.
int ItemHeight(int clientWidth);

// The rectangles of the item drawn at visible row `row` (0: the first visible item).
ItemLayout LayoutItem(int clientWidth, int row = 0);

// The in-place number editor over a duration box.
Rect NumberEditorRect(const Rect& box);

// The list's window onto its items: what the edits that scroll or select by position read.
struct ListViewport {
  int itemHeight = 1;      // pixels, as ItemHeight gives it
  int clientHeight = 0;    // pixels
  int scrollPosition = 0;  // pixels from the top of the list

  int Row() const;  // the item height, never below 1
  // 0-based position of the item at the top.
  int FirstVisibleRow() const { return scrollPosition / Row(); }
  // Items the height holds whole, and counting a partly shown one.
  int WholeRows() const { return clientHeight / Row(); }
  int ShownRows() const { return (clientHeight + Row() - 1) / Row(); }
  // Whether `count` items fit in the height without scrolling.
  bool AllFit(int count) const;
  // The last first-visible row the scroll range allows, with the last item shown whole.
  int MaxFirstRow(int count) const;
  // How many items a paint draws, starting at the first visible row.
  int RowsToDraw(int count) const;
};

// Vertical scroll set-up after a layout: either a range the scroll bar works over, or a fixed
// range shown with the bar disabled (when the pane's width lies in the band where a scroll bar
// would change whether one is needed).
struct ScrollSetup {
  bool enabled = true;
  int range = 0;  // pixels

  friend bool operator==(const ScrollSetup&, const ScrollSetup&) = default;
};

struct ListSize {
  int count = 0;           // slides
  int clientWidth = 0;     // pixels
  int clientHeight = 0;    // pixels
  int paneWidth = 0;       // width of the list's pane in the main window
  int scrollBarWidth = 0;  // the system's vertical scroll bar
};

ScrollSetup ComputeScrollSetup(const ListSize& size);

// Where a scroll stops: at a whole item (rounded up past half an item), within 0..limit.
int SnapScrollPosition(int position, int itemHeight, int limit);

// What a point can hit inside an item, in the order a click tries them.
enum class ItemPart { kNone, kDuration, kTransitionDuration, kTransition };

struct ListHit {
  int index = 0;  // 0-based slide position
  ItemPart part = ItemPart::kNone;

  friend bool operator==(const ListHit&, const ListHit&) = default;
};

// The slide under a point given in client coordinates, and the part of its item it lies in; nothing
// below the last item. `transitionRect` is the transition label's area as drawn (it narrows the
// layout's transition bar), in item coordinates; without one the whole bar counts.
std::optional<ListHit> HitTest(Point client, const ListViewport& viewport, int clientWidth,
                               int count, std::optional<Rect> transitionRect = std::nullopt);

}  // namespace lumiframe::editing
