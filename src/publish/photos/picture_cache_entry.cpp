// The disk cache's entry format.
#include "publish/photos/picture_cache_entry.h"

#include <nettle/sha2.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "imaging/prepare_movie_picture.h"
#include "imaging/vips_version.h"

namespace lumiframe::publish {
namespace {

// Changes when the entry's layout or the way pictures are prepared does, so older entries are
// simply not found: the program's version alone stays put while the code changes.
constexpr std::string_view kEntryHeading = "lumiframe prepared picture 1\n";

template <typename Number>
std::string Text(Number value) {
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

// Takes a number followed by `separator` off the front of text; false when there is none.
template <typename Number>
bool TakeNumber(std::string_view& text, char separator, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() + text.size() || *end != separator) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return true;
}

// Takes a prepared picture's side: a positive, finite number, since the movie divides by it.
bool TakeSide(std::string_view& text, char separator, float& side) {
  return TakeNumber(text, separator, side) && std::isfinite(side) && side > 0;
}

bool TakeWord(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

}  // namespace

std::string PictureKeyText(const PictureRequest& request, const PhotoStamp& stamp) {
  std::error_code ignored;  // a path that cannot be made absolute is named as given
  const std::filesystem::path absolute = std::filesystem::absolute(request.photo, ignored);
  const std::string photo = (absolute.empty() ? request.photo : absolute).string();
  std::string text(kEntryHeading);
  text += "program " LUMIFRAME_VERSION "\n";
  text += "libvips " + imaging::VipsVersion() + "\n";
  text += "jpeg quality " + Text(imaging::kPreparedJpegQuality) + "\n";
  // The length first: a path may hold any byte, a line break included.
  text += "photo " + Text(photo.size()) + " " + photo + "\n";
  text += "percent " + Text(request.percent) + "\n";
  text += "frame " + Text(request.frame.width) + " " + Text(request.frame.height) + "\n";
  text += "backdrop " + Text(int{request.backdrop.red}) + " " + Text(int{request.backdrop.green}) +
          " " + Text(int{request.backdrop.blue}) + "\n";
  text += "stamp " + Text(stamp.device) + " " + Text(stamp.inode) + " " + Text(stamp.size) + " " +
          Text(stamp.modifiedNs) + " " + Text(stamp.changedNs) + "\n";
  return text;
}

std::string Sha256Hex(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xf];
  }
  return hex;
}

std::string EncodePictureCacheEntry(std::string_view keyText, const PictureCacheEntry& entry) {
  std::string content(keyText);
  content += "prepared " + Text(entry.preparedWidth) + " " + Text(entry.preparedHeight) + "\n";
  content += "picture " + Text(entry.jpeg.size()) + " " + Sha256Hex(entry.jpeg) + "\n\n";
  content += entry.jpeg;
  return content;
}

std::optional<PictureCacheEntry> DecodePictureCacheEntry(std::string_view content,
                                                         std::string_view keyText) {
  PictureCacheEntry entry;
  std::size_t length = 0;
  if (!TakeWord(content, keyText) || !TakeWord(content, "prepared ") ||
      !TakeSide(content, ' ', entry.preparedWidth) ||
      !TakeSide(content, '\n', entry.preparedHeight) || !TakeWord(content, "picture ") ||
      !TakeNumber(content, ' ', length)) {
    return std::nullopt;
  }
  const std::size_t kChecksumDigits = 2 * SHA256_DIGEST_SIZE;
  if (content.size() < kChecksumDigits + 2) return std::nullopt;
  const std::string_view checksum = content.substr(0, kChecksumDigits);
  content.remove_prefix(kChecksumDigits);
  if (!TakeWord(content, "\n\n") || content.size() != length || Sha256Hex(content) != checksum) {
    return std::nullopt;
  }
  entry.jpeg = content;
  return entry;
}

}  // namespace lumiframe::publish
