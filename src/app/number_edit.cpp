// The in-place number editor.
#include "app/number_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace lumiframe::app {
namespace {

// More digits than any duration needs, few enough that the number cannot overflow.
constexpr int kMaxDigits = 6;
constexpr int kFontPixels = 12;

}  // namespace

CNumEdit::CNumEdit(QWidget* parent, int value, std::function<void(int)> commit)
    : QLineEdit(QString::number(value), parent), commit_(std::move(commit)) {
  setObjectName("numberEdit");
  setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
  setMaxLength(kMaxDigits);
  setAlignment(Qt::AlignRight);
  QFont font("Verdana");
  font.setPixelSize(kFontPixels);
  setFont(font);
  setFrame(true);
  setTextMargins(0, 0, 0, 0);
  selectAll();
}

void CNumEdit::Commit() {
  if (committed_) return;
  committed_ = true;
  commit_(text().toInt());
  deleteLater();
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Commit();
    return;
  }
  // Escape leaves the value as it was, as in any other editor on the desktop.
  if (event->key() == Qt::Key_Escape) {
    committed_ = true;
    deleteLater();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CNumEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  Commit();
}

}  // namespace lumiframe::app
