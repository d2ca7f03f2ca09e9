// Shared pieces of the property pages' forms.
#include "app/pages/page_fields.h"

#include <QPushButton>
#include <QRegularExpressionValidator>
#include <climits>
#include <cstdint>

#include "base/saturating.h"

namespace lumiframe::app {

namespace {

// Builds the controls the property pages share and reads numbers out of their text fields.
// ReadNumber turns text into an int, ClampTyped brings that into a range and corrects what is
// shown, and TakeTyped does so only for a field the user has edited, clearing its modified flag. A
// page's store handler can thus run again without storing twice.
constexpr int kColourButtonWidth = 44;

}  // namespace

QLineEdit* MakeNumberField(QWidget* parent, const char* name, xml::NumberRange range, int width) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  // Both patterns accept empty text, and the first a lone minus sign, because QLineEdit sends
  // editingFinished only for acceptable input; ReadNumber reads both as 0.
  const QRegularExpression number(range.min < 0 ? "-?[0-9]*" : "[0-9]*");
  field->setValidator(new QRegularExpressionValidator(number, field));
  field->setFixedWidth(width);
  return field;
}

CColorPickerButton* MakeColourButton(QWidget* parent, const char* name) {
  auto* button = new CColorPickerButton(parent);
  button->setObjectName(name);
  button->setFixedWidth(kColourButtonWidth);
  return button;
}

int ReadNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  const bool negative = trimmed.startsWith('-');
  std::int64_t value = 0;
  for (const QChar c : QStringView(trimmed).sliced(negative ? 1 : 0)) {
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
    // One past the largest int, so the smallest still reads exactly.
    if (value > std::int64_t{INT_MAX} + 1) break;
  }
  // The text -2147483648 reaches 2147483648, is negated and fits exactly; without the minus sign
  // the same digits become 2147483647.
  return base::SaturatingCast<int>(negative ? -value : value);
}

int ClampTyped(QLineEdit& field, xml::NumberRange range) {
  const int typed = ReadNumber(field.text());
  const int clamped = range.Clamp(typed);
  // Text already in range stays as typed, leading zeros included.
  if (clamped != typed) field.setText(QString::number(clamped));
  return clamped;
}

std::optional<int> TakeTyped(QLineEdit& field, xml::NumberRange range) {
  if (!field.isModified()) return std::nullopt;
  field.setModified(false);
  return ClampTyped(field, range);
}

QBoxLayout* MakeApplyButtons(QWidget* parent, std::function<void(editing::SlideTarget)> apply,
                             Qt::Orientation orientation) {
  auto* row = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight
                                                           : QBoxLayout::TopToBottom);
  auto* all = new QPushButton("Apply to All Slides", parent);
  auto* selected = new QPushButton("Apply to Selected Slides", parent);
  all->setObjectName("applyToAll");
  selected->setObjectName("applyToSelected");
  // parent is the context object, so the connection ends with it.
  QObject::connect(all, &QPushButton::clicked, parent,
                   [apply] { apply(editing::SlideTarget::All()); });
  QObject::connect(selected, &QPushButton::clicked, parent,
                   [apply] { apply(editing::SlideTarget::Selected()); });
  row->addWidget(all, 0, Qt::AlignLeft);
  row->addWidget(selected, 0, Qt::AlignLeft);
  row->addStretch(1);
  // The layout has no parent yet; the caller adds it to its own.
  return row;
}

}  // namespace lumiframe::app
