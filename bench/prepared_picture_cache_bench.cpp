// Benchmark: publishing 60 photos of 12 megapixels with a picture cache, then again after one
// caption changed; the second publish should take at most a fifth of the first, and its movie must
// be the one a publish without the cache writes. Then the same album in two new runs of the
// program over one disk cache: the first prepares and keeps every picture, the second only reads
// them back (figures only).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/temporary_directory.h"
#include "bench_album.h"
#include "bench_measure.h"
#include "bench_photos.h"
#include "doc/album.h"
#include "publish/photos/picture_disk_cache.h"
#include "publish/photos/prepared_picture_cache.h"
#include "vocabulary/transition_catalogue.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::base::TemporaryDirectory;
using lumiframe::bench::FileBytes;
using lumiframe::bench::SecondsSince;
using lumiframe::bench::TimedPublish;
using lumiframe::publish::PictureDiskCache;
using lumiframe::publish::PreparedPictureCache;

constexpr int kPhotos = 60;
constexpr double kTargetRatio = 0.2;

// A slide show as Add Photos makes one: a transition on each slide, a slow zoom, and a caption on
// the first slide.
lumiframe::doc::Album MakeAlbum(const std::vector<fs::path>& photos) {
  lumiframe::doc::Album album;
  const auto& transitions = lumiframe::vocabulary::TransitionRows();
  for (std::size_t i = 0; i < photos.size(); ++i) {
    auto slide = std::make_unique<lumiframe::doc::Slide>();
    slide->path = photos[i].string();
    slide->transitionId = transitions[1 + i % (transitions.size() - 1)].id;
    slide->end.xScale = slide->end.yScale = 120;
    album.AppendSlide(std::move(slide));
  }
  lumiframe::doc::Caption caption;
  caption.text = "Summer";
  caption.fontName = "DejaVu Sans";
  caption.colour = lumiframe::vocabulary::kWhite;
  caption.size = 24;
  caption.xPos = caption.yPos = 20;
  album.MutableSlide(0).captions.push_back(caption);
  return album;
}

// The time a publish took; nothing when it failed.
using Published = std::optional<double>;

void PrintPublish(const char* label, const Published& run, const fs::path& movie) {
  if (!run) {
    std::printf("%-44s FAILED\n", label);
  } else {
    std::printf("%-44s %7.2f s  (movie %.1f MB)\n", label, *run, fs::file_size(movie) / 1e6);
  }
  std::fflush(stdout);
}

}  // namespace

int main() {
  auto directory = TemporaryDirectory::Create("lumiframe-cache-bench-");
  auto temporary = TemporaryDirectory::Create("lumiframe-cache-bench-run-");
  if (!directory || !temporary) return 1;
  const fs::path dir = directory.Value().Path();

  const auto start = std::chrono::steady_clock::now();
  const std::vector<fs::path> photos = lumiframe::bench::PhotoPaths(dir, kPhotos);
  if (!lumiframe::bench::MakePhotos(photos)) return 1;
  std::printf("photos: %d of %d x %d made in %.1f s\n", kPhotos, lumiframe::bench::kPhotoWidth,
              lumiframe::bench::kPhotoHeight, SecondsSince(start));
  std::printf("load average before: %s; one run each\n", lumiframe::bench::LoadAverage().c_str());
  std::fflush(stdout);

  lumiframe::doc::Album album = MakeAlbum(photos);
  PreparedPictureCache cache;
  const fs::path first = dir / "first.swf", second = dir / "second.swf", plain = dir / "plain.swf";
  const Published cold = TimedPublish(album, first, temporary.Value(), &cache);
  PrintPublish("(a) publish, empty cache", cold, first);
  album.MutableSlide(0).captions[0].text = "Summer by the sea";
  const Published warm = TimedPublish(album, second, temporary.Value(), &cache);
  PrintPublish("(b) caption changed, publish with the cache", warm, second);
  const Published uncached = TimedPublish(album, plain, temporary.Value(), nullptr);
  PrintPublish("(c) the same album without a cache", uncached, plain);
  if (!cold || !warm || !uncached) return 1;

  const double ratio = *warm / *cold;
  std::printf("%-44s %7.3f   (target <= %.1f) %s\n", "(b) / (a)", ratio, kTargetRatio,
              ratio <= kTargetRatio ? "met" : "MISSED");
  const bool same = FileBytes(second) == FileBytes(plain);
  std::printf("%-44s %s\n", "(b) movie byte-identical to (c)", same ? "yes" : "NO");
  const auto counts = cache.Counts();
  std::printf("cache: %d prepared, %d reused, %d kept in %.1f MB\n", counts.prepared, counts.reused,
              counts.kept, counts.keptBytes / 1e6);

  // A run of the program: a session cache of its own over the disk cache in kept.
  const fs::path kept = dir / "kept";
  const auto newRun = [&](const char* label, const fs::path& movie) {
    PreparedPictureCache run(PreparedPictureCache::kDefaultByteLimit, {},
                             std::make_unique<PictureDiskCache>(kept));
    const Published published = TimedPublish(album, movie, temporary.Value(), &run);
    PrintPublish(label, published, movie);
    return published;
  };
  const fs::path coldRun = dir / "cold-run.swf", warmRun = dir / "warm-run.swf";
  const Published firstRun = newRun("(d) a new run, empty disk cache", coldRun);
  const Published secondRun = newRun("(e) the next run, over (d)'s disk cache", warmRun);
  if (!firstRun || !secondRun) return 1;
  std::printf("%-44s %7.3f\n", "(e) / (d)", *secondRun / *firstRun);
  const bool sameRun = FileBytes(warmRun) == FileBytes(plain);
  std::printf("%-44s %s\n", "(e) movie byte-identical to (c)", sameRun ? "yes" : "NO");
  std::printf("load average after: %s\n", lumiframe::bench::LoadAverage().c_str());
  return same && sameRun ? 0 : 1;
}
