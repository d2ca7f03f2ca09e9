// The pictures a video draws.
#include "publish/video/video_pictures.h"

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "imaging/prepare_movie_picture.h"

namespace lumiframe::publish {
namespace {

// A transition shows two slides at once. The video plays the slides in order, so a picture seldom
// comes back once its slide is gone, and each one kept at the video's size costs megabytes.
constexpr std::size_t kKeptPictures = 2;

render::SharedSurface ToSurface(const base::Image& image) {
  render::SharedSurface surface = render::ShareSurface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height()));
  cairo_surface_flush(surface.get());
  std::uint8_t* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < image.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* rgb = image.Pixel(0, y);
    for (int x = 0; x < image.Width(); ++x, rgb += 3) {
      row[x] = 0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

void VideoPictures::Remember(const std::filesystem::path& picture, const PictureRequest& request) {
  requests_.insert_or_assign(picture, request);
}

base::Result<render::SharedSurface> VideoPictures::Pixels(const swf::Bitmap& bitmap) {
  std::lock_guard lock(mutex_);
  for (auto kept = recent_.begin(); kept != recent_.end(); ++kept) {
    if (kept->first != &bitmap) continue;
    recent_.splice(recent_.begin(), recent_, kept);
    return recent_.front().second;
  }
  auto decoded = Decode(bitmap);
  if (!decoded) return decoded;
  recent_.emplace_front(&bitmap, decoded.Value());
  if (recent_.size() > kKeptPictures) {
    recent_.pop_back();
    // Pictures of every size come and go in the painters' heaps, whose freed holes malloc would
    // otherwise keep: the peak would creep up slide by slide. Once a slide, it costs little.
    malloc_trim(0);
  }
  return recent_.front().second;
}

base::Result<render::SharedSurface> VideoPictures::Decode(const swf::Bitmap& bitmap) const {
  const auto request = requests_.find(bitmap.Path());
  base::Result<base::Image> image = base::MakeError(base::ErrorKind::kIo, "");
  if (scale_ > 1 && request != requests_.end()) {
    const PictureRequest& asked = request->second;
    image = imaging::DecodeMoviePicture(
        asked.photo, asked.percent, static_cast<int>(std::lround(asked.frame.width * scale_)),
        static_cast<int>(std::lround(asked.frame.height * scale_)), asked.backdrop);
  } else {
    // The prepared picture at its own size: exactly what the movie shows.
    image = imaging::DecodeMoviePicture(bitmap.Path(), 100, bitmap.Width(), bitmap.Height(),
                                        imaging::Backdrop{});
  }
  if (!image) return image.GetError();
  return ToSurface(image.Value());
}

}  // namespace lumiframe::publish
