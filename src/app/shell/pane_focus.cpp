// Moving the focus round the panes.
#include "app/shell/pane_focus.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace lumiframe::app {
namespace {

// The position in panes of the one that holds widget (the pane itself or a control inside it);
// -1 for none.
int PaneHolding(const QList<QWidget*>& panes, const QWidget* widget) {
  for (int i = 0; i < panes.size(); ++i) {
    if (widget && (panes[i] == widget || panes[i]->isAncestorOf(widget))) return i;
  }
  return -1;
}

// Gives the pane the focus, or, when it takes none itself, its first shown control that does.
void FocusPane(QWidget* pane) {
  QWidget* target = pane;
  for (QWidget* next = pane->nextInFocusChain(); pane->focusPolicy() == Qt::NoFocus && next != pane;
       next = next->nextInFocusChain()) {
    if (pane->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
        (next->focusPolicy() & Qt::TabFocus)) {
      target = next;
      break;
    }
  }
  target->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace

void CyclePanesWithF6(QWidget* window, const QList<QWidget*>& panes) {
  auto cycle = [panes](int step) {
    const int count = static_cast<int>(panes.size());
    const int at = PaneHolding(panes, QApplication::focusWidget());
    FocusPane(panes[at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count]);
  };
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F6), window), &QShortcut::activated, window,
                   [cycle] { cycle(1); });
  QObject::connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), window),
                   &QShortcut::activated, window, [cycle] { cycle(-1); });
}

}  // namespace lumiframe::app
