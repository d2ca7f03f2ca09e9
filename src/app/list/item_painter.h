// Item painting: the parts of one thumbnail-list item, and the hint of an empty list.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace lumiframe::app {

inline constexpr char kEmptyListHint[] = "Click here to add photos.";

// The frame (3 pixels of highlight around a selected slide, 1 pixel of border colour on an
// unselected one) and, inside it, the thumbnail centred; nothing while it is still being made
// draws a quiet placeholder, a null image only the frame.
void DrawThumbnail(QPainter& painter, const QRect& frame, bool selected,
                   const std::optional<QImage>& thumbnail, const QPalette& palette);

// What the list shows in place of the thumbnail of a slide whose photo is missing: an image of
// `area` that says so, with the photo's file name.
QImage MissingPhotoImage(const QString& fileName, QSize area, const QPalette& palette);

// The 1-based position on the item's third text line at its left edge.
void DrawPositionNumber(QPainter& painter, const QRect& item, int position,
                        const QPalette& palette);

// A duration box: the number in the left half (highlighted for a selected slide), then " sec".
void DrawDurationBox(QPainter& painter, const QRect& box, int seconds, bool selected,
                     const QPalette& palette);

// The transition's name at the right of its bar, with a band and a down arrow for a selected
// slide. Returns the rectangle clicks open the transition menu in: the label and its arrow when
// the name fits, otherwise the whole bar.
QRect DrawTransitionLabel(QPainter& painter, const QRect& bar, const QString& name, bool selected,
                          const QPalette& palette);

// The yellow balloon at the bottom left that points at the Add button below the list.
void DrawEmptyHint(QPainter& painter, const QRect& client, const QPalette& palette);
// The balloon's outline: where the hint is drawn, and clicked.
QPolygon EmptyHintBalloon(const QRect& client);

}  // namespace lumiframe::app
