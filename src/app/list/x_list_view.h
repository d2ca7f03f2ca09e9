// XListView: the thumbnail list: one item a slide, selection by mouse and keyboard, the item's
// duration editors and transition menu, and the context menu. It paints and forwards; every
// change is an edit applied through the editor.
#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/list/num_edit.h"
#include "app/list/thumbnail_cache.h"
#include "app/shell/album_session.h"
#include "editing/editor.h"

namespace lumiframe::app {

class XListView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Shows the session's album and follows its changes; every change goes through the session.
  explicit XListView(AlbumSession& session, QWidget* parent = nullptr);
  // An editor still open is closed without a commit: what it would apply to is going away.
  ~XListView() override;

  // The list's window onto its items, for the edits that keep rows in view.
  editing::ListViewport Viewport() const;
  // Lays the list out again after an edit and repaints what it changed.
  void ShowChange(const editing::Change& change);
  // The 0-based row the keyboard works on.
  int FocusRow() const { return focusRow_; }
  // For screen readers: the slides, each item's words, place in the viewport (empty when it is
  // scrolled out of view) and selection.
  int SlideCount() const { return Album().SlideCount(); }
  QString ItemDescription(int index) const;
  QRect ItemRect(int index) const;
  bool ItemSelected(int index) const { return Album().SlideAt(index).selected; }
  // The open number editor, if any.
  CNumEdit* NumberEditor() const { return numberEditor_; }

  // An internal drag of slides carries this type with this list's token, so a drag from another
  // list or program never moves slides here.
  static constexpr char kSlidesMimeType[] = "application/x-lumiframe-slides";
  QByteArray SlidesDragToken() const;

 signals:
  // Photos dropped from a file manager, to be added before the slide at `position`.
  void PhotosDropped(const std::vector<std::filesystem::path>& photos, int position);
  // A project dropped on the list, to be opened.
  void ProjectDropped(const std::filesystem::path& project);
  // "Locate Photo..." was chosen on the slide at index, whose photo is missing.
  void LocatePhotoRequested(int index);
  // The empty list's hint was clicked, or Enter or Space pressed on the empty list.
  void AddPhotosRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const doc::Album& Album() const { return session_.Album(); }
  // The list offers only edits that fit what it shows; one refused changes nothing.
  void Apply(editing::Edit edit) { static_cast<void>(session_.Apply(std::move(edit))); }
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
  int DropPosition(QPoint point) const;
  bool AcceptDrag(QDropEvent* event);

  // A plain press on a selected slide waits for the release: a drag then moves the whole
  // selection, a click leaves only that slide selected and works the item's controls.
  struct PendingClick {
    editing::ListHit hit;
    QPoint pressedAt;
  };

  AlbumSession& session_;
  ThumbnailCache thumbnails_;
  // The transition label's rectangle of each slide drawn in the last paint, in item coordinates.
  QHash<int, QRect> transitionRects_;
  QPointer<CNumEdit> numberEditor_;
  int focusRow_ = 0;
  std::optional<PendingClick> pendingClick_;
  std::optional<QPoint> dragStart_;
  std::optional<int> dropMark_;  // where a drop would insert, while something is dragged over
};

}  // namespace lumiframe::app
