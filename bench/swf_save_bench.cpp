// Benchmark: saving a movie of 300 JPEG bitmaps of about 150 KB, against copying the same bytes
// with cat, and the peak memory of the save (the bytes are streamed, so it must not grow with
// the bitmaps' total size).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "media_fixtures.h"
#include "swf/movie.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::bench::BestSeconds;
using lumiframe::bench::Cat;
using lumiframe::bench::PeakRssKb;
using lumiframe::swf::Movie;

constexpr int kBitmaps = 300;
constexpr int kSmallRun = 30;
constexpr std::size_t kJpegSize = 150 * 1024;
std::vector<fs::path> WriteJpegs(const fs::path& dir) {
  std::vector<fs::path> paths;
  for (int i = 0; i < kBitmaps; ++i) {
    const auto bare = lumiframe::test::MakeGreyJpeg(640, 480);
    paths.push_back(dir / ("photo" + std::to_string(i) + ".jpg"));
    lumiframe::test::WriteFile(paths.back(),
                               lumiframe::test::MakeGreyJpeg(640, 480, kJpegSize - bare.size()));
  }
  return paths;
}

// Like a slide show: each picture in its own frame, moved once, removed in the next frame.
void SaveMovie(const std::vector<fs::path>& jpegs, int count, const fs::path& out) {
  const lumiframe::swf::Sinks sinks{
      [](std::string_view m) { std::fprintf(stderr, "warning: %.*s\n", int(m.size()), m.data()); },
      [](std::string_view m) { std::fprintf(stderr, "error: %.*s\n", int(m.size()), m.data()); }};
  Movie movie;
  movie.SetDimension(640, 480);
  lumiframe::swf::DisplayItem previous;
  for (int i = 0; i < count; ++i) {
    movie.Remove(previous);
    previous = movie.Add(lumiframe::swf::LoadJpegBitmap(jpegs[static_cast<std::size_t>(i)], sinks));
    previous.SetDepth(1006);
    previous.MoveTo(1, 1);
    movie.NextFrame();
  }
  if (!movie.Save(out, sinks)) std::exit(1);
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "lumiframe_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path dir = pattern;
  const auto jpegs = WriteJpegs(dir);
  std::uintmax_t total = 0;
  for (const auto& p : jpegs) total += fs::file_size(p);
  Cat(jpegs, dir / "warm.bin");  // both runs read from the page cache

  const long before = PeakRssKb();
  SaveMovie(jpegs, kSmallRun, dir / "small.swf");
  const long afterSmall = PeakRssKb();
  const double save = BestSeconds([&] { SaveMovie(jpegs, kBitmaps, dir / "movie.swf"); });
  const long afterFull = PeakRssKb();
  const double copy = BestSeconds([&] { Cat(jpegs, dir / "cat.bin"); });

  std::printf("bitmaps: %d of %ju bytes, %.1f MB in all; movie %.1f MB\n", kBitmaps,
              fs::file_size(jpegs[0]), total / 1e6, fs::file_size(dir / "movie.swf") / 1e6);
  std::printf("save: %.4f s   cat: %.4f s   save/cat ratio: %.2f (target <= 1.5)\n", save, copy,
              save / copy);
  std::printf(
      "peak RSS: %ld KB before saving, %ld KB after a %d-bitmap save, %ld KB after the "
      "%d-bitmap saves\n",
      before, afterSmall, kSmallRun, afterFull, kBitmaps);
  fs::remove_all(dir);
  return 0;
}
