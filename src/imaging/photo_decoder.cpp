// Decoding a photo file with shrink-on-load, orientation and conversion to 8-bit RGB.
#include "imaging/photo_decoder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "imaging/bmp_decoder.h"
#include "imaging/photo_decodes.h"
#include "imaging/photo_format.h"
#include "imaging/photo_limits.h"
#include "imaging/size_plan.h"
#include "imaging/srgb_pixels.h"
#include "imaging/vips_runtime.h"

namespace lumiframe::imaging {
namespace {

using base::ErrorKind;
using base::MakeError;
using vips::VImage;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// The first bytes of the file, at most most of them and never more than the file holds.
base::Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path,
                                                  std::size_t most) {
  const auto cannot = [&](const char* what) {
    return MakeError(ErrorKind::kIo, std::string("cannot ") + what + " the photo " + Quoted(path));
  };
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return cannot("open");
  const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in) return cannot("open");
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::min<std::uintmax_t>(most, fileSize)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return cannot("read");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

base::Result<PhotoFormat> SniffFormat(const std::filesystem::path& path) {
  auto head = ReadBytes(path, kFormatSignatureBytes);
  if (!head) return head.GetError();
  const auto format = FormatFromContent(head.Value());
  if (!format) {
    return MakeError(
        ErrorKind::kUnsupported,
        Quoted(path) + " is not a JPEG, PNG, GIF, TIFF, BMP, HEIC, AVIF, WebP or JPEG XL photo");
  }
  return *format;
}

// The BMP pixels, decoded by our own reader after its header passed the size limits.
base::Result<base::Image> DecodeBmpFile(const std::filesystem::path& path) {
  const auto named = [&](const base::Error& error) {
    return MakeError(error.kind, Quoted(path) + ": " + error.message);
  };
  auto head = ReadBytes(path, kBmpHeadBytes);
  if (!head) return head.GetError();
  auto size = ReadBmpSize(head.Value());
  if (!size) return named(size.GetError());
  // Only as far as the rows go, so trailing bytes of any length cost no memory.
  auto bytes = ReadBytes(path, static_cast<std::size_t>(size.Value().fileBytes));
  if (!bytes) return bytes.GetError();
  auto decoded = DecodeBmp(bytes.Value());
  if (!decoded) return named(decoded.GetError());
  return decoded;
}

// The vips options of a loader. Truncated files fail instead of showing a grey band. Read
// sequentially, pixels go top to bottom once, so a large photo streams through the reduction;
// read at random, the photo is decoded whole first, into memory or, when large, a temporary file.
vips::VOption* LoadOptions(int jpegShrink, VipsAccess access) {
  auto* options = VImage::option()->set("access", access)->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
  if (jpegShrink > 1) options->set("shrink", jpegShrink);
  return options;
}

// Opens the photo with the loader of its format; only the header is read until pixels are asked
// for. The shrink applies to JPEG photos only.
VImage OpenWithLoader(const std::filesystem::path& path, PhotoFormat format, int jpegShrink = 1,
                      VipsAccess access = VIPS_ACCESS_SEQUENTIAL) {
  const char* name = path.c_str();
  vips::VOption* options = LoadOptions(format == PhotoFormat::kJpeg ? jpegShrink : 1, access);
  switch (format) {
    case PhotoFormat::kJpeg:
      return VImage::jpegload(name, options);
    case PhotoFormat::kPng:
      return VImage::pngload(name, options);
    case PhotoFormat::kGif:  // an animation's first frame
      return VImage::gifload(name, options);
    case PhotoFormat::kHeif:  // libheif turns and mirrors the picture as the file says
    case PhotoFormat::kAvif:
      return VImage::heifload(name, options);
    case PhotoFormat::kWebp:  // an animation's first frame
      return VImage::webpload(name, options);
    case PhotoFormat::kJpegXl:  // libjxl stands the picture up
      return VImage::jxlload(name, options);
    default:  // kTiff: BMP and the rest never come here
      return VImage::tiffload(name, options);
  }
}

bool SwapsSides(const VImage& image) {
  if (image.get_typeof(VIPS_META_ORIENTATION) == 0) return false;
  const int orientation = image.get_int(VIPS_META_ORIENTATION);
  return orientation >= 5 && orientation <= 8;  // the four transposing EXIF orientations
}

PixelSize Stored(PixelSize upright, bool swapped) {
  return swapped ? PixelSize{upright.height, upright.width} : upright;
}

// Resamples to exactly target. vips rounds each side on its own; a side one pixel off is fixed by
// repeating or dropping the edge.
VImage ResizeExactly(const VImage& image, PixelSize target) {
  if (image.width() == target.width && image.height() == target.height) return image;
  const double horizontal = static_cast<double>(target.width) / image.width();
  const double vertical = static_cast<double>(target.height) / image.height();
  VImage resized = image.resize(
      horizontal, VImage::option()->set("vscale", vertical)->set("kernel", VIPS_KERNEL_CUBIC));
  if (resized.width() == target.width && resized.height() == target.height) return resized;
  return resized.gravity(VIPS_COMPASS_DIRECTION_NORTH_WEST, target.width, target.height,
                         VImage::option()->set("extend", VIPS_EXTEND_COPY));
}

// Reduced to target as opaque 8-bit sRGB. An opaque photo is converted after the reduction, on
// fewer pixels; a transparent one is laid on the backdrop first, so no colour under a transparent
// pixel blends into its neighbours.
VImage Reduce(const VImage& image, PixelSize target, Backdrop backdrop) {
  if (image.has_alpha()) return ResizeExactly(LayOnBackdrop(image, backdrop), target);
  return ToSrgb8(ResizeExactly(image, target));
}

// A vips image holding its own copy of the picture's pixels.
VImage FromImage(const base::Image& picture) {
  VipsImage* image =
      vips_image_new_from_memory_copy(picture.Pixels().data(), picture.Pixels().size(),
                                      picture.Width(), picture.Height(), 3, VIPS_FORMAT_UCHAR);
  if (image == nullptr) throw vips::VError();
  return VImage(image);
}

base::Result<VImage> OpenSource(const std::filesystem::path& path, PhotoFormat format) {
  if (format != PhotoFormat::kBmp) return OpenWithLoader(path, format);
  auto bmp = DecodeBmpFile(path);
  if (!bmp) return bmp.GetError();
  return FromImage(bmp.Value());
}

base::Status CheckLimits(const std::filesystem::path& path, int width, int height) {
  if (WithinPhotoLimits(width, height)) return base::Done{};
  return MakeError(ErrorKind::kUnsupported, Quoted(path) + " is " + std::to_string(width) + " x " +
                                                std::to_string(height) +
                                                " pixels, beyond the photo size limit");
}

base::Result<PixelSize> ReadSize(const std::filesystem::path& path, PhotoFormat format) {
  if (format == PhotoFormat::kBmp) {
    auto head = ReadBytes(path, kBmpHeadBytes);
    if (!head) return head.GetError();
    auto size = ReadBmpSize(head.Value());
    if (!size)
      return MakeError(size.GetError().kind, Quoted(path) + ": " + size.GetError().message);
    return PixelSize{size.Value().width, size.Value().height};  // BMP has no orientation tag
  }
  const VImage image = OpenWithLoader(path, format);
  if (auto within = CheckLimits(path, image.width(), image.height()); !within) {
    return within.GetError();
  }
  return Stored({image.width(), image.height()}, SwapsSides(image));
}

// The photo opened for decoding, its header checked: nothing of its pixels is decoded yet.
struct OpenedPhoto {
  VImage image;
  bool swapped;       // stored on its side: the orientation exchanges width and height
  PixelSize upright;  // as the camera meant it
};

base::Result<OpenedPhoto> OpenPhoto(const std::filesystem::path& path, PhotoFormat format) {
  auto opened = OpenSource(path, format);
  if (!opened) return opened.GetError();
  const VImage& image = opened.Value();
  if (auto within = CheckLimits(path, image.width(), image.height()); !within) {
    return within.GetError();
  }
  const bool swapped = SwapsSides(image);
  return OpenedPhoto{image, swapped, Stored({image.width(), image.height()}, swapped)};
}

// What PhotoDecodes tells.
std::atomic<int> decodes{0};

// The photo about to be decoded for a picture of target (stored orientation), read with access:
// a JPEG is opened again with the decoder's own shrink when the picture is much smaller.
VImage ShrunkOnLoad(const OpenedPhoto& photo, const std::filesystem::path& path, PhotoFormat format,
                    PixelSize target, VipsAccess access = VIPS_ACCESS_SEQUENTIAL) {
  ++decodes;
  if (format == PhotoFormat::kBmp) return photo.image;  // decoded into memory already
  int shrink = 1;
  if (format == PhotoFormat::kJpeg) {
    shrink = JpegLoadShrink(std::min(static_cast<double>(photo.image.width()) / target.width,
                                     static_cast<double>(photo.image.height()) / target.height));
  }
  if (shrink == 1 && access == VIPS_ACCESS_SEQUENTIAL) return photo.image;
  return OpenWithLoader(path, format, shrink, access);
}

// The chosen size in the photo's stored orientation.
base::Result<PixelSize> StoredTarget(const OpenedPhoto& photo, const SizeChoice& choose) {
  auto chosen = choose(photo.upright);
  if (!chosen) return chosen.GetError();
  return Stored(chosen.Value(), photo.swapped);
}

base::Result<DecodedPhoto> Decode(const std::filesystem::path& path, PhotoFormat format,
                                  const SizeChoice& choose, Backdrop backdrop) {
  auto photo = OpenPhoto(path, format);
  if (!photo) return photo.GetError();
  auto target = StoredTarget(photo.Value(), choose);
  if (!target) return target.GetError();
  const VImage image = ShrunkOnLoad(photo.Value(), path, format, target.Value());
  // Decoded and reduced in one top-to-bottom pass into memory; turning needs random access, so it
  // comes after, on the small picture.
  VImage reduced = Reduce(image, target.Value(), backdrop).copy_memory();
  return DecodedPhoto{reduced.autorot(), photo.Value().upright};
}

base::Result<DecodedPair> DecodeForTwo(const std::filesystem::path& path, PhotoFormat format,
                                       const PictureWish& first, const PictureWish& second) {
  auto photo = OpenPhoto(path, format);
  if (!photo) return photo.GetError();
  auto firstTarget = StoredTarget(photo.Value(), first.choose);
  if (!firstTarget) return firstTarget.GetError();
  auto secondTarget = StoredTarget(photo.Value(), second.choose);
  if (!secondTarget) return secondTarget.GetError();
  // The first picture is made just as Decode makes it. An opaque photo's second picture comes
  // from it when it is no smaller, so the photo streams through once; otherwise both are reduced
  // from the photo decoded whole.
  const bool fromFirst = !photo.Value().image.has_alpha() &&
                         firstTarget.Value().width >= secondTarget.Value().width &&
                         firstTarget.Value().height >= secondTarget.Value().height;
  const VImage image = ShrunkOnLoad(photo.Value(), path, format, firstTarget.Value(),
                                    fromFirst ? VIPS_ACCESS_SEQUENTIAL : VIPS_ACCESS_RANDOM);
  const VImage firstPicture = Reduce(image, firstTarget.Value(), first.backdrop).copy_memory();
  const VImage secondPicture =
      fromFirst ? ResizeExactly(firstPicture, secondTarget.Value()).copy_memory()
                : Reduce(image, secondTarget.Value(), second.backdrop).copy_memory();
  return DecodedPair{{firstPicture.autorot(), photo.Value().upright}, secondPicture.autorot()};
}

// Runs decode for the photo at path with its format, vips started and its errors caught.
template <typename Decoded, typename Decoding>
base::Result<Decoded> Guarded(const std::filesystem::path& path, const char* what,
                              const Decoding& decode) {
  if (auto started = StartVips(); !started) return started.GetError();
  auto format = SniffFormat(path);
  if (!format) return format.GetError();
  try {
    return decode(format.Value());
  } catch (const vips::VError& error) {
    vips_error_clear();
    return VipsError(ErrorKind::kInvalidInput, std::string(what) + Quoted(path),
                     OneLine(error.what()));
  }
}

}  // namespace

base::Result<DecodedPhoto> DecodePhoto(const std::filesystem::path& path, const SizeChoice& choose,
                                       Backdrop backdrop) {
  return Guarded<DecodedPhoto>(path, "cannot decode the photo ", [&](PhotoFormat format) {
    auto decoded = Decode(path, format, choose, backdrop);
    // autorot is lazy; make the upright picture real while errors can still be caught here.
    if (decoded) decoded.Value().image = decoded.Value().image.copy_memory();
    return decoded;
  });
}

base::Result<DecodedPair> DecodePhotoForTwo(const std::filesystem::path& path,
                                            const PictureWish& first, const PictureWish& second) {
  return Guarded<DecodedPair>(path, "cannot decode the photo ", [&](PhotoFormat format) {
    auto decoded = DecodeForTwo(path, format, first, second);
    if (decoded) {
      decoded.Value().first.image = decoded.Value().first.image.copy_memory();
      decoded.Value().second = decoded.Value().second.copy_memory();
    }
    return decoded;
  });
}

base::Result<PixelSize> ReadUprightSize(const std::filesystem::path& path) {
  return Guarded<PixelSize>(path, "cannot read the photo ",
                            [&](PhotoFormat format) { return ReadSize(path, format); });
}

int PhotoDecodes() { return decodes.load(); }

}  // namespace lumiframe::imaging
