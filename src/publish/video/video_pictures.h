// VideoPictures: the movie's pictures as the video draws them, sharp at the video's size.
#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <utility>

#include "base/result.h"
#include "publish/photos/picture_request.h"
#include "render/bitmap_source.h"

namespace lumiframe::publish {

// A video at the movie's size (or smaller) draws the prepared pictures the movie embeds; a larger
// one draws each picture prepared afresh from its photo for a frame `scale` times the movie's.
// Only the few pictures drawn last are kept decoded, so memory does not grow with the album. Frames
// painted on several threads may ask for pictures at once.
class VideoPictures final : public render::BitmapSource {
 public:
  explicit VideoPictures(double scale) : scale_(scale) {}

  // What the prepared picture at `picture` was made from.
  void Remember(const std::filesystem::path& picture, const PictureRequest& request);
  // A failure when the picture cannot be read (a photo removed while the video is made).
  base::Result<render::SharedSurface> Pixels(const swf::Bitmap& bitmap) override;

 private:
  base::Result<render::SharedSurface> Decode(const swf::Bitmap& bitmap) const;

  double scale_;
  std::mutex mutex_;  // one picture decoded at a time: painters that ask for it wait for it
  std::map<std::filesystem::path, PictureRequest> requests_;
  std::list<std::pair<const swf::Bitmap*, render::SharedSurface>> recent_;  // latest first
};

}  // namespace lumiframe::publish
