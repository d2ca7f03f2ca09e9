// Photos for the benchmarks: 12-megapixel JPEGs with broad waves under fine grain, made with
// libvips in a child process.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <vips/vips8>

#include "imaging/vips_runtime.h"

namespace lumiframe::bench {

inline constexpr int kPhotoWidth = 4000;
inline constexpr int kPhotoHeight = 3000;
inline constexpr int kPhotoQuality = 92;

// Fine grain for every photo, made once: gaussnoise is the slow part of making a photo, and each
// photo takes it from its own offset.
inline std::vector<vips::VImage> MakeGrain() {
  std::vector<vips::VImage> grain;
  for (int band = 0; band < 3; ++band)
    grain.push_back(
        vips::VImage::gaussnoise(
            kPhotoWidth, kPhotoHeight,
            vips::VImage::option()->set("mean", 0.0)->set("sigma", 16.0)->set("seed", band + 1))
            .cast(VIPS_FORMAT_CHAR)
            .copy_memory());
  return grain;
}

// One band of photo `index`: broad waves, different in every photo and band, under the grain, so
// JPEG has both edges and noise to encode.
inline vips::VImage PhotoBand(const vips::VImage& grain, int index, int band) {
  const int seed = 3 * index + band;
  const vips::VImage waves = vips::VImage::sines(
      kPhotoWidth, kPhotoHeight,
      vips::VImage::option()->set("hfreq", 1.5 + seed % 7)->set("vfreq", 0.5 + seed % 5));
  const vips::VImage shifted =
      grain.wrap(vips::VImage::option()->set("x", 97 * index)->set("y", 61 * index));
  return waves * 70 + shifted + 128;
}

// dir/photo0.jpg, dir/photo1.jpg, ...
inline std::vector<std::filesystem::path> PhotoPaths(const std::filesystem::path& dir, int count) {
  std::vector<std::filesystem::path> photos;
  for (int i = 0; i < count; ++i) photos.push_back(dir / ("photo" + std::to_string(i) + ".jpg"));
  return photos;
}

inline bool WritePhotos(const std::vector<std::filesystem::path>& photos) {
  if (!imaging::StartVips()) return false;
  try {
    const std::vector<vips::VImage> grain = MakeGrain();
    for (int i = 0; i < static_cast<int>(photos.size()); ++i) {
      const vips::VImage photo =
          PhotoBand(grain[0], i, 0)
              .bandjoin({PhotoBand(grain[1], i, 1), PhotoBand(grain[2], i, 2)});
      photo.cast(VIPS_FORMAT_UCHAR)
          .jpegsave(photos[i].c_str(), vips::VImage::option()->set("Q", kPhotoQuality));
    }
    return true;
  } catch (const vips::VError& error) {
    std::fprintf(stderr, "cannot make the photos: %s\n", error.what());
    return false;
  }
}

// Makes the photos in a child process: a program started later begins with its parent's peak
// memory as its own, so libvips' buffers must never be in the benchmark's process.
inline bool MakePhotos(const std::vector<std::filesystem::path>& photos) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(WritePhotos(photos) ? 0 : 1);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lumiframe::bench
