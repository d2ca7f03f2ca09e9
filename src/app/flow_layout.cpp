// The wrapping row.
#include "app/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace lumiframe::app {
namespace {

// Whether the item takes a share of the width its row has to spare: a widget whose own size policy
// expands sideways (not one that only holds such widgets).
bool Widens(const QLayoutItem* item) {
  // widget() is null for spacers and nested layouts, so neither takes a share.
  return item->widget() &&
         (item->widget()->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
}

}  // namespace

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

// The layout owns its items, and takeAt gives null once the list is empty, which ends the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

// value() gives null for an index out of range, which is how QLayout's callers find the end of the
// items.
QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
  // QList::takeAt needs a valid index, so the range is checked first.
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

// A trial run that moves nothing. The zero height does no harm, because rows are broken by width
// alone.
int FlowLayout::heightForWidth(int width) const { return LayOut(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  QSize size(0, 0);
  // In the narrowest layout each row holds one item, so the largest minimum width and height are
  // enough, not their sum.
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  }
  return size.grownBy(contentsMargins());
}

QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    // The preferred width puts all shown items on one row, with spacing only between them: widths
    // 50 and 30 with spacing 6 give 86.
    width += (width > 0 ? Spacing() : 0) + item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  LayOut(rect, true);
}

// QLayout::spacing() can be negative when no single value applies; counting that as 0 keeps items
// from overlapping.
int FlowLayout::Spacing() const { return std::max(0, spacing()); }

int FlowLayout::LayOut(const QRect& rect, bool place) const {
  const QMargins margins = contentsMargins();
  const QRect area = rect.marginsRemoved(margins);
  QList<QLayoutItem*> shown;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) shown.append(item);
  }
  // An item wider than the row shrinks to it, but not below its minimum width.
  const auto widthOf = [&](const QLayoutItem* item) {
    return std::max(std::min(item->sizeHint().width(), area.width()), item->minimumSize().width());
  };
  int top = area.top();
  for (qsizetype first = 0; first < shown.size();) {
    qsizetype end = first;
    int used = 0;
    int height = 0;
    int expanding = 0;
    for (; end < shown.size(); ++end) {
      const int next = used + (end > first ? Spacing() : 0) + widthOf(shown[end]);
      // The first item is taken even when it is wider than the row, so each pass moves on by at
      // least one item and the outer loop ends.
      if (end > first && next > area.width()) break;
      used = next;
      height = std::max(height, shown[end]->sizeHint().height());
      if (Widens(shown[end])) ++expanding;
    }
    if (place) {
      int spare = std::max(0, area.width() - used);
      int x = area.left();
      for (qsizetype i = first; i < end; ++i) {
        int width = widthOf(shown[i]);
        if (expanding > 0 && Widens(shown[i])) {
          // Dividing what is left by the items still waiting hands out every pixel: a spare of 10
          // among three items goes 3, 3 and 4.
          const int share = spare / expanding--;
          width += share;
          spare -= share;
        }
        shown[i]->setGeometry(QRect(x, top, width, height));
        x += width + Spacing();
      }
    }
    top += height + Spacing();
    first = end;
  }
  // The loop adds spacing after the last row too, so one spacing is taken back.
  const int used = shown.isEmpty() ? 0 : top - Spacing() - area.top();
  return used + margins.top() + margins.bottom();
}

}  // namespace lumiframe::app
