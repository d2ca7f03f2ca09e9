// Shared pieces of the property pages' forms.
#include "app/page_fields.h"

#include <QPushButton>
#include <QRegularExpressionValidator>
#include <climits>

#include "editing/slide_edits.h"

namespace lumiframe::app {

namespace {

constexpr int kColourButtonWidth = 44;

}  // namespace

// The pattern also matches empty text, so a blank field is accepted and ReadNumber turns it into
// 0. Length is not limited here; ReadNumber copes with numbers too large for an int.
QLineEdit* MakeNumberField(QWidget* parent, const char* name, int width) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
  field->setFixedWidth(width);
  return field;
}

CColorPickerButton* MakeColourButton(QWidget* parent, const char* name) {
  auto* button = new CColorPickerButton(parent);
  button->setObjectName(name);
  button->setFixedWidth(kColourButtonWidth);
  return button;
}

// Reads leading digits only: "12s" gives 12, while "-5" and blank text give 0.
int ReadNumber(const QString& text) {
  long long value = 0;
  for (const QChar c : text.trimmed()) {
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
    // Checked after every digit, so the value is at most INT_MAX before the next multiplication
    // and long long cannot overflow. "99999999999" returns INT_MAX.
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

// The field is rewritten only when clamping changed the number, so "007" stays as typed if 7 is
// within range.
int ClampTypedSeconds(QLineEdit& field) {
  const int typed = ReadNumber(field.text());
  const int seconds = editing::ClampSeconds(typed);
  if (seconds != typed) field.setText(QString::number(seconds));
  return seconds;
}

// Each button holds its own copy of the callback, and the connections end with the parent. The
// returned layout is not installed on the parent; the caller has to place it.
QBoxLayout* MakeApplyButtons(QWidget* parent, std::function<void(editing::SlideTarget)> apply,
                             Qt::Orientation orientation) {
  auto* row = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight
                                                           : QBoxLayout::TopToBottom);
  auto* all = new QPushButton("Apply to All Slides", parent);
  auto* selected = new QPushButton("Apply to Selected Slides", parent);
  all->setObjectName("applyToAll");
  selected->setObjectName("applyToSelected");
  QObject::connect(all, &QPushButton::clicked, parent,
                   [apply] { apply(editing::SlideTarget::All()); });
  QObject::connect(selected, &QPushButton::clicked, parent,
                   [apply] { apply(editing::SlideTarget::Selected()); });
  row->addWidget(all, 0, Qt::AlignLeft);
  row->addWidget(selected, 0, Qt::AlignLeft);
  row->addStretch(1);
  return row;
}

}  // namespace lumiframe::app
