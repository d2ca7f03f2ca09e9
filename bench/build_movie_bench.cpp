// Benchmark: building a movie of 200 slides of 5 seconds at 25 frames per second from prepared
// JPEG pictures of about 150 KB, against copying the same picture bytes with cat, and the peak
// memory of the build.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/progress.h"
#include "bench_measure.h"
#include "builder/build_movie.h"
#include "media_fixtures.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::bench::BestSeconds;
using lumiframe::bench::Cat;
using lumiframe::bench::PeakRssKb;

constexpr int kSlides = 200;
constexpr int kSeconds = 5;
constexpr int kFrameRate = 25;
// 153600 bytes a picture, so the 200 pictures come to about 30.7 MB, printed in units of 1e6
// bytes.
constexpr std::size_t kJpegSize = 150 * 1024;
// Encodes the plain picture once just to learn its size, then asks for each slide's picture with
// the difference up to kJpegSize. The subtraction is unsigned, so the plain picture must stay
// smaller than kJpegSize. Each slide gets a file of its own, so the build and cat both read 200
// separate files.
std::vector<fs::path> WritePictures(const fs::path& dir) {
  const std::size_t bare = lumiframe::test::MakeGreyJpeg(640, 480).size();
  std::vector<fs::path> paths;
  for (int i = 0; i < kSlides; ++i) {
    paths.push_back(dir / ("slide" + std::to_string(i) + ".jpg"));
    lumiframe::test::WriteFile(paths.back(),
                               lumiframe::test::MakeGreyJpeg(640, 480, kJpegSize - bare));
  }
  return paths;
}

// Every slide pans and zooms, so every frame changes position, scale and opacity.
fs::path WriteDescription(const fs::path& dir, const std::vector<fs::path>& pictures) {
  const fs::path path = dir / "movie.xml";
  // The stream is flushed and closed when the function returns, so the description is complete on
  // disk before Build opens it.
  std::ofstream out(path);
  out << "<Movie FrameRate=\"" << kFrameRate << "\" BGColor=\"#000000\">\n"
      << "  <Slides Width=\"640\" Height=\"480\">\n";
  for (const auto& picture : pictures) {
    out << "    <Slide>\n      <Image FileName=\"" << picture.string() << "\"/>\n"
        << "      <PanZooms>\n"
        << "        <PanZoom Time=\"0\" XScale=\"100\" YScale=\"100\" XPos=\"0\" YPos=\"0\" "
           "Alpha=\"100\"/>\n"
        << "        <PanZoom Time=\"" << kSeconds * 100
        << "\" XScale=\"130\" YScale=\"130\" XPos=\"-96\" YPos=\"-72\" Alpha=\"80\"/>\n"
        << "      </PanZooms>\n    </Slide>\n";
  }
  out << "  </Slides>\n</Movie>\n";
  return path;
}

// One complete build from the description to the saved movie. A failure ends the whole benchmark,
// so a build that stopped early can't pass for a fast one.
void Build(const fs::path& description, const fs::path& out) {
  lumiframe::builder::BuildOptions options;
  options.message = [](std::string_view m) {
    // A string_view need not end in a null character, so its length is passed to printf as the
    // precision, which has to be an int.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
  };
  lumiframe::base::NullProgress progress;
  // Two conditions must hold: the movie was built, and it was also saved.
  const auto outcome = lumiframe::builder::BuildMovie(description, out, progress, options);
  if (outcome.result != lumiframe::builder::BuildResult::kBuilt || !outcome.saved) std::exit(1);
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "lumiframe_build_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  // mkdtemp writes the real name over the X's in pattern, so the path can be taken only after that
  // call.
  const fs::path dir = pattern;
  const auto pictures = WritePictures(dir);
  const fs::path description = WriteDescription(dir, pictures);
  std::uintmax_t total = 0;
  for (const auto& p : pictures) total += fs::file_size(p);
  Cat(pictures, dir / "warm.bin");  // both runs read from the page cache

  const long before = PeakRssKb();
  const double build = BestSeconds([&] { Build(description, dir / "movie.swf"); });
  // Peak memory is a high-water mark that never falls, so it is read right after the builds. The
  // first reading already includes making the pictures; only a rise above it comes from building.
  // The cat runs are child processes and don't count in either figure.
  const long afterBuild = PeakRssKb();
  const double copy = BestSeconds([&] { Cat(pictures, dir / "cat.bin"); });

  // 200 slides x 5 s x 25 fps = 25000 frames. The movie's size is that of the last build, since
  // each run writes to the same path, and it must be read before the directory is removed.
  std::printf("slides: %d of %d s at %d fps (%d frames); pictures %.1f MB; movie %.1f MB\n",
              kSlides, kSeconds, kFrameRate, kSlides * kSeconds * kFrameRate, total / 1e6,
              fs::file_size(dir / "movie.swf") / 1e6);
  std::printf("build: %.4f s   copy (cat): %.4f s   build/copy ratio: %.2f (target <= 2)\n", build,
              copy, build / copy);
  std::printf("peak RSS: %.1f MB before building, %.1f MB after the builds (target < 100 MB)\n",
              before / 1024.0, afterBuild / 1024.0);
  fs::remove_all(dir);
  return 0;
}
