// XListView: the thumbnail list: one item a slide, selection by mouse and keyboard, the item's
// duration editors and transition menu, and the context menu. It paints and forwards; every
// change is an edit applied through the editor.
#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <functional>

#include "app/number_edit.h"
#include "app/thumbnail_cache.h"
#include "editing/editor.h"

namespace lumiframe::app {

class XListView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // apply: applies an edit (and shows its change everywhere); false when it was refused.
  using ApplyEdit = std::function<bool(editing::Edit)>;

  XListView(const editing::Editor& editor, ApplyEdit apply, QWidget* parent = nullptr);

  // The list's window onto its items, for the edits that keep rows in view.
  editing::ListViewport Viewport() const;
  // Lays the list out again after an edit and repaints what it changed.
  void ShowChange(const editing::Change& change);
  // The 0-based row the keyboard works on.
  int FocusRow() const { return focusRow_; }
  // The open number editor, if any.
  CNumEdit* NumberEditor() const { return numberEditor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const doc::Album& Album() const { return editor_.GetAlbum(); }
  int ItemHeight() const;
  void Relayout();
  void ScrollToRow(int row);
  void EnsureVisible(int row);
  void SnapScroll();
  std::optional<editing::ListHit> Hit(QPoint point) const;
  void PaintItem(QPainter& painter, int index, int row);
  void ClickItemPart(int index, editing::ItemPart part);
  void OpenNumberEditor(int index, bool transitionDuration);
  void ShowTransitionMenu(int index);
  void ShowContextMenu(QPoint globalPosition, int index);
  void MoveFocus(int row, Qt::KeyboardModifiers modifiers);
  void Describe();

  const editing::Editor& editor_;
  ApplyEdit apply_;
  ThumbnailCache thumbnails_;
  // The transition label's rectangle of each slide drawn in the last paint, in item coordinates.
  QHash<int, QRect> transitionRects_;
  QPointer<CNumEdit> numberEditor_;
  int focusRow_ = 0;
};

}  // namespace lumiframe::app
