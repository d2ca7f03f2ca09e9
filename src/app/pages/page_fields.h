// Shared pieces of the property pages' forms.
#pragma once

#include <QBoxLayout>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "app/colour_picker/color_picker_button.h"
#include "editing/edits.h"
#include "xml/movie_fields.h"

namespace lumiframe::app {

// The pages' number fields take digits only, after a minus sign when the range goes below 0, and
// are this wide.
inline constexpr int kNumberFieldWidth = 60;
QLineEdit* MakeNumberField(QWidget* parent, const char* name, xml::NumberRange range,
                           int width = kNumberFieldWidth);

// A colour button as the pages place them.
CColorPickerButton* MakeColourButton(QWidget* parent, const char* name);

// The field's number as the C library reads one: an optional minus sign and the digits after it;
// an empty or non-numeric text is 0, and a number beyond an int is the nearest end of its range.
int ReadNumber(const QString& text);

// The field's number brought into the range; the field shows the clamped number when it had to
// change it.
int ClampTyped(QLineEdit& field, xml::NumberRange range);

// What the user typed into the field since it was shown or last taken, clamped as ClampTyped does;
// nothing when they changed nothing, so showing a value and leaving its field never stores it.
std::optional<int> TakeTyped(QLineEdit& field, xml::NumberRange range);

// The "Apply to All Slides" and "Apply to Selected Slides" buttons, side by side or one above the
// other; each calls `apply` with its target.
QBoxLayout* MakeApplyButtons(QWidget* parent, std::function<void(editing::SlideTarget)> apply,
                             Qt::Orientation orientation = Qt::Horizontal);

}  // namespace lumiframe::app
