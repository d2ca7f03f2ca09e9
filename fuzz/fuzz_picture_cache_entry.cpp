// fuzz_picture_cache_entry: any bytes read as a kept picture's file, for any key. What the reader
// accepts must be a picture the cache could have stored: a positive, finite prepared size, and an
// entry that, written again under the same key, reads back the same.
// The input is the key's length (two bytes, little-endian), the key, then the file's content.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "publish/photos/picture_cache_entry.h"

namespace {

using lumiframe::publish::DecodePictureCacheEntry;
using lumiframe::publish::EncodePictureCacheEntry;
using lumiframe::publish::PictureCacheEntry;

bool IsPictureSide(float side) { return std::isfinite(side) && side > 0; }

bool operator==(const PictureCacheEntry& a, const PictureCacheEntry& b) {
  return a.preparedWidth == b.preparedWidth && a.preparedHeight == b.preparedHeight &&
         a.jpeg == b.jpeg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t keyLength = (data[0] | std::size_t{data[1]} << 8) % (input.size() + 1);
  const std::string_view keyText = input.substr(0, keyLength);
  const std::string_view content = input.substr(keyLength);

  const auto entry = DecodePictureCacheEntry(content, keyText);
  if (!entry) return 0;
  if (!IsPictureSide(entry->preparedWidth) || !IsPictureSide(entry->preparedHeight)) {
    std::abort();  // a size no prepared picture has was taken for one
  }
  if (!content.ends_with(entry->jpeg)) std::abort();  // the picture is the file's tail, unchanged
  const auto again = DecodePictureCacheEntry(EncodePictureCacheEntry(keyText, *entry), keyText);
  if (!again || !(*again == *entry)) std::abort();  // the entry does not survive being stored
  return 0;
}
