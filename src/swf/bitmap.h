// Bitmap: a JPEG picture embedded from a file (DefineBitsJPEG2), read when the movie is saved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "swf/sinks.h"

namespace lumiframe::swf {

// Only the file's size and dimensions are known in memory; its bytes are streamed at save.
// Added to a timeline, a bitmap shows as a shape of its pixel size filled with it, with its
// top-left corner at the item's origin.
class Bitmap {
 public:
  Bitmap(std::filesystem::path path, std::uint64_t fileSize, int width, int height)
      : path_(std::move(path)), fileSize_(fileSize), width_(width), height_(height) {}

  const std::filesystem::path& Path() const { return path_; }
  std::uint64_t FileSize() const { return fileSize_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::filesystem::path path_;
  std::uint64_t fileSize_;
  int width_;
  int height_;
};

// Reads the JPEG file's size and dimensions. On failure (no such file, not a JPEG, a progressive
// JPEG) reports through sinks.error and returns null; adding null to a timeline does nothing.
std::shared_ptr<const Bitmap> LoadJpegBitmap(const std::filesystem::path& path, const Sinks& sinks);

}  // namespace lumiframe::swf
