// Palette layout.
#include "app/colour_picker/palette_layout.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace lumiframe::app {
namespace {

// Converts between cell numbers, client pixels and colours, and places the window on the screen. A
// cell number is column + 19 * row, which Column and Row take apart again for the colour and
// rectangle functions, while CellAt and StepCell build it. Nothing here keeps state, so calls may
// come in any order.
constexpr std::array<std::uint8_t, kPaletteRows> kGreys = {255, 232, 209, 186, 163, 140,
                                                           117, 94,  71,  48,  23,  0};
constexpr int kCubeStep = 51;  // six levels from 0 to 255
constexpr int kCubeLevels = 6;

int Column(int cell) { return cell % kPaletteColumns; }
int Row(int cell) { return cell / kPaletteColumns; }

std::uint8_t CubeLevel(int level) { return static_cast<std::uint8_t>(kCubeStep * level); }

}  // namespace

vocabulary::Colour CellColour(int cell) {
  assert(cell >= 0 && cell < kPaletteColumns * kPaletteRows && "a cell of the palette");
  const int column = Column(cell), row = Row(cell);
  if (column == 0) return vocabulary::Colour::FromRgb(kGreys[row], kGreys[row], kGreys[row]);
  const int cube = column - 1;
  // Cell 141 is column 8, row 7, so cube is 7: red level 7 / 6 + 3 = 4, green 1 and blue 1, giving
  // (204, 51, 51).
  return vocabulary::Colour::FromRgb(CubeLevel(cube / kCubeLevels + 3 * (row / kCubeLevels)),
                                     CubeLevel(cube % kCubeLevels), CubeLevel(row % kCubeLevels));
}

QRect CellSwatch(int cell) {
  return {Column(cell) * kCellPitch, Row(cell) * kCellPitch, kCellSize, kCellSize};
}

QRect CellSquare(int cell) {
  return {Column(cell) * kCellPitch, Row(cell) * kCellPitch, kCellPitch, kCellPitch};
}

int CellAt(QPoint client) {
  const bool inArea = client.x() >= 0 && client.x() < kPaletteColumns * kCellPitch &&
                      client.y() >= 0 && client.y() < kSwatchAreaHeight;
  // Must precede the divisions, which round towards zero: x = -5 would otherwise land in column 0.
  if (!inArea) return kNoCell;
  // The last pixel of every 10 is a grid line.
  if (client.x() % kCellPitch == kCellSize || client.y() % kCellPitch == kCellSize) return kNoCell;
  return client.x() / kCellPitch + kPaletteColumns * (client.y() / kCellPitch);
}

int StepCell(int cell, int columns, int rows) {
  if (cell == kNoCell) return 0;
  // Each axis is clamped by itself, so a step right from cell 18 stays there instead of wrapping
  // to 19.
  const int column = std::clamp(Column(cell) + columns, 0, kPaletteColumns - 1);
  const int row = std::clamp(Row(cell) + rows, 0, kPaletteRows - 1);
  return column + kPaletteColumns * row;
}

QPoint PlacePalette(const QRect& button, const QRect& screen) {
  const int screenRight = screen.x() + screen.width();
  const int screenBottom = screen.y() + screen.height();
  const int buttonBottom = button.y() + button.height();
  const int left = std::max(std::min(button.x(), screenRight - kPaletteWidth), screen.x());
  const int below = buttonBottom - 1;
  // With the button's bottom at 1070 on a screen ending at 1080, 1069 + 150 passes the end, so top
  // becomes 919.
  const int top = below + kPaletteHeight > screenBottom ? below - kPaletteHeight : below;
  return {left, top};
}

}  // namespace lumiframe::app
