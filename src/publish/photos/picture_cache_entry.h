// PictureCacheEntry: one prepared picture as the disk cache stores it, with what it was prepared
// from, its prepared size and a checksum of its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "publish/photos/photo_stamp.h"
#include "publish/photos/picture_request.h"

namespace lumiframe::publish {

// Everything a prepared picture depends on, as text: every field of the request (the photo's
// path made absolute), the photo's stamp, and the preparation itself (this program's version, the
// running libvips's version and the JPEG quality), so pictures made by other code are never
// reused. Equal texts mean equal pictures.
std::string PictureKeyText(const PictureRequest& request, const PhotoStamp& stamp);

// The SHA-256 of bytes as 64 lower-case hexadecimal digits: a name for a key text that stays the
// same across builds, and a check of a stored picture.
std::string Sha256Hex(std::string_view bytes);

struct PictureCacheEntry {
  float preparedWidth = 0;
  float preparedHeight = 0;
  std::string jpeg;  // the prepared file's bytes, unchanged
};

// The entry's file content: the key text, the prepared size, the picture's length and checksum,
// an empty line, then the picture.
std::string EncodePictureCacheEntry(std::string_view keyText, const PictureCacheEntry& entry);

// The entry content holds when it was stored for keyText and its picture is whole and unchanged;
// nothing for any other content (another key, a truncated or damaged file).
std::optional<PictureCacheEntry> DecodePictureCacheEntry(std::string_view content,
                                                         std::string_view keyText);

}  // namespace lumiframe::publish
