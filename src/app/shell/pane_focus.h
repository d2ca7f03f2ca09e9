// Pane focus: F6 and Shift+F6 go round the window's panes.
#pragma once

#include <QList>

class QWidget;

namespace lumiframe::app {

// F6 gives the next of panes the focus, Shift+F6 the one before, from the pane that holds the
// focus; from outside them, the first or the last. The shortcuts belong to window.
void CyclePanesWithF6(QWidget* window, const QList<QWidget*>& panes);

}  // namespace lumiframe::app
