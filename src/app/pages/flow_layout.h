// FlowLayout: a row of widgets that wraps, so a page narrower than the row grows taller instead of
// being cut off or scrolled sideways.
#pragma once

#include <QLayout>
#include <QList>

namespace lumiframe::app {

// Lays its items out left to right and starts a new row where not even their minimum widths fit.
// In each row, the items grow towards their preferred widths, the widgets whose size policy expands
// sideways take what width is left, and all are as tall as the tallest.
class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr);
  ~FlowLayout() override;
  FlowLayout(const FlowLayout&) = delete;
  FlowLayout& operator=(const FlowLayout&) = delete;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  // As narrow as the widest item; sizeHint: every item in one row.
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in rect (when place) and returns the height they take.
  int LayOut(const QRect& rect, bool place) const;
  int Spacing() const;

  QList<QLayoutItem*> items_;
};

}  // namespace lumiframe::app
