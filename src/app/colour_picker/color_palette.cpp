// The colour palette window.
#include "app/colour_picker/color_palette.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <array>
#include <optional>

namespace lumiframe::app {
namespace {

constexpr vocabulary::Colour kStripGrey = vocabulary::Colour::FromRgb(192, 192, 192);
constexpr vocabulary::Colour kSquareFrame = vocabulary::Colour::FromRgb(128, 128, 128);
constexpr int kHexTextPixels = 12;

// The pipette, one row of 16 pixels a word, leftmost pixel in the top bit, as AND and XOR masks:
// AND 1 keeps the screen, XOR 1 then inverts it.
constexpr int kCursorSize = 16;
constexpr std::array<std::uint16_t, kCursorSize> kEyedropperAnd = {
    0xFFF1, 0xFFE0, 0xFFC0, 0xFF00, 0xFF81, 0xFF03, 0xFE07, 0xFC17,
    0xF83F, 0xF07F, 0xE0FF, 0xC1FF, 0x83FF, 0x87FF, 0x0FFF, 0x3FFF};
constexpr std::array<std::uint16_t, kCursorSize> kEyedropperXor = {
    0x0000, 0x000C, 0x0008, 0x0010, 0x0000, 0x0040, 0x00E0, 0x01C0,
    0x0380, 0x0700, 0x0E00, 0x1C00, 0x3800, 0x3000, 0x4000, 0x0000};
constexpr QPoint kEyedropperHotSpot(0, 15);

QBitmap MonoBitmap(const std::array<std::uint16_t, kCursorSize>& rows) {
  std::array<uchar, 2 * kCursorSize> bytes{};
  for (int row = 0; row < kCursorSize; ++row) {
    bytes[2 * row] = static_cast<uchar>(rows[row] >> 8);
    bytes[2 * row + 1] = static_cast<uchar>(rows[row] & 0xFF);
  }
  return QBitmap::fromData(QSize(kCursorSize, kCursorSize), bytes.data(), QImage::Format_Mono);
}

// From the desktop's masks to Qt's: where AND is 0 the pixel is drawn (mask 1), black unless XOR
// makes it white (bitmap 0); where both are 1 the screen is inverted, which Qt takes as bitmap 1
// with mask 0.
QCursor EyedropperCursor() {
  std::array<std::uint16_t, kCursorSize> bitmap{}, mask{};
  for (int row = 0; row < kCursorSize; ++row) {
    bitmap[row] = static_cast<std::uint16_t>(~(kEyedropperAnd[row] ^ kEyedropperXor[row]));
    mask[row] = static_cast<std::uint16_t>(~kEyedropperAnd[row]);
  }
  return QCursor(MonoBitmap(bitmap), MonoBitmap(mask), kEyedropperHotSpot.x(),
                 kEyedropperHotSpot.y());
}

std::optional<vocabulary::Colour> PixelOf(const QPixmap& shot) {
  if (shot.isNull()) return std::nullopt;
  return FromQColor(shot.toImage().pixelColor(0, 0));
}

// The colour of the screen pixel at a global point. Platforms that keep the screen from programs
// (Wayland) give no picture; the program's own windows can still be read there.
std::optional<vocabulary::Colour> ScreenPixel(QPoint global) {
  if (QScreen* screen = QGuiApplication::screenAt(global)) {
    const QPoint onScreen = global - screen->geometry().topLeft();
    if (auto pixel = PixelOf(screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1))) return pixel;
  }
  QWidget* widget = QApplication::widgetAt(global);
  if (!widget) return std::nullopt;
  return PixelOf(widget->grab(QRect(widget->mapFromGlobal(global), QSize(1, 1))));
}

// Raised: light and dark shadow outside, highlight and shadow inside; sunken turns both over.
void DrawEdge(QPainter& painter, const QRect& rect, bool sunken) {
  const QRect inner = rect.adjusted(1, 1, -1, -1);
  if (sunken) {
    DrawBevel(painter, rect, kEdgeShadow, kEdgeHighlight);
    DrawBevel(painter, inner, kEdgeDarkShadow, kEdgeLight);
    return;
  }
  DrawBevel(painter, rect, kEdgeLight, kEdgeDarkShadow);
  DrawBevel(painter, inner, kEdgeHighlight, kEdgeShadow);
}

// Three overlapping squares, red, green and yellow, on a small raised button; pressed, the
// picture moves one pixel down and right.
void PaintDialogButton(QPainter& painter, const QRect& rect, bool sunken) {
  painter.fillRect(rect, ToQColor(kStripGrey));
  DrawEdge(painter, rect, sunken);
  constexpr std::array<vocabulary::Colour, 3> kSquares = {vocabulary::Colour::FromRgb(255, 0, 0),
                                                          vocabulary::Colour::FromRgb(0, 255, 0),
                                                          vocabulary::Colour::FromRgb(255, 255, 0)};
  const QPoint origin = rect.topLeft() + (sunken ? QPoint(1, 1) : QPoint());
  for (int i = 0; i < static_cast<int>(kSquares.size()); ++i) {
    const QRect square(origin + QPoint(3 + 2 * i, 3 + 2 * i), QSize(5, 5));
    painter.fillRect(square, ToQColor(kSquareFrame));
    painter.fillRect(square.adjusted(1, 1, -1, -1), ToQColor(kSquares[i]));
  }
}

// The desktop's focus rectangle: every other pixel of the outline inverted.
void DrawFocusRect(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const QBrush dots(Qt::white, Qt::Dense4Pattern);
  painter.setBrushOrigin(rect.topLeft());
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), dots);
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), dots);
  painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), dots);
  painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), dots);
  painter.restore();
}

}  // namespace

void DrawBevel(QPainter& painter, const QRect& rect, vocabulary::Colour topLeft,
               vocabulary::Colour bottomRight) {
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), ToQColor(topLeft));
  painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), ToQColor(topLeft));
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), ToQColor(bottomRight));
  painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), ToQColor(bottomRight));
}

// A window of its own above everything, placed where asked and mapped at once (no window manager
// in between), so the mouse can be grabbed as soon as it shows.
ColorPalette::ColorPalette(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
      eyedropper_(EyedropperCursor()) {
  setObjectName("ColorPalette");
  setWindowTitle("Palatte");
  setFixedSize(kPaletteWidth, kPaletteHeight);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPalette::Open(QPoint topLeft, vocabulary::Colour colour, QPoint pressPoint) {
  initial_ = current_ = colour;
  pressPoint_ = lastPointer_ = pressPoint;
  moved_ = false;
  pressOpenedPalette_ = true;
  dialogButtonArmed_ = false;
  open_ = true;
  move(topLeft);
  setCursor(eyedropper_);
  show();
  raise();
  activateWindow();
  setFocus(Qt::PopupFocusReason);
  grabMouse();
}

void ColorPalette::Close() {
  open_ = false;
  releaseMouse();
  hide();
}

QPoint ColorPalette::ToClient(QPoint global) const {
  return mapFromGlobal(global) - QPoint(kPaletteBorder, kPaletteBorder);
}

void ColorPalette::ShowColour(vocabulary::Colour colour) {
  current_ = colour;
  update();
}

// A swatch shows its colour when the cell changes, while a grid line between swatches keeps the
// colour shown, so a pick never lands on the grid's black by a pixel's slip; the strip shows the
// colour the palette opened with; outside, the pipette reads the screen and the highlight stays.
void ColorPalette::Track(QPoint global) {
  const QPoint client = ToClient(global);
  if (!kPaletteClient.contains(client)) {
    setCursor(eyedropper_);
    if (std::optional<vocabulary::Colour> pixel = ScreenPixel(global)) ShowColour(*pixel);
    return;
  }
  if (client.y() >= kSwatchAreaHeight) {
    setCursor(Qt::ArrowCursor);
    highlighted_ = kNoCell;
    ShowColour(initial_);
    return;
  }
  setCursor(eyedropper_);
  const int cell = CellAt(client);
  if (cell == highlighted_) return;
  if (cell == kNoCell) {
    highlighted_ = kNoCell;
    update();
    return;
  }
  Highlight(cell);
}

void ColorPalette::Highlight(int cell) {
  highlighted_ = cell;
  ShowColour(CellColour(cell));
}

// A release picks after the pointer moved since the press, or when it comes where the press was
// (a click), unless that press opened the palette.
void ColorPalette::PickIfReleaseRuleHolds() {
  const bool click = !pressOpenedPalette_ && lastPointer_ == pressPoint_;
  if (moved_ || click) emit Picked(current_);
}

bool ColorPalette::DialogButtonSunken() const {
  return dialogButtonArmed_ && kDialogButton.contains(ToClient(lastPointer_));
}

void ColorPalette::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  lastPointer_ = event->globalPosition().toPoint();
  if (kDialogButton.contains(ToClient(lastPointer_))) {
    dialogButtonArmed_ = true;
    update();
    return;
  }
  pressPoint_ = lastPointer_;
  pressOpenedPalette_ = false;
  moved_ = false;
}

void ColorPalette::mouseMoveEvent(QMouseEvent* event) {
  lastPointer_ = event->globalPosition().toPoint();
  if (lastPointer_ != pressPoint_) moved_ = true;
  if (dialogButtonArmed_) update();
  Track(lastPointer_);
}

void ColorPalette::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  lastPointer_ = event->globalPosition().toPoint();
  if (dialogButtonArmed_) {
    const bool clicked = DialogButtonSunken();
    dialogButtonArmed_ = false;
    update();
    if (clicked) emit ColourDialogRequested();
    return;
  }
  PickIfReleaseRuleHolds();
}

void ColorPalette::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      return Highlight(StepCell(highlighted_, -1, 0));
    case Qt::Key_Right:
      return Highlight(StepCell(highlighted_, 1, 0));
    case Qt::Key_Up:
      return Highlight(StepCell(highlighted_, 0, -1));
    case Qt::Key_Down:
      return Highlight(StepCell(highlighted_, 0, 1));
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A key held down on the button that opened the palette repeats here: not a pick.
      if (!event->isAutoRepeat()) emit Picked(current_);
      return;
    case Qt::Key_Escape:
      emit Cancelled();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// Another window taking the activation ends the palette as a release where the pointer was last.
void ColorPalette::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && open_ && !isActiveWindow()) {
    PickIfReleaseRuleHolds();
  }
}

void ColorPalette::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.translate(kPaletteBorder, kPaletteBorder);
  PaintSwatches(painter);
  PaintHighlight(painter);
  PaintStrip(painter);
  PaintDialogButton(painter, kDialogButton, DialogButtonSunken());
}

void ColorPalette::PaintSwatches(QPainter& painter) const {
  // The black behind the swatches is the grid.
  painter.fillRect(QRect(0, 0, kPaletteClient.width(), kSwatchAreaHeight), Qt::black);
  for (int cell = 0; cell < kPaletteColumns * kPaletteRows; ++cell) {
    painter.fillRect(CellSwatch(cell), ToQColor(CellColour(cell)));
  }
}

void ColorPalette::PaintHighlight(QPainter& painter) const {
  if (highlighted_ == kNoCell) return;
  DrawFocusRect(painter, CellSquare(highlighted_));
}

void ColorPalette::PaintStrip(QPainter& painter) const {
  painter.fillRect(QRect(0, kSwatchAreaHeight, kPaletteClient.width(),
                         kPaletteClient.height() - kSwatchAreaHeight),
                   ToQColor(kStripGrey));
  painter.fillRect(kPreviewSwatch.adjusted(-1, -1, 1, 1), Qt::black);
  painter.fillRect(kPreviewSwatch, ToQColor(current_));
  QFont font("Verdana");
  font.setPixelSize(kHexTextPixels);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QRect text(kHexTextAt, QPoint(kDialogButton.left() - 1, kPaletteClient.bottom()));
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(vocabulary::ColourToText(current_)));
}

}  // namespace lumiframe::app
