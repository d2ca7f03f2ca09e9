// Making test photos with Debian's encoders.
#include "encoded_photos.h"

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vips/vips8>

#include "imaging/vips_runtime.h"

namespace lumiframe::imaging::testing {
namespace {

using vips::VImage;

// Single quotes keep the shell from splitting a path at spaces.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// ASSERT_EQ needs a function returning void, and it leaves only this one: the caller carries on
// after a failure.
void Check(const heif_error& error) { ASSERT_EQ(error.code, heif_error_Ok) << error.message; }

VImage Solid(int width, int height, Colour colour) {
  return ToVips(SolidImage(width, height, colour));
}

// The image must already have its interleaved plane. libheif may pad rows, so the copy goes row by
// row, stepping by the stride in the target and writing RowBytes() of each.
void CopyPixels(const base::Image& picture, heif_image* image) {
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  for (int y = 0; y < picture.Height(); ++y) {
    std::memcpy(plane + static_cast<std::ptrdiff_t>(y) * stride, picture.Pixel(0, y),
                picture.RowBytes());
  }
}

}  // namespace

// The tool's output is thrown away, so a failure reports the command line, ready to be run by
// hand. It doesn't end the test.
void RunTool(const std::string& commandLine) {
  EXPECT_EQ(std::system((commandLine + " >/dev/null 2>&1").c_str()), 0) << commandLine;
}

void WriteHeif(const std::filesystem::path& path, const base::Image& picture, int orientation) {
  // Each libheif object gets an owner as soon as it exists; they are released in reverse order,
  // the context last.
  const std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(),
                                                                            &heif_context_free);
  // Any extension but .avif gets HEVC.
  const heif_compression_format coding =
      path.extension() == ".avif" ? heif_compression_AV1 : heif_compression_HEVC;
  heif_encoder* encoder = nullptr;
  Check(heif_context_get_encoder_for_format(context.get(), coding, &encoder));
  const std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> ownedEncoder(
      encoder, &heif_encoder_release);
  heif_encoder_set_lossy_quality(encoder, 90);
  heif_image* image = nullptr;
  Check(heif_image_create(picture.Width(), picture.Height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &image));
  const std::unique_ptr<heif_image, decltype(&heif_image_release)> ownedImage(image,
                                                                              &heif_image_release);
  // heif_image_create allocates no pixels; this call does, at 8 bits a channel, and so has to
  // precede CopyPixels.
  Check(
      heif_image_add_plane(image, heif_channel_interleaved, picture.Width(), picture.Height(), 8));
  CopyPixels(picture, image);
  const std::unique_ptr<heif_encoding_options, decltype(&heif_encoding_options_free)> options(
      heif_encoding_options_alloc(), &heif_encoding_options_free);
  // The value is stored beside pixels that are copied unturned, so a reader has to apply it. It
  // uses the EXIF numbering, 1 to 8, with 1 as upright.
  options->image_orientation = static_cast<heif_orientation>(orientation);
  // Adds the coded picture to the context, which the next call writes out; nullptr because no
  // handle to it is needed.
  Check(heif_context_encode_image(context.get(), image, encoder, options.get(), nullptr));
  Check(heif_context_write_to_file(context.get(), path.c_str()));
}

void Encode(const std::filesystem::path& source, const std::filesystem::path& target) {
  const std::string extension = target.extension().string();
  if (extension == ".webp") {
    // -exact keeps the colour under fully transparent pixels, which cwebp may otherwise change,
    // and -metadata carries over the EXIF data and colour profile, which it drops by default.
    RunTool("cwebp -quiet -q 95 -exact -metadata exif,icc " + Quoted(source) + " -o " +
            Quoted(target));
  } else if (extension == ".jxl") {
    RunTool("cjxl " + Quoted(source) + " " + Quoted(target));
  } else {
    RunTool("heif-enc -q 95 " + Quoted(source) + " -o " + Quoted(target));
  }
}

void WriteTransparent(const std::filesystem::path& path, const TransparentPhoto& photo) {
  if (!StartVips()) std::abort();
  // Three vertical bands with alpha 0, 128 and 255; the last takes the remainder, so a width of
  // 100 splits into 33, 33 and 34.
  const int band = photo.width / 3;
  // The hidden colour remains only in the left band, where alpha is 0, so it shows up in a result
  // only if transparency is mishandled.
  const VImage colour = Solid(photo.width, photo.height, photo.hidden)
                            .insert(Solid(photo.width - band, photo.height, photo.shown), band, 0);
  const VImage alpha =
      VImage::black(photo.width, photo.height)
          .insert(VImage::black(band, photo.height) + 128, band, 0)
          .insert(VImage::black(photo.width - 2 * band, photo.height) + 255, 2 * band, 0);
  // Adding a constant made the alpha bands float, hence the cast back to bytes.
  VImage rgba = colour.bandjoin(alpha).cast(VIPS_FORMAT_UCHAR);
  if (photo.deep) {
    // 257 maps the 8-bit range exactly onto 16 bits: 255 becomes 65535 and 128 becomes 32896. The
    // product is float again, so it is cast back, and the interpretation marks it as 16-bit RGB.
    rgba = (rgba.cast(VIPS_FORMAT_USHORT) * 257)
               .cast(VIPS_FORMAT_USHORT)
               .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16));
  }
  rgba.write_to_file(path.c_str());
}

void WriteAnimation(const std::filesystem::path& path, int width, int height,
                    const std::vector<Colour>& frames) {
  if (!StartVips()) std::abort();
  // img2webp takes picture files, so the frames are first written as PNGs beside the target, where
  // they stay; a second animation in that folder overwrites them.
  if (path.extension() == ".webp") {
    std::string commandLine = "img2webp -lossless";
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const std::filesystem::path frame =
          path.parent_path() / ("frame" + std::to_string(i) + ".png");
      Solid(width, height, frames[i]).write_to_file(frame.c_str());
      commandLine += " " + Quoted(frame);
    }
    RunTool(commandLine + " -o " + Quoted(path));
    return;
  }
  std::vector<VImage> pages;
  for (const Colour& colour : frames) pages.push_back(Solid(width, height, colour));
  // libvips holds an animation as one tall strip, and the page height tells the saver where to cut
  // it: three frames of height 20 make a strip of 60. Without it the strip would be a single
  // picture.
  VImage strip = VImage::arrayjoin(pages, VImage::option()->set("across", 1));
  strip.set(VIPS_META_PAGE_HEIGHT, height);
  strip.write_to_file(path.c_str());
}

std::vector<std::uint8_t> TruncatedHeicBytes(const FixtureFolder& folder) {
  WritePhoto(folder.File("whole-heic-source.png"), QuadrantImage(640, 480));
  Encode(folder.File("whole-heic-source.png"), folder.File("whole.heic"));
  // Cutting a real file in half leaves its beginning intact, so the damage shows only further in.
  const std::vector<std::uint8_t> whole = ReadBytes(folder.File("whole.heic"));
  return {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)};
}

std::vector<std::uint8_t> BrokenWebpBytes() {
  // The sizes agree with each other: 100 plus the 8 bytes before it is the full 108, and 88 is
  // what follows the 20 header bytes. Only the picture data, filled with 0x5A, is broken.
  std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F', 100, 0,   0,  0, 'W', 'E',
                                  'B', 'P', 'V', 'P', '8', ' ', 88, 0, 0,   0};
  bytes.resize(108, 0x5A);
  return bytes;
}

void WriteWithProfile(const std::filesystem::path& path, int width, int height, Colour colour,
                      const std::filesystem::path& profile) {
  // The saver's profile option embeds the ICC profile read from that file.
  Solid(width, height, colour)
      .write_to_file(path.c_str(), VImage::option()->set("profile", profile.c_str()));
}

}  // namespace lumiframe::imaging::testing

// x265, which libheif encodes HEIC with, keeps a few blocks for the life of the process; the leak
// checker of sanitized test runs is told so, rather than failing every test program that makes a
// HEIC.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }
