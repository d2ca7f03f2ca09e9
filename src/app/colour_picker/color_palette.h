// ColorPalette: the window of swatches a colour button opens, with a pipette for any screen pixel
// and a button to the colour dialog.
#pragma once

#include <QColor>
#include <QCursor>
#include <QPoint>
#include <QWidget>
#include <cstdint>

#include "app/colour_picker/palette_layout.h"
#include "vocabulary/colour.h"

class QPainter;

namespace lumiframe::app {

// The colours of the desktop's 3-D edges and disabled text, beside vocabulary::kButtonFace.
inline constexpr vocabulary::Colour kEdgeHighlight = vocabulary::kWhite;
inline constexpr vocabulary::Colour kEdgeLight = vocabulary::Colour::FromRgb(227, 227, 227);
inline constexpr vocabulary::Colour kEdgeShadow = vocabulary::Colour::FromRgb(160, 160, 160);
inline constexpr vocabulary::Colour kEdgeDarkShadow = vocabulary::Colour::FromRgb(105, 105, 105);
inline constexpr vocabulary::Colour kGrayText = vocabulary::Colour::FromRgb(109, 109, 109);

inline QColor ToQColor(vocabulary::Colour colour) {
  return {colour.Red(), colour.Green(), colour.Blue()};
}
inline vocabulary::Colour FromQColor(const QColor& colour) {
  return vocabulary::Colour::FromRgb(static_cast<std::uint8_t>(colour.red()),
                                     static_cast<std::uint8_t>(colour.green()),
                                     static_cast<std::uint8_t>(colour.blue()));
}

// A 1-pixel frame as the desktop draws 3-D edges: the top and left lines in one colour, the
// bottom and right lines, corners included, in the other.
void DrawBevel(QPainter& painter, const QRect& rect, vocabulary::Colour topLeft,
               vocabulary::Colour bottomRight);

// While open it has the mouse: moving over a swatch shows its colour (a grid line keeps the
// colour shown), over the strip the colour it opened with, anywhere else the screen pixel under
// the pointer. A release after a move, or a click in one spot, picks the colour shown; losing the
// activation follows the same rule. It also has the keyboard: the arrows move the highlight and
// show its colour, Enter or Space picks the colour shown and Escape cancels. The highlighted cell
// is kept from one opening to the next.
class ColorPalette : public QWidget {
  Q_OBJECT

 public:
  explicit ColorPalette(QWidget* owner);

  // Shows the palette with its top-left corner at this global point and takes the mouse. The
  // press that opened it is the first press point, though releasing it without a move picks
  // nothing: a click on the button leaves the palette open.
  void Open(QPoint topLeft, vocabulary::Colour colour, QPoint pressPoint);
  void Close();
  bool IsOpen() const { return open_; }

  int HighlightedCell() const { return highlighted_; }
  vocabulary::Colour CurrentColour() const { return current_; }

 signals:
  void Picked(vocabulary::Colour colour);
  void ColourDialogRequested();
  void Cancelled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPoint ToClient(QPoint global) const;
  void Track(QPoint global);
  void ShowColour(vocabulary::Colour colour);
  void Highlight(int cell);
  void PickIfReleaseRuleHolds();
  bool DialogButtonSunken() const;
  void PaintSwatches(QPainter& painter) const;
  void PaintHighlight(QPainter& painter) const;
  void PaintStrip(QPainter& painter) const;

  QCursor eyedropper_;
  bool open_ = false;
  vocabulary::Colour initial_;
  vocabulary::Colour current_;
  int highlighted_ = kNoCell;
  QPoint pressPoint_;
  QPoint lastPointer_;
  bool moved_ = false;
  bool pressOpenedPalette_ = false;
  bool dialogButtonArmed_ = false;
};

}  // namespace lumiframe::app
