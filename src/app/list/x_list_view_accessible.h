// Accessibility of the thumbnail list: the list as a list, each slide an item a screen reader
// can name.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace lumiframe::app {

class XListView;

class XListViewAccessible final : public QAccessibleWidget {
 public:
  explicit XListViewAccessible(XListView* list);
  ~XListViewAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  XListView* List() const;

  mutable QHash<int, QAccessible::Id> items_;
};

// Installed once by the program: gives every XListView the interface above.
QAccessibleInterface* ListAccessibilityFactory(const QString& className, QObject* object);

}  // namespace lumiframe::app
