// The thumbnail list's painting and input.
#include "app/list/x_list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "app/list/item_painter.h"
#include "app/list/num_edit.h"
#include "editing/selection.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::app {
namespace {

// Paints the album's slides as one scrolling column and turns mouse, wheel and keyboard input into
// edits. Input handlers hand a command to Apply rather than change slides themselves, and the
// session's Changed signal leads to ShowChange, which lays out, scrolls and describes the list
// anew. Painting and hit testing take their geometry from the same editing functions, and painting
// also records where each transition label landed for Hit to use. focusRow_ is the keyboard's
// item, kept apart from the selection.
QRect ToQRect(const editing::Rect& rect) {
  // The right and bottom of an editing::Rect lie just outside it, so left 4 and right 10 give a
  // width of 6.
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

QString TransitionLabel(int id) {
  const vocabulary::TransitionRow* row = vocabulary::FindTransition(id);
  return row ? QString::fromStdString(vocabulary::TransitionDisplayName(*row)) : QString("N/A");
}

}  // namespace

XListView::XListView(AlbumSession& session, QWidget* parent)
    : QAbstractScrollArea(parent), session_(session) {
  setObjectName("XListView");
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setAcceptDrops(true);
  connect(&session_, &AlbumSession::Changed, this, &XListView::ShowChange);
  connect(&thumbnails_, &ThumbnailCache::Ready, viewport(), qOverload<>(&QWidget::update));
  // Scrolling snaps to a whole item only when the thumb is let go, so dragging stays smooth.
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, &XListView::SnapScroll);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
  Relayout();
}

XListView::~XListView() {
  // Discard comes first because deleting an editor that has the focus can make it lose the focus,
  // which would commit its number while the list is being destroyed.
  if (numberEditor_) {
    numberEditor_->Discard();
    delete numberEditor_;
  }
}

int XListView::ItemHeight() const { return editing::ItemHeight(viewport()->width()); }

editing::ListViewport XListView::Viewport() const {
  return {ItemHeight(), viewport()->height(), verticalScrollBar()->value()};
}

void XListView::Relayout() {
  const int count = Album().SlideCount();
  const editing::ScrollSetup setup =
      editing::ComputeScrollSetup({count, viewport()->width(), viewport()->height(),
                                   parentWidget() ? parentWidget()->width() : width(),
                                   style()->pixelMetric(QStyle::PM_ScrollBarExtent)});
  QScrollBar* bar = verticalScrollBar();
  const int h = ItemHeight();
  bar->setSingleStep(h);
  // At least one item, so paging still moves when the viewport is lower than a single item.
  bar->setPageStep(std::max(h, Viewport().WholeRows() * h));
  // The bar's value is the pixel at the top of the viewport, so a range of 1000 in a viewport 400
  // high scrolls to 600 at most.
  bar->setRange(0, std::max(0, setup.range - viewport()->height()));
  bar->setEnabled(setup.enabled && bar->maximum() > 0);
  // Removing slides can leave the focus past the end. An empty album gives 0, which is no valid
  // slide, so code that reads the focused slide checks the count first.
  focusRow_ = std::clamp(focusRow_, 0, std::max(0, count - 1));
  viewport()->update();
}

void XListView::ScrollToRow(int row) {
  const editing::ListViewport view = Viewport();
  const int limit = view.MaxFirstRow(Album().SlideCount());
  // Rows become pixels here: row 3 with items 80 high is position 240.
  verticalScrollBar()->setValue(std::clamp(row, 0, limit) * view.Row());
}

void XListView::EnsureVisible(int row) {
  const editing::ListViewport view = Viewport();
  if (row < view.FirstVisibleRow()) {
    ScrollToRow(row);
  } else if (row >= view.FirstVisibleRow() + std::max(1, view.WholeRows())) {
    // Scrolls just far enough to make the row the last whole one: for row 9 with 4 whole rows, row
    // 6 comes to the top. The lower bound of 1 covers a viewport that holds no whole item.
    ScrollToRow(row - std::max(1, view.WholeRows()) + 1);
  }
}

void XListView::SnapScroll() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(editing::SnapScrollPosition(bar->value(), ItemHeight(), bar->maximum()));
}

void XListView::ShowChange(const editing::Change& change) {
  if (change.structure) thumbnails_.Keep(Album());
  Relayout();
  if (change.scrollToRow) ScrollToRow(*change.scrollToRow);
  if (change.structure || change.selection) {
    const int first = editing::FirstSelectedIndex(Album());
    // While Ctrl is held the focus stays where the keys or the mouse put it, since the first
    // selected slide may be another one.
    if (first >= 0 && !(QApplication::keyboardModifiers() & Qt::ControlModifier)) {
      focusRow_ = first;
    }
  }
  Describe();
}

void XListView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  const int count = Album().SlideCount();
  if (count == 0) {
    DrawEmptyHint(painter, viewport()->rect(), colours);
    return;
  }
  const editing::ListViewport view = Viewport();
  const int first = view.FirstVisibleRow();
  // While the thumb is dragged the position need not be a whole item.
  painter.translate(0, -(view.scrollPosition - first * view.Row()));
  // PaintItem fills this again for the items it draws, so Hit finds no label left over from an
  // earlier paint.
  transitionRects_.clear();
  // One row more than ShownRows covers the strip uncovered when the position is between two items;
  // count - first stops at the last slide.
  const int rows = std::min(count - first, view.ShownRows() + 1);
  for (int row = 0; row < rows; ++row) PaintItem(painter, first + row, row);
  if (dropMark_) {
    // The mark lies on the upper edge of its item: mark 5 with first row 2 and items 100 high
    // gives y 300, and the bar covers 299 to 301.
    const int y = (*dropMark_ - first) * view.Row();
    painter.fillRect(QRect(4, y - 1, viewport()->width() - 8, 3),
                     palette().color(QPalette::Highlight));
  }
}

void XListView::PaintItem(QPainter& painter, int index, int row) {
  const doc::Slide& slide = Album().SlideAt(index);
  const QPalette& colours = palette();
  const editing::ItemLayout layout = editing::LayoutItem(viewport()->width(), row);
  const QRect frame = ToQRect(layout.thumbnail);
  // The same 2 pixels DrawThumbnail keeps free inside the frame, so the cache makes images that
  // fit without touching it.
  const QSize inner = frame.adjusted(2, 2, -2, -2).size();
  DrawThumbnail(painter, frame, slide.selected, thumbnails_.Find(slide, inner), colours);
  DrawPositionNumber(painter, ToQRect(layout.item), index + 1, colours);
  DrawDurationBox(painter, ToQRect(layout.durationBox), slide.duration, slide.selected, colours);
  DrawDurationBox(painter, ToQRect(layout.transitionDurationBox), slide.transitionDuration,
                  slide.selected, colours);
  const QRect label =
      DrawTransitionLabel(painter, ToQRect(layout.transitionBar),
                          TransitionLabel(slide.transitionId), slide.selected, colours);
  // Taking the row's offset off stores the label relative to its own item, so it stays right
  // wherever the item is scrolled to.
  transitionRects_.insert(index, label.translated(0, -row * ItemHeight()));
  if (index == focusRow_ && hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = ToQRect(layout.item).adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

std::optional<editing::ListHit> XListView::Hit(QPoint point) const {
  const editing::ListViewport view = Viewport();
  // Scrolling is added before dividing: y 30 at position 250 with items 100 high is 280 / 100,
  // item 2.
  const int index = (point.y() + view.scrollPosition) / view.Row();
  std::optional<editing::Rect> label;
  if (const auto found = transitionRects_.constFind(index); found != transitionRects_.cend()) {
    // QRect's right and bottom are the last pixels inside, while editing::Rect wants the edges
    // just beyond them.
    label = editing::Rect{found->left(), found->top(), found->right() + 1, found->bottom() + 1};
  }
  return editing::HitTest({point.x(), point.y()}, view, viewport()->width(), Album().SlideCount(),
                          label);
}

void XListView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // An empty list has no items to hit, so the balloon is tested first, by its bounding box rather
  // than its exact outline.
  if (Album().SlideCount() == 0 && event->button() == Qt::LeftButton &&
      EmptyHintBalloon(viewport()->rect()).boundingRect().contains(event->position().toPoint())) {
    emit AddPhotosRequested();
    return;
  }
  const std::optional<editing::ListHit> hit = Hit(event->position().toPoint());
  if (!hit) return;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  focusRow_ = hit->index;
  // The right button selects on the press, and its menu opens on the release. With Ctrl it toggles
  // the slide and no menu follows.
  if (event->button() == Qt::RightButton) {
    if (modifiers & Qt::ControlModifier) {
      Apply(editing::ToggleSelected{hit->index});
    } else {
      Apply(editing::SelectForMenu{hit->index});
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Set for any left press on an item, whichever way it changes the selection, so each can grow
  // into a drag.
  dragStart_ = event->position().toPoint();
  if (modifiers & Qt::ShiftModifier) {
    Apply(editing::SelectRange{hit->index});
  } else if (modifiers & Qt::ControlModifier) {
    Apply(editing::ToggleSelected{hit->index});
  } else if (Album().SlideAt(hit->index).selected) {
    // Selecting this one slide now would drop the others before a drag of them all could begin, so
    // the click waits for the release. It also means that a first click selects a slide and a
    // later one opens the part under it.
    pendingClick_ = PendingClick{*hit, event->position().toPoint()};
  } else {
    Apply(editing::SelectOne{hit->index});
  }
  viewport()->update();
}

void XListView::mouseReleaseEvent(QMouseEvent* event) {
  dragStart_.reset();
  if (event->button() == Qt::LeftButton) {
    // The click is taken out before it is acted on, so it is handled once.
    if (const std::optional<PendingClick> click = std::exchange(pendingClick_, std::nullopt)) {
      Apply(editing::SelectOne{click->hit.index});
      ClickItemPart(click->hit.index, click->hit.part);
    }
    return;
  }
  if (event->button() != Qt::RightButton || (event->modifiers() & Qt::ControlModifier)) return;
  // The menu is for the item under the pointer at the release, which can differ from the one
  // pressed.
  if (const std::optional<editing::ListHit> hit = Hit(event->position().toPoint())) {
    ShowContextMenu(event->globalPosition().toPoint(), hit->index);
  }
}

void XListView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragStart_ || !(event->buttons() & Qt::LeftButton)) return;
  // Small movements during a click stay below the desktop's drag distance and leave the click
  // pending.
  if ((event->position().toPoint() - *dragStart_).manhattanLength() <
      QApplication::startDragDistance()) {
    return;
  }
  dragStart_.reset();
  // With the click dropped, the release no longer reduces the selection to one slide.
  pendingClick_.reset();
  if (editing::SelectedCount(Album()) == 0) return;
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  data->setData(kSlidesMimeType, SlidesDragToken());
  drag->setMimeData(data);
  // exec runs until the drop and handles events meanwhile, which is why the press state was
  // cleared before it.
  drag->exec(Qt::MoveAction);
}

void XListView::ClickItemPart(int index, editing::ItemPart part) {
  switch (part) {
    case editing::ItemPart::kDuration:
      OpenNumberEditor(index, false);
      break;
    case editing::ItemPart::kTransitionDuration:
      OpenNumberEditor(index, true);
      break;
    case editing::ItemPart::kTransition:
      ShowTransitionMenu(index);
      break;
    case editing::ItemPart::kNone:
      break;
  }
}

void XListView::OpenNumberEditor(int index, bool transitionDuration) {
  const doc::Slide& slide = Album().SlideAt(index);
  const int row = index - Viewport().FirstVisibleRow();
  const editing::ItemLayout layout = editing::LayoutItem(viewport()->width(), row);
  const editing::Rect box = transitionDuration ? layout.transitionDurationBox : layout.durationBox;
  // The number is committed later, when the editor closes, so the edit keeps a target made from
  // the slide instead of a row index or a reference.
  const editing::SlideTarget target = editing::SlideTarget::One(slide);
  auto commit = [this, target, transitionDuration](int seconds) {
    if (transitionDuration) {
      Apply(editing::SetTransitionDuration{target, seconds});
    } else {
      Apply(editing::SetDuration{target, seconds});
    }
  };
  delete numberEditor_;
  numberEditor_ = new CNumEdit(
      viewport(), transitionDuration ? slide.transitionDuration : slide.duration, commit);
  // Placed as the layout says, grown to hold its longest number in the font it has.
  const QRect place = ToQRect(editing::NumberEditorRect(box))
                          .translated(0, -(Viewport().scrollPosition % Viewport().Row()));
  numberEditor_->setGeometry(
      QRect(place.topLeft(), place.size().expandedTo(numberEditor_->sizeHint())));
  numberEditor_->show();
  // Focus is given last, to a visible editor; losing it again is what commits the number.
  numberEditor_->setFocus(Qt::MouseFocusReason);
}

// One item a wheel message, up or down by the sign of its vertical movement; a sideways notch or
// swipe, and the empty message that ends a swipe, move nothing.
void XListView::wheelEvent(QWheelEvent* event) {
  const editing::ListViewport view = Viewport();
  // Touchpads report pixels and most wheels only angles, so the pixel value is used when there is
  // one.
  const int vertical =
      event->pixelDelta().y() != 0 ? event->pixelDelta().y() : event->angleDelta().y();
  if (vertical == 0 || view.AllFit(Album().SlideCount())) return;
  // However large the movement, one event moves one item; a positive value means up.
  ScrollToRow(view.FirstVisibleRow() + (vertical > 0 ? -1 : 1));
}

void XListView::MoveFocus(int row, Qt::KeyboardModifiers modifiers) {
  const int count = Album().SlideCount();
  if (count == 0) return;
  focusRow_ = std::clamp(row, 0, count - 1);
  if (modifiers & Qt::ShiftModifier) {
    Apply(editing::SelectRange{focusRow_});
  } else if (!(modifiers & Qt::ControlModifier)) {
    // Plain movement selects the new row. With Ctrl only the focus moves, so Space can then toggle
    // single slides.
    Apply(editing::SelectOne{focusRow_});
  }
  // Comes after Apply, whose change can itself scroll the list.
  EnsureVisible(focusRow_);
  Describe();
  viewport()->update();
}

void XListView::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const int page = std::max(1, Viewport().WholeRows());
  if (modifiers & Qt::AltModifier) {
    if (event->key() == Qt::Key_Up) Apply(editing::MoveSelectedUp{Viewport()});
    if (event->key() == Qt::Key_Down) Apply(editing::MoveSelectedDown{Viewport()});
    // Other keys pressed with Alt go on to the handling below.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    Apply(editing::SelectAll{});
    return;
  }
  switch (event->key()) {
    case Qt::Key_Up:
      // Rows before the first or after the last slide need no check here, because MoveFocus clamps
      // them.
      return MoveFocus(focusRow_ - 1, modifiers);
    case Qt::Key_Down:
      return MoveFocus(focusRow_ + 1, modifiers);
    case Qt::Key_Home:
      return MoveFocus(0, modifiers);
    case Qt::Key_End:
      return MoveFocus(Album().SlideCount() - 1, modifiers);
    case Qt::Key_PageUp:
      return MoveFocus(focusRow_ - page, modifiers);
    case Qt::Key_PageDown:
      return MoveFocus(focusRow_ + page, modifiers);
    case Qt::Key_Space:
      if (Album().SlideCount() == 0) {
        emit AddPhotosRequested();
      } else {
        Apply(editing::ToggleSelected{focusRow_});
      }
      return;
    case Qt::Key_Delete:
      Apply(editing::RemoveSelected{Viewport()});
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // On an empty list Enter does what a click on the hint does; otherwise it falls through to
      // the base class.
      if (Album().SlideCount() == 0) {
        emit AddPhotosRequested();
        return;
      }
      [[fallthrough]];
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void XListView::resizeEvent(QResizeEvent* event) {
  // The item height follows the width, so the pixel position would mean another row after the
  // resize. Row 5 at height 100 is position 500, but at height 125 it is 625; remembering the row
  // keeps the same slide on top.
  const int first = Viewport().FirstVisibleRow();
  QAbstractScrollArea::resizeEvent(event);
  Relayout();
  ScrollToRow(first);
}

void XListView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The focus frame is drawn only while the list has the focus, so gaining it needs a repaint.
  viewport()->update();
}

void XListView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

QString XListView::ItemDescription(int index) const {
  const doc::Slide& slide = Album().SlideAt(index);
  return QString("Slide %1 of %2, %3, %4 seconds, %5")
      .arg(index + 1)
      .arg(Album().SlideCount())
      .arg(QString::fromStdString(std::filesystem::path(slide.path.Str()).filename().string()))
      .arg(slide.duration)
      .arg(TransitionLabel(slide.transitionId));
}

QRect XListView::ItemRect(int index) const {
  const editing::ListViewport view = Viewport();
  // Item 3 at height 100 and scroll position 250 starts at y 50. Cutting it to the viewport leaves
  // the visible part, or an empty rectangle for an item scrolled out of view.
  const QRect item(0, index * view.Row() - view.scrollPosition, viewport()->width(), view.Row());
  return item.intersected(viewport()->rect());
}

// Screen readers hear the item the keyboard is on.
void XListView::Describe() {
  // Handled first because focusRow_ is 0 here and there is no slide to describe.
  if (Album().SlideCount() == 0) {
    setAccessibleName("Slides: none. " + QString(kEmptyListHint));
    return;
  }
  setAccessibleName(ItemDescription(focusRow_));
  // The name is kept up to date in any case; the focus event is sent only while an accessibility
  // client is listening.
  if (QAccessible::isActive()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(focusRow_);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace lumiframe::app
