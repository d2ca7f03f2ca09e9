// Tests of a photo's colours as the movie and the list show them: embedded colour profiles
// converted to sRGB, and transparent parts laid on the colour behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "encoded_photos.h"
#include "imaging/load_picture.h"
#include "imaging/prepare_movie_picture.h"
#include "photo_fixtures.h"

namespace lumiframe::imaging {
namespace {

using namespace testing;
namespace fs = std::filesystem;

const fs::path kAdobeRgb = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";
const fs::path kGreyProfile = "/usr/share/color/icc/Gray.icc";

// A saturated green in Adobe RGB, and the sRGB colour an ICC-aware converter (lcms, as
// ImageMagick uses it) makes of it. Read as sRGB, unconverted, it is a dull green.
constexpr Colour kAdobeGreen{60, 170, 40};
constexpr Colour kAdobeGreenInSrgb{0, 171, 1};

::testing::AssertionResult Within(const std::uint8_t* pixel, Colour expected, int tolerance) {
  const int seen[3] = {pixel[0], pixel[1], pixel[2]};
  const int wanted[3] = {expected.red, expected.green, expected.blue};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(seen[i] - wanted[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << "pixel is " << seen[0] << "," << seen[1] << "," << seen[2] << ", expected "
             << wanted[0] << "," << wanted[1] << "," << wanted[2];
    }
  }
  return ::testing::AssertionSuccess();
}

// The pictures a photo gives: the list's thumbnail and the movie's, on backdrop.
struct Pictures {
  base::Image thumbnail;
  base::Image movie;
};

Pictures Load(const fs::path& path, Backdrop backdrop = {}) {
  auto thumbnail = LoadPicture(path);
  auto movie = DecodeMoviePicture(path, 100, 640, 480, backdrop);
  EXPECT_TRUE(thumbnail.Ok()) << thumbnail.GetError().message;
  EXPECT_TRUE(movie.Ok()) << movie.GetError().message;
  if (!thumbnail.Ok() || !movie.Ok()) return {};
  return {std::move(thumbnail).Value().picture, std::move(movie).Value()};
}

// Overwrites the profile's own signature ("acsp"), so no colour engine accepts it.
void DamageProfile(const fs::path& path) {
  std::vector<std::uint8_t> bytes = ReadBytes(path);
  const std::string signature = "acsp";
  const auto at = std::search(bytes.begin(), bytes.end(), signature.begin(), signature.end());
  ASSERT_NE(at, bytes.end());
  std::fill(at, at + 4, 'x');
  WriteBytes(path, bytes);
}

class PhotoColoursTest : public ::testing::Test {
 protected:
  FixtureFolder folder_;
};

TEST_F(PhotoColoursTest, AnEmbeddedProfileIsConvertedToSrgb) {
  const auto tagged = [&](const fs::path& p) {
    WriteWithProfile(p, 64, 48, kAdobeGreen, kAdobeRgb);
  };
  const auto encoded = [&](const fs::path& p) {
    const fs::path source = folder_.File("source.png");
    WriteWithProfile(source, 64, 48, kAdobeGreen, kAdobeRgb);
    Encode(source, p);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    Colour shown;
  } cases[] = {
      {"adobe.jpg", tagged, kAdobeGreenInSrgb},
      {"adobe.png", tagged, kAdobeGreenInSrgb},
      {"adobe.tif", tagged, kAdobeGreenInSrgb},
      {"adobe.webp", encoded, kAdobeGreenInSrgb},
      {"adobe.heic", encoded, kAdobeGreenInSrgb},
      {"adobe.jxl", encoded, kAdobeGreenInSrgb},
      // Without a usable profile the pixels are taken as sRGB, as they always were.
      {"untagged.png",
       [](const fs::path& p) {
         WritePhoto(p, SolidImage(64, 48, {60, 170, 40}));
       },
       kAdobeGreen},
      {"damaged-profile.tif",
       [&](const fs::path& p) {
         tagged(p);
         DamageProfile(p);
       },
       kAdobeGreen},
      {"grey-profile-on-rgb.tif",
       [](const fs::path& p) { WriteWithProfile(p, 64, 48, kAdobeGreen, kGreyProfile); },
       kAdobeGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_.File(c.name);
    c.make(path);
    const Pictures pictures = Load(path);
    ASSERT_FALSE(pictures.movie.Empty());
    EXPECT_TRUE(Within(pictures.thumbnail.Pixel(32, 24), c.shown, 2));
    EXPECT_TRUE(Within(pictures.movie.Pixel(32, 24), c.shown, 2));
  }
}

// Transparent pixels show the colour behind them, never the colour they happen to hold; a half
// transparent one mixes the two.
TEST_F(PhotoColoursTest, TransparentPartsShowTheBackdrop) {
  constexpr Colour kMagenta{255, 0, 255};  // held by the transparent pixels
  constexpr Colour kOrange{255, 128, 0};
  const TransparentPhoto photo{300, 100, kMagenta, kOrange};
  const auto encoded = [&](const fs::path& p) {
    const fs::path source = folder_.File("source.png");
    WriteTransparent(source, photo);
    Encode(source, p);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool halfTones;  // GIF has only opaque and transparent pixels
  } cases[] = {
      {"alpha.png", [&](const fs::path& p) { WriteTransparent(p, photo); }, true},
      {"deep-alpha.png",
       [&](const fs::path& p) {
         TransparentPhoto deep = photo;
         deep.deep = true;
         WriteTransparent(p, deep);
       },
       true},
      {"alpha.tif", [&](const fs::path& p) { WriteTransparent(p, photo); }, true},
      {"alpha.gif", [&](const fs::path& p) { WriteTransparent(p, photo); }, false},
      {"alpha.webp", encoded, true},
      {"alpha.heic", encoded, true},
      {"alpha.jxl", encoded, true},
  };
  constexpr Backdrop kNavy{0, 0, 128};
  const auto mixed = [](Colour shown, Backdrop behind) {
    return Colour{static_cast<std::uint8_t>((shown.red + behind.red + 1) / 2),
                  static_cast<std::uint8_t>((shown.green + behind.green + 1) / 2),
                  static_cast<std::uint8_t>((shown.blue + behind.blue + 1) / 2)};
  };
  const auto colourOf = [](Backdrop backdrop) {
    return Colour{backdrop.red, backdrop.green, backdrop.blue};
  };
  for (const auto& c : cases) {
    const fs::path path = folder_.File(c.name);
    c.make(path);
    for (const Backdrop movieBackdrop : {Backdrop{}, kNavy}) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(movieBackdrop.blue));
      const Pictures pictures = Load(path, movieBackdrop);
      ASSERT_FALSE(pictures.movie.Empty());
      const struct {
        const base::Image& picture;
        Backdrop backdrop;
      } shown[] = {{pictures.thumbnail, kListBackdrop}, {pictures.movie, movieBackdrop}};
      for (const auto& [picture, backdrop] : shown) {
        const int third = picture.Width() / 3;
        const int middle = picture.Height() / 2;
        EXPECT_TRUE(Within(picture.Pixel(third / 2, middle), colourOf(backdrop), 4));
        if (c.halfTones) {
          EXPECT_TRUE(Within(picture.Pixel(third * 3 / 2, middle), mixed(kOrange, backdrop), 6));
        }
        EXPECT_TRUE(Within(picture.Pixel(third * 5 / 2, middle), kOrange, 4));
      }
    }
  }
}

}  // namespace
}  // namespace lumiframe::imaging
