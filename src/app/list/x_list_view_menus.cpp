// The thumbnail list's menus: the transition menu of one item and the context menu of the
// selection.
#include <QMenu>
#include <optional>
#include <string_view>
#include <vector>

#include "app/list/x_list_view.h"
#include "editing/selection.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::app {
namespace {

// The transition every selected slide has, ticked in the menu; none when they differ.
std::optional<int> SelectedTransition(const doc::Album& album) {
  std::optional<int> shared;
  for (int i = 0; i < album.SlideCount(); ++i) {
    const doc::Slide& slide = album.SlideAt(i);
    if (!slide.selected) continue;
    // With selected transitions 3, 3 and 7, the first sets the shared value, the second agrees and
    // the third ends the search with no value. An empty selection also gives no value, through the
    // final return.
    if (shared && *shared != slide.transitionId) return std::nullopt;
    shared = slide.transitionId;
  }
  return shared;
}

// Calls itself for each popup, passing the same current value down, so the tick can appear at any
// depth.
void AddTransitionEntries(QMenu& menu, const std::vector<vocabulary::TransitionMenuEntry>& entries,
                          std::optional<int> current) {
  for (const vocabulary::TransitionMenuEntry& entry : entries) {
    const QString text = QString::fromUtf8(entry.text.data(), qsizetype(entry.text.size()));
    switch (entry.kind) {
      case vocabulary::TransitionMenuEntry::Kind::kSeparator:
        menu.addSeparator();
        break;
      case vocabulary::TransitionMenuEntry::Kind::kPopup:
        AddTransitionEntries(*menu.addMenu(text), entry.entries, current);
        break;
      case vocabulary::TransitionMenuEntry::Kind::kItem: {
        QAction* item = menu.addAction(text);
        item->setData(entry.id);
        item->setCheckable(true);
        // An empty optional equals no identifier, so nothing is ticked when the selected slides
        // differ.
        item->setChecked(entry.id == current);
        break;
      }
    }
  }
}

}  // namespace

void XListView::ShowTransitionMenu(int index) {
  const doc::Slide& slide = Album().SlideAt(index);
  QMenu menu(this);
  AddTransitionEntries(menu, vocabulary::TransitionMenu(), slide.transitionId);
  // A slide without a recorded label gives a null rectangle, whose left is 0 and bottom is -1, so
  // the menu then opens at the item's top left corner.
  const QRect label = transitionRects_.value(index);
  // Label rectangles are relative to their item, so the item's top in the viewport has to be
  // added. With rows and items 100 high, a scroll position of 250 and first visible row 2, index 4
  // starts at 2 * 100 - 50 = 150.
  const int top = (index - Viewport().FirstVisibleRow()) * ItemHeight() -
                  Viewport().scrollPosition % Viewport().Row();
  const QAction* chosen =
      menu.exec(viewport()->mapToGlobal(QPoint(label.left(), top + label.bottom() + 1)));
  if (chosen && chosen->data().isValid()) {
    // Changes this one slide even when others are selected, unlike the context menu's transition
    // entries.
    Apply(editing::SetTransition{editing::SlideTarget::One(slide), chosen->data().toInt()});
  }
}

void XListView::ShowContextMenu(QPoint globalPosition, int index) {
  const doc::Album& album = Album();
  const int selected = editing::SelectedCount(album);
  const int first = editing::FirstSelectedIndex(album);
  const int last = album.SlideCount() - 1;
  QMenu menu(this);
  // A slide whose photo is missing offers first the way to find it.
  QAction* locate = album.SlideAt(index).picture ? nullptr : menu.addAction("Locate Photo...");
  if (locate) menu.addSeparator();
  QAction* moveUp = menu.addAction("Move Up");
  moveUp->setEnabled(selected == 1 && first != 0);
  QAction* moveDown = menu.addAction("Move Down");
  moveDown->setEnabled(selected == 1 && !(index == last && album.SlideAt(index).selected));
  menu.addSeparator();
  // Only the transition entries carry data: their identifier.
  const std::string_view title = vocabulary::kTransitionMenuTitle;
  AddTransitionEntries(*menu.addMenu(QString::fromUtf8(title.data(), qsizetype(title.size()))),
                       vocabulary::TransitionMenu(), SelectedTransition(album));
  menu.addSeparator();
  QAction* remove = menu.addAction("Remove");
  const QAction* chosen = menu.exec(globalPosition);
  // A dismissed menu returns null, which matches none of these three actions because they are
  // always created.
  if (chosen == moveUp) Apply(editing::MoveSelectedUp{Viewport()});
  if (chosen == moveDown) Apply(editing::MoveSelectedDown{Viewport()});
  if (chosen == remove) Apply(editing::RemoveSelected{Viewport()});
  // The check on locate itself matters: when the photo is present locate is null, and a dismissed
  // menu would otherwise compare equal and emit the signal.
  if (locate && chosen == locate) emit LocatePhotoRequested(index);
  if (chosen && chosen->data().isValid()) {
    Apply(editing::SetTransition{editing::SlideTarget::Selected(), chosen->data().toInt()});
  }
}

}  // namespace lumiframe::app
