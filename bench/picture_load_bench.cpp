// Benchmark: time and peak memory of loading reduced pictures and preparing movie pictures from
// large photos, against a plain full decode of the same files.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vips/vips8>

#include "base/temporary_directory.h"
#include "base/temporary_files.h"
#include "imaging/load_picture.h"
#include "imaging/prepare_movie_picture.h"
#include "imaging/vips_runtime.h"

namespace {

using lumiframe::base::TemporaryDirectory;
using lumiframe::base::TemporaryFiles;
namespace imaging = lumiframe::imaging;

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

// Runs work in a child process and prints its time and peak resident memory, so one stage's
// memory never hides another's.
void Measure(const char* label, const std::function<bool()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-44s %7.3f s  peak %6ld MiB  %s\n", label, seconds, usage.ru_maxrss / 1024,
              WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "ok" : "FAILED");
}

// A noisy photo, so the encoders cannot make it trivially small.
void WriteNoise(const std::string& path) {
  vips::VImage noise =
      vips::VImage::gaussnoise(kWidth, kHeight,
                               vips::VImage::option()->set("mean", 128.0)->set("sigma", 40.0))
          .cast(VIPS_FORMAT_UCHAR);
  noise.bandjoin({noise, noise}).write_to_file(path.c_str());
}

}  // namespace

int main() {
  auto directory = TemporaryDirectory::Create("lumiframe-bench-");
  if (!directory) return 1;
  const std::string jpeg = (directory.Value().Path() / "large.jpg").string();
  const std::string png = (directory.Value().Path() / "large.png").string();
  Measure("write the fixtures", [&] {
    if (!imaging::StartVips()) return false;
    WriteNoise(jpeg);
    WriteNoise(png);
    return true;
  });
  std::printf("photos of %d x %d pixels (%d MiB as RGB)\n", kWidth, kHeight,
              kWidth * kHeight * 3 / (1024 * 1024));
  for (const std::string& photo : {jpeg, png}) {
    const std::string name = photo.substr(photo.rfind('/') + 1);
    Measure(("LoadPicture " + name).c_str(), [&] { return imaging::LoadPicture(photo).Ok(); });
    Measure(("PrepareMoviePicture " + name + " 100% of 640x480").c_str(), [&] {
      TemporaryFiles files(directory.Value());
      return imaging::PrepareMoviePicture(photo, 100, 640, 480, {}, files).Ok();
    });
    Measure(("full decode " + name + " (for comparison)").c_str(), [&] {
      if (!imaging::StartVips()) return false;
      vips::VImage image = vips::VImage::new_from_file(photo.c_str()).copy_memory();
      return image.width() == kWidth;
    });
  }
  return 0;
}
