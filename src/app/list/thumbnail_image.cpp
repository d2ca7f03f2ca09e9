// Turning, cropping and fitting a slide's picture for its list item.
#include "app/list/thumbnail_image.h"

#include "imaging/rotation.h"
#include "imaging/shown_picture.h"

namespace lumiframe::app {

// Turns and crops a slide's picture through imaging::ShownPicture, then fits the result into the
// list item's area, giving a null image when either is empty.
QImage MakeThumbnail(const ThumbnailSource& source, QSize area) {
  const std::optional<base::Image> shown =
      imaging::ShownPicture(source.picture, imaging::RotationFromNumber(source.rotation),
                            source.photoCrop, source.reductionRatio);
  if (!shown || shown->Empty() || area.isEmpty()) return {};
  // The row length is passed because QImage would otherwise assume rows padded to 4 bytes.
  const QImage image(shown->Pixels().data(), shown->Width(), shown->Height(),
                     static_cast<qsizetype>(shown->RowBytes()), QImage::Format_RGB888);
  // For an area of 120 by 90, a 100 by 60 picture keeps its size, while a 100 by 100 one is too
  // tall and becomes 90 by 90.
  if (image.width() < area.width() && image.height() < area.height()) return image.copy();
  return image.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace lumiframe::app
