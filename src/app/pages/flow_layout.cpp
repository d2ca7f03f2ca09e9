// The wrapping row.
#include "app/pages/flow_layout.h"

#include <QWidget>
#include <algorithm>
#include <numeric>

namespace lumiframe::app {
namespace {

// Whether the item takes a share of the width its row has to spare: a widget whose own size policy
// expands sideways (not one that only holds such widgets).
bool Widens(const QLayoutItem* item) {
  return item->widget() &&
         (item->widget()->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
}

// The widths of a row's items, given the width to spare over their minimum widths: each first
// grows towards its preferred width, in proportion to what it lacks, then the widgets that widen
// share what is left.
QList<int> RowWidths(const QList<QLayoutItem*>& row, int spare) {
  QList<int> widths;
  QList<int> lacks;
  for (const QLayoutItem* item : row) {
    widths.append(item->minimumSize().width());
    lacks.append(std::max(0, item->sizeHint().width() - widths.back()));
  }
  const int lacking = std::accumulate(lacks.begin(), lacks.end(), 0);
  spare = std::max(0, spare);
  const int growth = std::min(spare, lacking);
  for (qsizetype i = 0; i < row.size() && lacking > 0; ++i) {
    const int grown = static_cast<int>(static_cast<qint64>(lacks[i]) * growth / lacking);
    widths[i] += grown;
    spare -= grown;
  }
  int widening = static_cast<int>(std::count_if(row.begin(), row.end(), Widens));
  for (qsizetype i = 0; i < row.size() && widening > 0; ++i) {
    if (!Widens(row[i])) continue;
    const int share = spare / widening--;
    widths[i] += share;
    spare -= share;
  }
  return widths;
}

}  // namespace

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return LayOut(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  QSize size(0, 0);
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
    width += (width > 0 ? Spacing() : 0) + item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  LayOut(rect, true);
}

int FlowLayout::Spacing() const { return std::max(0, spacing()); }

int FlowLayout::LayOut(const QRect& rect, bool place) const {
  const QMargins margins = contentsMargins();
  const QRect area = rect.marginsRemoved(margins);
  QList<QLayoutItem*> shown;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) shown.append(item);
  }
  int top = area.top();
  for (qsizetype first = 0; first < shown.size();) {
    // As many items as fit at their minimum widths, and at least one.
    qsizetype end = first;
    int least = 0;
    for (; end < shown.size(); ++end) {
      const int next = least + (end > first ? Spacing() : 0) + shown[end]->minimumSize().width();
      if (end > first && next > area.width()) break;
      least = next;
    }
    const QList<QLayoutItem*> row = shown.mid(first, end - first);
    int height = 0;
    for (const QLayoutItem* item : row) height = std::max(height, item->sizeHint().height());
    if (place) {
      const QList<int> widths = RowWidths(row, area.width() - least);
      int x = area.left();
      for (qsizetype i = 0; i < row.size(); ++i) {
        row[i]->setGeometry(QRect(x, top, widths[i], height));
        x += widths[i] + Spacing();
      }
    }
    top += height + Spacing();
    first = end;
  }
  const int used = shown.isEmpty() ? 0 : top - Spacing() - area.top();
  return used + margins.top() + margins.bottom();
}

}  // namespace lumiframe::app
