// SlideNameList: the slides by name, with the selection a click makes; the list pane's body.
#pragma once

#include <QListWidget>
#include <functional>

#include "editing/change.h"
#include "editing/edits.h"

namespace lumiframe::doc {
class Album;
}

namespace lumiframe::app {

class SlideNameList : public QListWidget {
  Q_OBJECT

 public:
  // A click's selection edit (plain, Ctrl, Shift or right button) goes to apply.
  SlideNameList(std::function<void(editing::Edit)> apply, QWidget* parent = nullptr);

  // Shows the album's slides and selection.
  void Show(const doc::Album& album);
  // The list's window onto its rows, for the edits that keep rows in view.
  editing::ListViewport Viewport() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(editing::Edit)> apply_;
};

}  // namespace lumiframe::app
