// CColorPickerButton: a button that shows a colour and opens the colour palette to pick another.
#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

#include "vocabulary/colour.h"

namespace lumiframe::app {

class ColorPalette;

// A left press, or Space or Enter, opens the palette under the button; the colour picked there, or
// chosen in the colour dialog the palette offers, becomes the button's colour. While the palette
// is open the button is drawn flat; when it closes the keyboard focus is back on the button.
class CColorPickerButton : public QPushButton {
  Q_OBJECT

 public:
  // Asks the user for a colour; nothing when they cancel.
  using ColourDialog = std::function<std::optional<vocabulary::Colour>(QWidget* parent)>;

  explicit CColorPickerButton(QWidget* parent = nullptr);

  // Stores the colour, tells the page and repaints: every call, also when the colour is the same.
  void SetColor(vocabulary::Colour colour);
  vocabulary::Colour GetColor() const { return colour_; }

  // The desktop's colour dialog unless replaced, as tests do.
  void SetColourDialog(ColourDialog dialog) { colourDialog_ = std::move(dialog); }
  ColorPalette& ColourPalette() const { return *palette_; }

 signals:
  void ColourSet(vocabulary::Colour colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenPalette(QPoint pressPoint);
  void ClosePalette();
  void TakePick(vocabulary::Colour picked);
  void AskColourDialog();

  vocabulary::Colour colour_ = vocabulary::kButtonFace;
  ColorPalette* palette_;
  ColourDialog colourDialog_;
};

}  // namespace lumiframe::app
