// The thumbnail list as a drag source and drop target: its own slides move, photos and projects
// dropped from a file manager are handed on.
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/list/x_list_view.h"

namespace lumiframe::app {
namespace {

// A project by its extension in any case: file managers keep the name as it was typed ("X.LMF").
bool IsProjectFile(const QString& path) {
  return QFileInfo(path).suffix().compare("lmf", Qt::CaseInsensitive) == 0;
}

}  // namespace

QByteArray XListView::SlidesDragToken() const {
  return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
         QByteArray::number(reinterpret_cast<quintptr>(this));
}

int XListView::DropPosition(QPoint point) const {
  const editing::ListViewport view = Viewport();
  const int position = (point.y() + view.scrollPosition + view.Row() / 2) / view.Row();
  return std::clamp(position, 0, Album().SlideCount());
}

// Slides of this list, or local files; anything else is refused.
bool XListView::AcceptDrag(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  const bool ours = data->data(kSlidesMimeType) == SlidesDragToken();
  const bool files = data->hasUrls() && std::ranges::any_of(data->urls(), &QUrl::isLocalFile);
  if (!ours && !files) {
    event->ignore();
    return false;
  }
  event->setDropAction(ours ? Qt::MoveAction : Qt::CopyAction);
  event->accept();
  return true;
}

void XListView::dragEnterEvent(QDragEnterEvent* event) { AcceptDrag(event); }

void XListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!AcceptDrag(event)) return;
  dropMark_ = DropPosition(event->position().toPoint());
  viewport()->update();
}

void XListView::dragLeaveEvent(QDragLeaveEvent*) {
  dropMark_.reset();
  viewport()->update();
}

void XListView::dropEvent(QDropEvent* event) {
  dropMark_.reset();
  viewport()->update();
  if (!AcceptDrag(event)) return;
  const int position = DropPosition(event->position().toPoint());
  if (event->mimeData()->data(kSlidesMimeType) == SlidesDragToken()) {
    Apply(editing::MoveSelectedTo{position});
    return;
  }
  std::vector<std::filesystem::path> photos;
  std::optional<std::filesystem::path> project;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const std::filesystem::path path(url.toLocalFile().toStdString());
    if (IsProjectFile(url.toLocalFile())) {
      project = path;
      break;
    }
    photos.push_back(path);
  }
  // Loading and questions come after the drop has returned: the program the files came from
  // waits for the drop to finish.
  QTimer::singleShot(0, this, [this, photos = std::move(photos), project, position] {
    if (project) {
      emit ProjectDropped(*project);
    } else if (!photos.empty()) {
      emit PhotosDropped(photos, position);
    }
  });
}

}  // namespace lumiframe::app
