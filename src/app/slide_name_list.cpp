// The list pane's body: a row a slide.
#include "app/slide_name_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <filesystem>

#include "doc/album.h"

namespace lumiframe::app {
namespace {

// Shows the album's slides as numbered rows and turns mouse presses on them into selection edits,
// handed to apply_. The widget keeps no selection of its own, so a click changes nothing on screen
// until Show runs again with the updated album and rebuilds the rows. Row numbers serve directly
// as the slide positions in the edits, so rows must stay in album order.
constexpr char kEmptyHint[] = "Click Add to add photos";

}  // namespace

SlideNameList::SlideNameList(std::function<void(editing::Edit)> apply, QWidget* parent)
    : QListWidget(parent), apply_(std::move(apply)) {
  // Clicks become edits; the list shows the selection the editor then holds.
  setSelectionMode(QAbstractItemView::NoSelection);
  setObjectName("slideList");
}

void SlideNameList::Show(const doc::Album& album) {
  const QSignalBlocker blocker(this);
  clear();
  int position = 1;
  for (const doc::Slide& slide : album.Slides()) {
    const std::string name = std::filesystem::path(slide.path.Str()).filename().string();
    // The third slide, beach.jpg with duration 5, reads "3. beach.jpg  (5 s)", while its position
    // in an edit is 2.
    auto* item = new QListWidgetItem(QString("%1. %2  (%3 s)")
                                         .arg(position++)
                                         .arg(QString::fromStdString(name))
                                         .arg(slide.duration),
                                     this);
    if (slide.selected) {
      item->setBackground(palette().highlight());
      item->setForeground(palette().highlightedText());
    }
  }
}

editing::ListViewport SlideNameList::Viewport() const {
  const int row = count() > 0 ? std::max(1, sizeHintForRow(0)) : 1;
  // The scroll bar counts whole rows, the default for a list, so value 3 with rows of 20 pixels
  // gives an offset of 60.
  return {row, viewport()->height(), verticalScrollBar()->value() * row};
}

void SlideNameList::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press below the last row makes no edit, so the selection stays.
  if (!index.isValid()) return;
  const int position = index.row();
  // The right button is tested first, so it ignores the modifiers; with both held, Shift wins over
  // Ctrl.
  if (event->button() == Qt::RightButton) {
    apply_(editing::SelectForMenu{position});
  } else if (event->modifiers() & Qt::ShiftModifier) {
    apply_(editing::SelectRange{position});
  } else if (event->modifiers() & Qt::ControlModifier) {
    apply_(editing::ToggleSelected{position});
  } else {
    apply_(editing::SelectOne{position});
  }
}

void SlideNameList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (count() > 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().placeholderText().color());
  painter.drawText(viewport()->rect(), Qt::AlignCenter, kEmptyHint);
}

}  // namespace lumiframe::app
