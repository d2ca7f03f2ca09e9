// Palette layout: where the colour palette's cells, grid and strip lie, the colour of each cell,
// and where the palette opens beside its button. Plain geometry, so tests read it without widgets.
#pragma once

#include <QPoint>
#include <QRect>

#include "vocabulary/colour.h"

namespace lumiframe::app {

// The window, its 1-pixel border included; everything else is in client coordinates, which start
// inside the border.
inline constexpr int kPaletteWidth = 191;
inline constexpr int kPaletteHeight = 150;
inline constexpr int kPaletteBorder = 1;
inline constexpr QRect kPaletteClient(0, 0, kPaletteWidth - 2 * kPaletteBorder,
                                      kPaletteHeight - 2 * kPaletteBorder);

// 19 columns of 12 swatches, 9 pixels square on a 10-pixel grid whose lines are black.
inline constexpr int kPaletteColumns = 19;
inline constexpr int kPaletteRows = 12;
inline constexpr int kCellPitch = 10;
inline constexpr int kCellSize = 9;
inline constexpr int kSwatchAreaHeight = kPaletteRows * kCellPitch;
inline constexpr int kNoCell = -1;

// The strip below the swatches: the current colour, its "#RRGGBB" text and the button that opens
// the colour dialog.
inline constexpr QRect kPreviewSwatch(5, 125, 35, 18);
inline constexpr QPoint kHexTextAt(80, 127);
inline constexpr QRect kDialogButton(167, 126, 16, 16);

// Cell c + 19 r: greys from white to black down column 0, then the 216 colours of the web-safe
// cube, red rising every six columns and again in the lower half.
vocabulary::Colour CellColour(int cell);

// The 9 by 9 swatch of a cell.
QRect CellSwatch(int cell);

// The cell's 10 by 10 square: its swatch and the grid lines to its right and below.
QRect CellSquare(int cell);

// The cell whose swatch holds the point; kNoCell on a grid line or outside the swatch area.
int CellAt(QPoint client);

// The cell an arrow key moves to: `columns` and `rows` cells over (negative to the left and up),
// stopping at the palette's edges. From no cell, any arrow starts at the first cell.
int StepCell(int cell, int columns, int rows);

// The palette's top-left corner on screen: under the button, overlapping its last row; moved
// left to end at the screen's right edge but never past its left; above the button's bottom
// when it would pass the screen's bottom. Both rectangles are in global coordinates.
QPoint PlacePalette(const QRect& button, const QRect& screen);

}  // namespace lumiframe::app
