// The colour button.
#include "app/colour_picker/color_picker_button.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/colour_picker/color_palette.h"
#include "app/colour_picker/palette_layout.h"

namespace lumiframe::app {
namespace {

// The face-coloured corner of the swatch that holds the down arrow.
constexpr int kNotchWidth = 9;
// Five rows hold one blank row, the three arrow lines and one more blank row.
constexpr int kNotchHeight = 5;
constexpr int kArrowWidth = 5;  // lines of 5, 3 and 1 pixels

// Blocks until the dialog closes; a cancel returns nothing, so the button's colour stays
// untouched.
std::optional<vocabulary::Colour> AskDesktopColourDialog(QWidget* parent) {
  QColorDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

// The swatch's sunken frame runs round the notch, which opens onto the button's face.
void PaintNotch(QPainter& painter, const QRect& notch, bool enabled) {
  painter.fillRect(notch, ToQColor(vocabulary::kButtonFace));
  const QColor white = ToQColor(kEdgeHighlight);
  // This line starts one pixel left of the notch to cover the corner; the vertical line begins a
  // row lower.
  painter.fillRect(QRect(notch.left() - 1, notch.top() - 1, notch.width() + 1, 1), white);
  painter.fillRect(QRect(notch.left() - 1, notch.top(), 1, notch.height()), white);
  const QColor arrow = ToQColor(enabled ? vocabulary::kBlack : kGrayText);
  const int centre = notch.left() + notch.width() / 2;
  // Runs (5 + 1) / 2 = 3 times with half widths 2, 1 and 0, giving the 5, 3 and 1 pixels.
  for (int line = 0; line < (kArrowWidth + 1) / 2; ++line) {
    const int halfWidth = kArrowWidth / 2 - line;
    painter.fillRect(QRect(centre - halfWidth, notch.top() + 1 + line, 2 * halfWidth + 1, 1),
                     arrow);
  }
}

}  // namespace

CColorPickerButton::CColorPickerButton(QWidget* parent)
    : QPushButton(parent), palette_(new ColorPalette(this)), colourDialog_(AskDesktopColourDialog) {
  connect(palette_, &ColorPalette::Picked, this, &CColorPickerButton::TakePick);
  connect(palette_, &ColorPalette::ColourDialogRequested, this,
          &CColorPickerButton::AskColourDialog);
  connect(palette_, &ColorPalette::Cancelled, this, &CColorPickerButton::ClosePalette);
}

void CColorPickerButton::SetColor(vocabulary::Colour colour) {
  colour_ = colour;
  // The colour is stored before the signal, so a slot that calls GetColor already reads the new
  // one.
  emit ColourSet(colour);
  update();
}

void CColorPickerButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || palette_->IsOpen()) {
    QPushButton::mousePressEvent(event);
    return;
  }
  // The base handler is skipped here, so the press that opens the palette neither sets the button
  // down nor leads to a click.
  OpenPalette(event->globalPosition().toPoint());
}

// From the keyboard the palette opens as for a press where the pointer is.
void CColorPickerButton::keyPressEvent(QKeyEvent* event) {
  const bool opens = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                     event->key() == Qt::Key_Enter;
  // Auto-repeat is excluded so that a held key does not open the palette again after it closes.
  if (!opens || event->isAutoRepeat() || palette_->IsOpen()) {
    QPushButton::keyPressEvent(event);
    return;
  }
  OpenPalette(QCursor::pos());
}

void CColorPickerButton::OpenPalette(QPoint pressPoint) {
  // PlacePalette compares this rectangle with the screen's, so both must be in global coordinates.
  const QRect button(mapToGlobal(QPoint(0, 0)), size());
  palette_->Open(PlacePalette(button, screen()->geometry()), colour_, pressPoint);
  update();
}

// The palette took the activation; the button's window gets it back.
void CColorPickerButton::ClosePalette() {
  // Closing comes first, because paintEvent draws the raised edge back only once IsOpen is false.
  palette_->Close();
  update();
  window()->activateWindow();
  setFocus(Qt::PopupFocusReason);
}

// Picking the colour the button already has closes the palette and tells nobody.
void CColorPickerButton::TakePick(vocabulary::Colour picked) {
  // The palette is closed before SetColor, so whatever listens to ColourSet runs with the button's
  // window active again.
  ClosePalette();
  if (picked != colour_) SetColor(picked);
}

void CColorPickerButton::AskColourDialog() {
  // The open palette holds the mouse, so it must close before the dialog runs. An accepted colour
  // goes straight to SetColor, so unlike TakePick this emits ColourSet even for the same colour.
  ClosePalette();
  if (std::optional<vocabulary::Colour> chosen = colourDialog_(this)) SetColor(*chosen);
}

void CColorPickerButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect all = rect();
  painter.fillRect(all, ToQColor(vocabulary::kButtonFace));
  if (!palette_->IsOpen()) DrawBevel(painter, all, kEdgeHighlight, kEdgeDarkShadow);
  painter.fillRect(all.adjusted(3, 3, -3, -3), ToQColor(colour_));
  DrawBevel(painter, all.adjusted(2, 2, -2, -2), kGrayText, kEdgeHighlight);
  // Must follow the swatch's frame, whose right and bottom lines it overlaps. In a button 40 wide,
  // right() is 39, so the notch covers columns 29 to 37, and 37 is the frame's right line.
  const QRect notch(all.right() - 1 - kNotchWidth, all.bottom() - 1 - kNotchHeight, kNotchWidth,
                    kNotchHeight);
  PaintNotch(painter, notch, isEnabled());
}

}  // namespace lumiframe::app
