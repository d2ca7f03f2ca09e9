// ThumbnailImage: a slide's reduced picture as its list item shows it.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "base/image.h"
#include "imaging/crop.h"

namespace lumiframe::app {

// What a thumbnail is drawn from: a copy, so it can be made on another thread while the slide
// changes.
struct ThumbnailSource {
  base::Image picture;
  int rotation = 0;
  std::optional<imaging::CropRect> photoCrop;  // in pixels of the full-size photo
  float reductionRatio = 1.0f;
};

// The picture turned and cropped as the slide says, then fitted into `area`: kept at its own size
// when it is smaller both ways, otherwise scaled down to fill the area's width or height. A null
// image when nothing is left to show (a crop outside the picture).
QImage MakeThumbnail(const ThumbnailSource& source, QSize area);

}  // namespace lumiframe::app
