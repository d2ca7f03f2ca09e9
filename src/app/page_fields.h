// Shared pieces of the property pages' forms.
#pragma once

#include <QBoxLayout>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "app/color_picker_button.h"
#include "editing/edits.h"

namespace lumiframe::app {

// The pages' number fields take digits only and are this wide.
inline constexpr int kNumberFieldWidth = 60;
QLineEdit* MakeNumberField(QWidget* parent, const char* name, int width = kNumberFieldWidth);

// A colour button as the pages place them.
CColorPickerButton* MakeColourButton(QWidget* parent, const char* name);

// The field's number as the C library reads one: an empty or non-numeric text is 0, and a number
// too large for an int is the largest int.
int ReadNumber(const QString& text);

// A duration typed in whole seconds brought into 1..999; the field shows the clamped number when
// it had to change it.
int ClampTypedSeconds(QLineEdit& field);

// The "Apply to All Slides" and "Apply to Selected Slides" buttons, side by side or one above the
// other; each calls `apply` with its target.
QBoxLayout* MakeApplyButtons(QWidget* parent, std::function<void(editing::SlideTarget)> apply,
                             Qt::Orientation orientation = Qt::Horizontal);

}  // namespace lumiframe::app
