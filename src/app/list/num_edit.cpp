// The in-place number editor.
#include "app/list/num_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace lumiframe::app {
namespace {

// One digit more than any duration, so a number typed too large is seen whole before it is
// clamped.
constexpr int kMaxDigits = 4;
constexpr int kFontPixels = 12;
// What QLineEdit keeps around its text inside the frame: 2 pixels each side, 1 above and below,
// and a column for the cursor after the last digit.
constexpr int kSideMargin = 2;
constexpr int kEndMargin = 1;
constexpr int kCursorWidth = 1;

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

QSize CNumEdit::sizeHint() const {
  const QFontMetrics metrics(font());
  int widestDigit = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QChar(digit)));
  }
  const QMargins text = textMargins() + contentsMargins();
  const QSize inside(
      maxLength() * widestDigit + 2 * kSideMargin + kCursorWidth + text.left() + text.right(),
      metrics.height() + 2 * kEndMargin + text.top() + text.bottom());
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, inside, this);
}

void CNumEdit::Commit() {
  if (committed_) return;
  committed_ = true;
  commit_(text().toInt());
  // Hidden at once, so nothing gives the focus back to an editor on its way out.
  hide();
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
