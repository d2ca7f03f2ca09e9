// Tests of telling photo formats from file names and from file content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/photo_format.h"

namespace lumiframe::imaging {
namespace {

struct NameCase {
  const char* name;
  PhotoFormat format;
};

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
};

TEST(FormatFromName, RecognisesTheEndingsWithoutRegardToCase) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatFromName(c.name), c.format);
  }
}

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
  std::optional<PhotoFormat> format;
};

TEST(FormatFromContent, KnowsOnlyTheFiveDecodableFormats) {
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
      {"webp", "RIFF\0\0\0\0WEBP", std::nullopt},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.head.data());
    EXPECT_EQ(FormatFromContent({bytes, c.head.size()}), c.format);
  }
}

}  // namespace
}  // namespace lumiframe::imaging
