// Tests of telling photo formats from file names and from file content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/photo_format.h"

namespace lumiframe::imaging {
namespace {

// Each row pairs a file name with the format it must give, and the first test below walks the
// table row by row. The content cases further down work the same way on leading bytes instead of
// names. The two lookups stay separate here: no file is opened, so a name and its content are
// never compared.
struct NameCase {
  // May be a whole path, since only the ending counts: in "/dir.png/photo" the png belongs to the
  // folder and gives kNone.
  const char* name;
  PhotoFormat format;
};

// The rows pin the edges of the matching: "nodotjpg" shows that no dot is needed, "pg" is shorter
// than an ending, and in "photo.jpg.txt" only the last ending counts.
constexpr NameCase kNames[] = {
    {"PHOTO.JPG", PhotoFormat::kJpeg},
    {"scan.tiff", PhotoFormat::kTiff},
    {"x.Png", PhotoFormat::kPng},
    {"photo.jpe", PhotoFormat::kNone},
    {"archive", PhotoFormat::kNone},
    {"holiday.jpeg", PhotoFormat::kJpeg},
    {"old.BMP", PhotoFormat::kBmp},
    {"anim.gif", PhotoFormat::kGif},
    {"scan.TIF", PhotoFormat::kTiff},
    {"chart.wmf", PhotoFormat::kMetafile},
    {"chart.EMF", PhotoFormat::kMetafile},
    {"nodotjpg", PhotoFormat::kJpeg},
    {"", PhotoFormat::kNone},
    {"pg", PhotoFormat::kNone},
    {"photo.jpg.txt", PhotoFormat::kNone},
    {"/dir.png/photo", PhotoFormat::kNone},
    {"IMG_0042.HEIC", PhotoFormat::kHeif},
    {"still.heif", PhotoFormat::kHeif},
    {"web.avif", PhotoFormat::kAvif},
    {"web.WebP", PhotoFormat::kWebp},
    {"scan.jxl", PhotoFormat::kJpegXl},
    {"clip.heics", PhotoFormat::kNone},
};

TEST(FormatFromName, RecognisesTheEndingsWithoutRegardToCase) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatFromName(c.name), c.format);
  }
}

// Pins the numeric values, so reordering the enumerators breaks this test even where everything
// else still compiles.
TEST(FormatFromName, KeepsTheStableCodeNumbers) {
  EXPECT_EQ(static_cast<int>(FormatFromName("a.bmp")), 1);
  EXPECT_EQ(static_cast<int>(FormatFromName("a.gif")), 2);
  EXPECT_EQ(static_cast<int>(FormatFromName("a.jpg")), 3);
  EXPECT_EQ(static_cast<int>(FormatFromName("a.png")), 4);
  EXPECT_EQ(static_cast<int>(FormatFromName("a.tif")), 5);
  EXPECT_EQ(static_cast<int>(FormatFromName("a.wmf")), 6);
  EXPECT_EQ(static_cast<int>(FormatFromName("a.txt")), 0);
}

struct ContentCase {
  const char* name;
  std::string head;
  // An unknown head gives nullopt here, where an unknown name gives kNone.
  std::optional<PhotoFormat> format;
};

TEST(FormatFromContent, KnowsOnlyTheDecodableFormats) {
  // Heads with zero bytes inside pass their length, because a plain literal would end at the first
  // zero. The ftyp literals are split after the size byte, since the f would otherwise be read as
  // another hex digit of the escape. For ftyp and RIFF files the first eight bytes are not enough:
  // bytes 8 to 11 tell heic from isom and WEBP from WAVE.
  const std::vector<ContentCase> cases = {
      {"jpeg", "\xFF\xD8\xFF\xE0", PhotoFormat::kJpeg},
      {"png", "\x89PNG\r\n\x1A\n", PhotoFormat::kPng},
      {"gif87", "GIF87a", PhotoFormat::kGif},
      {"gif89", "GIF89a", PhotoFormat::kGif},
      {"tiff little-endian", std::string("II*\0", 4), PhotoFormat::kTiff},
      {"tiff big-endian", std::string("MM\0*", 4), PhotoFormat::kTiff},
      {"bigtiff", std::string("II+\0", 4), PhotoFormat::kTiff},
      {"bmp", "BM\x36\x00", PhotoFormat::kBmp},
      {"empty", "", std::nullopt},
      {"jpeg cut short", "\xFF\xD8", std::nullopt},
      {"png cut short", "\x89PNG", std::nullopt},
      {"svg", "<?xml version=\"1.0\"?><svg", std::nullopt},
      {"pdf", "%PDF-1.4", std::nullopt},
      {"text", "hello world", std::nullopt},
      {"gif of another version", "GIF88a", std::nullopt},
      {"heic",
       std::string("\0\0\0\x18"
                   "ftypheic",
                   12),
       PhotoFormat::kHeif},
      {"heif of another coding",
       std::string("\0\0\0\x1C"
                   "ftypmif1",
                   12),
       PhotoFormat::kHeif},
      {"avif",
       std::string("\0\0\0\x20"
                   "ftypavif",
                   12),
       PhotoFormat::kAvif},
      {"webp",
       std::string("RIFF\x24\0\0\0"
                   "WEBP",
                   12),
       PhotoFormat::kWebp},
      {"jpeg xl codestream", "\xFF\x0A\xFA", PhotoFormat::kJpegXl},
      {"jpeg xl container", std::string("\0\0\0\x0CJXL \r\n\x87\n", 12), PhotoFormat::kJpegXl},
      {"mp4 video",
       std::string("\0\0\0\x18"
                   "ftypisom",
                   12),
       std::nullopt},
      {"quicktime video",
       std::string("\0\0\0\x14"
                   "ftypqt  ",
                   12),
       std::nullopt},
      {"wave sound",
       std::string("RIFF\x24\0\0\0"
                   "WAVE",
                   12),
       std::nullopt},
      {"heic cut short",
       std::string("\0\0\0\x18"
                   "ftyphe",
                   10),
       std::nullopt},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The bytes stay owned by cases, which outlives the call.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.head.data());
    EXPECT_EQ(FormatFromContent({bytes, c.head.size()}), c.format);
  }
}

}  // namespace
}  // namespace lumiframe::imaging
