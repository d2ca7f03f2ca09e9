// Bitmap: a JPEG picture embedded from a file (DefineBitsJPEG2), read when the movie is saved.
#include "swf/bitmap.h"

#include <fstream>
#include <string>
#include <system_error>

#include "swf/jpeg_info.h"

namespace lumiframe::swf {

std::shared_ptr<const Bitmap> LoadJpegBitmap(const std::filesystem::path& path,
                                             const Sinks& sinks) {
  std::ifstream in(path, std::ios::binary);
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!in || sizeError) {
    sinks.Error("bitmap: cannot open " + path.string());
    return nullptr;
  }
  const auto info = ReadJpegInfo(in);
  if (!info) {
    sinks.Error("bitmap: " + path.string() + ": " + info.GetError().message);
    return nullptr;
  }
  return std::make_shared<const Bitmap>(path, size, info.Value().width, info.Value().height);
}

}  // namespace lumiframe::swf
