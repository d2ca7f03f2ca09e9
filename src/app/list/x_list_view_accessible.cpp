// The thumbnail list's accessible items.
#include "app/list/x_list_view_accessible.h"

#include <QHash>

#include "app/list/x_list_view.h"

namespace lumiframe::app {
namespace {

// One slide's item: its number, file, duration and transition as its name.
class SlideItemAccessible final : public QAccessibleInterface {
 public:
  SlideItemAccessible(XListView* list, int index) : list_(list), index_(index) {}

  // The list pointer turns null when the widget is destroyed, and the index is checked against the
  // current slide count on each call. An item made for index 5 is therefore invalid once the album
  // shrinks to 5 slides, and valid again if it grows.
  bool isValid() const override { return list_ && index_ < list_->SlideCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(list_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && isValid() ? list_->ItemDescription(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Only the corner is mapped from viewport to screen coordinates; the size carries over, so a
  // slide scrolled out of view still yields an empty rectangle.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect item = list_->ItemRect(index_);
    return QRect(list_->viewport()->mapToGlobal(item.topLeft()), item.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    // Everything below looks the slide up by index, so an item whose slide or list is gone must
    // stop here.
    if (!isValid()) return state;
    state.selected = list_->ItemSelected(index_);
    // The list keeps its focus row while another widget has the keyboard, so both conditions are
    // needed.
    state.focused = list_->hasFocus() && list_->FocusRow() == index_;
    state.invisible = list_->ItemRect(index_).isEmpty();
    return state;
  }
  int Index() const { return index_; }

 private:
  QPointer<XListView> list_;
  int index_;
};

}  // namespace

XListViewAccessible::XListViewAccessible(XListView* list)
    : QAccessibleWidget(list, QAccessible::List) {}

XListViewAccessible::~XListViewAccessible() {
  for (const QAccessible::Id id : std::as_const(items_)) QAccessible::deleteAccessibleInterface(id);
}

XListView* XListViewAccessible::List() const { return static_cast<XListView*>(widget()); }

int XListViewAccessible::childCount() const { return List()->SlideCount(); }

// Items are keyed by position, not by slide: after a reorder the same interface describes
// whichever slide now stands at that index.
QAccessibleInterface* XListViewAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Each item is made once, registered (screen readers refer to it by its id) and freed with
  // this interface.
  if (const auto found = items_.constFind(index); found != items_.cend()) {
    // An id that no longer resolves falls through, and the new item's id replaces it under the
    // same index.
    if (QAccessibleInterface* item = QAccessible::accessibleInterface(*found)) return item;
  }
  auto* item = new SlideItemAccessible(List(), index);
  items_.insert(index, QAccessible::registerAccessibleInterface(item));
  return item;
}

int XListViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* item = dynamic_cast<const SlideItemAccessible*>(child);
  return item ? item->Index() : -1;
}

// The object's type decides and the class name is ignored. Null tells Qt that this factory does
// not handle the object.
QAccessibleInterface* ListAccessibilityFactory(const QString&, QObject* object) {
  auto* list = qobject_cast<XListView*>(object);
  return list ? new XListViewAccessible(list) : nullptr;
}

}  // namespace lumiframe::app
