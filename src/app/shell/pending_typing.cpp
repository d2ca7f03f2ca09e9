// Storing a value being typed before a command.
#include "app/shell/pending_typing.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace lumiframe::app {
namespace {

// Input that starts a command. Keys count only in a menu, the one place a key goes elsewhere
// than the focused field; everywhere else the field has the keys.
bool StartsCommand(const QObject* watched, const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    case QEvent::KeyPress:
      return qobject_cast<const QMenu*>(watched) != nullptr;
    default:
      return false;
  }
}

// Input aimed at the field itself, or at its own context menu, edits the field instead.
bool AimedAtField(const QObject* watched, const QLineEdit& field) {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (!widget) return false;
  if (widget == &field || field.isAncestorOf(widget)) return true;
  const auto* menu = qobject_cast<const QMenu*>(widget);
  return menu && menu->parentWidget() == &field;
}

}  // namespace

PendingTyping::PendingTyping(QWidget& window) : QObject(&window), window_(window) {
  qApp->installEventFilter(this);
}

PendingTyping::~PendingTyping() { qApp->removeEventFilter(this); }

// The field holding typed text not yet stored: the window's focused line editor the user changed.
QLineEdit* PendingTyping::EditedField() const {
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!field || !window_.isAncestorOf(field)) return nullptr;
  return field->isModified() && !field->isReadOnly() ? field : nullptr;
}

void PendingTyping::Commit() {
  QLineEdit* field = EditedField();
  if (!field) return;
  // Leaving the field runs its own store; a page's field gets the focus back so the user types
  // on, while an in-place editor closes on it (and hides at once).
  const QPointer<QLineEdit> left(field);
  field->clearFocus();
  if (!left || !left->isVisible()) return;
  left->setModified(false);
  left->setFocus(Qt::OtherFocusReason);
}

bool PendingTyping::eventFilter(QObject* watched, QEvent* event) {
  if (StartsCommand(watched, *event)) {
    if (const QLineEdit* field = EditedField(); field && !AimedAtField(watched, *field)) Commit();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace lumiframe::app
