// Drawing a thumbnail-list item.
#include "app/list/item_painter.h"

#include <QFontMetrics>
#include <QPolygon>

namespace lumiframe::app {
namespace {

// Paints the parts of one thumbnail-list item, and the hint of an empty list, with colours from
// the palette except for the hint's fill. The functions that draw on a caller's painter save its
// state and restore it, so one part's pen, brush or font does not leak into the next.
// MissingPhotoImage paints on an image of its own instead, which can then be shown like a
// thumbnail. EmptyHintBalloon holds the hint's shape, so drawing and click testing agree on it.
constexpr int kSelectedFrameWidth = 3;
constexpr int kInnerMargin = 2;
constexpr int kLabelMargin = 10;
constexpr int kNumberFontPixels = 12;
constexpr int kBoxFontPixels = 10;
constexpr int kHintFontPixels = 8;
constexpr QColor kHintFill(255, 255, 153);

// The faces the list was designed with; fontconfig substitutes the closest installed ones.
QFont ListFont(const char* family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

void DrawThumbnail(QPainter& painter, const QRect& frame, bool selected,
                   const std::optional<QImage>& thumbnail, const QPalette& palette) {
  painter.save();
  if (selected) {
    QPen pen(palette.color(QPalette::Highlight), kSelectedFrameWidth);
    // Keeps the corners of the thick frame square; QPen's default join would cut them off.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A 3-pixel pen centred 2 pixels out covers 1 to 3 pixels outside the frame.
    painter.drawRect(frame.adjusted(-2, -2, 1, 1));
  } else {
    painter.setPen(palette.color(QPalette::Inactive, QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a 1-pixel pen covers one pixel more than the rectangle's width and height, so
    // a frame 100 wide is passed as 99 to stay inside itself.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  }
  const QRect inner = frame.adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
  if (!thumbnail) {
    painter.fillRect(inner, palette.color(QPalette::AlternateBase));
  } else if (!thumbnail->isNull()) {
    QRect placed(QPoint(), thumbnail->size());
    placed.moveCenter(inner.center());
    painter.drawImage(placed.topLeft(), *thumbnail);
  }
  painter.restore();
}

QImage MissingPhotoImage(const QString& fileName, QSize area, const QPalette& palette) {
  // An image of empty size is null and cannot be painted on, so this returns before a painter is
  // opened.
  if (area.isEmpty()) return {};
  QImage image(area, QImage::Format_RGB32);
  image.fill(palette.color(QPalette::Window));
  QPainter painter(&image);
  QPen dashed(palette.color(QPalette::Mid));
  dashed.setStyle(Qt::DashLine);
  painter.setPen(dashed);
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  painter.setPen(palette.color(QPalette::WindowText));
  QFont heading = ListFont("Verdana", kBoxFontPixels);
  heading.setBold(true);
  painter.setFont(heading);
  const QRect text = image.rect().adjusted(kLabelMargin / 2, kLabelMargin / 2, -kLabelMargin / 2,
                                           -kLabelMargin / 2);
  const int headingHeight = QFontMetrics(heading).lineSpacing();
  // Leaves the first text line to the heading, so the name is centred in the space below it.
  const QRect name = text.adjusted(0, headingHeight, 0, 0);
  painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, "Photo missing");
  painter.setFont(ListFont("Verdana", kBoxFontPixels));
  // A long name breaks anywhere rather than running out of the box.
  painter.drawText(name, Qt::AlignCenter | Qt::TextWrapAnywhere, fileName);
  return image;
}

void DrawPositionNumber(QPainter& painter, const QRect& item, int position,
                        const QPalette& palette) {
  painter.save();
  const QFont font = ListFont("Verdana", kNumberFontPixels);
  painter.setFont(font);
  painter.setPen(palette.color(QPalette::WindowText));
  const QFontMetrics metrics(font);
  // Two line heights down from the top of the item is where the third text line begins.
  const QRect line(item.left(), item.top() + 2 * metrics.lineSpacing(), item.width(),
                   metrics.lineSpacing());
  // The number is padded with spaces to three characters, so 7 becomes "  7"; a longer number is
  // kept whole.
  painter.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                   QString("%1").arg(position, 3, 10, QChar(' ')));
  painter.restore();
}

void DrawDurationBox(QPainter& painter, const QRect& box, int seconds, bool selected,
                     const QPalette& palette) {
  painter.save();
  painter.setFont(ListFont("Verdana", kBoxFontPixels));
  // Only this left half is highlighted, while the unit below is drawn over the full box in the
  // normal text colour.
  const QRect number(box.left(), box.top(), box.width() / 2, box.height());
  if (selected) {
    painter.fillRect(number, palette.color(QPalette::Highlight));
    painter.setPen(palette.color(QPalette::HighlightedText));
  } else {
    painter.setPen(palette.color(QPalette::WindowText));
  }
  painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter,
                   QString("%1").arg(seconds, 3, 10, QChar(' ')));
  painter.setPen(palette.color(QPalette::WindowText));
  painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, " sec");
  painter.restore();
}

QRect DrawTransitionLabel(QPainter& painter, const QRect& bar, const QString& name, bool selected,
                          const QPalette& palette) {
  painter.save();
  const QFont font = ListFont("Verdana", kBoxFontPixels);
  painter.setFont(font);
  const int textWidth = QFontMetrics(font).horizontalAdvance(name);
  // The margin is the room the arrow needs beside the name. With a name 60 pixels wide and a bar
  // covering x 20 to 119, the label needs 70, so it fits and the band starts at 50.
  const bool fits = bar.width() >= textWidth + kLabelMargin;
  const QRect band = fits ? QRect(bar.right() + 1 - (textWidth + kLabelMargin), bar.top(),
                                  textWidth + kLabelMargin, bar.height())
                          : bar;
  if (selected) {
    painter.fillRect(band, palette.color(QPalette::Highlight));
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::HighlightedText));
    // QRect::right() is the last column inside, so one more gives the edge. The arrow lies between
    // 9 and 1 pixels left of that edge, within the 10 pixels the text leaves free.
    const int right = bar.right() + 1;
    painter.drawPolygon(
        QPolygon({QPoint(right - 9, bar.top() + 3), QPoint(right - 1, bar.top() + 3),
                  QPoint(right - 5, bar.bottom() + 1 - 3)}));
  }
  painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
  const QRect text = bar.adjusted(0, 0, -kLabelMargin, 0);
  // A name that does not fit is aligned left, so its beginning stays readable and its end is cut.
  painter.drawText(text, (fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, name);
  painter.restore();
  return band;
}

QPolygon EmptyHintBalloon(const QRect& client) {
  const int l = client.left();
  const int b = client.bottom() + 1;
  // The body is 133 by 20 pixels and the tail's tip ends 2 pixels above the bottom edge. Points 0
  // and 2 must stay the body's top left and bottom right corners, because DrawEmptyHint builds its
  // text box from them.
  return QPolygon({QPoint(l + 3, b - 28), QPoint(l + 136, b - 28), QPoint(l + 136, b - 8),
                   QPoint(l + 17, b - 8), QPoint(l + 11, b - 2), QPoint(l + 5, b - 8),
                   QPoint(l + 3, b - 8)});
}

void DrawEmptyHint(QPainter& painter, const QRect& client, const QPalette& palette) {
  painter.save();
  const QPolygon balloon = EmptyHintBalloon(client);
  painter.setBrush(kHintFill);
  painter.setPen(palette.color(QPalette::Disabled, QPalette::WindowText));
  painter.drawPolygon(balloon);
  painter.setFont(ListFont("MS Sans Serif", kHintFontPixels));
  painter.setPen(palette.color(QPalette::WindowText));
  // The text box is the balloon without its tail.
  painter.drawText(QRect(balloon.point(0), balloon.point(2)), Qt::AlignCenter, kEmptyListHint);
  painter.restore();
}

}  // namespace lumiframe::app
