// Benchmark: publishing 60 photos of 12 megapixels with lumiframe-cli against vipsthumbnail making
// the same 640x480 reductions one after another, `new` against 256-pixel thumbnails of the same
// files, and the peak memory of the publish. Then the kept pictures: a new run of lumiframe-cli
// over the disk cache the publish filled against that publish over an empty one (target: a tenth of
// its time, and the very same movie); and the window's side, in this process: the pictures prepared
// the way the window prepares them in the background, then a publish, and the preview of 45 photos
// that the first click on Preview builds.
// Every run of lumiframe-cli has a disk cache of the benchmark's own (XDG_CACHE_HOME), emptied
// before each publish that is meant to prepare every picture.
// Usage: bench_publish [LUMIFRAME_CLI]; without it $LUMIFRAME_CLI, else lumiframe-cli beside this
// program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/temporary_directory.h"
#include "bench_album.h"
#include "bench_measure.h"
#include "bench_photos.h"
#include "publish/description/movie_description_export.h"
#include "publish/photos/picture_disk_cache.h"
#include "publish/photos/prepared_picture_cache.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::base::TemporaryDirectory;
using lumiframe::bench::ChildRun;
using lumiframe::bench::kPhotoHeight;
using lumiframe::bench::kPhotoQuality;
using lumiframe::bench::kPhotoWidth;
using lumiframe::bench::LoadAverage;
using lumiframe::bench::MakePhotos;
using lumiframe::bench::RunChild;
using lumiframe::doc::Album;
using lumiframe::publish::PreparedPictureCache;
using Arguments = std::vector<std::string>;

constexpr int kPhotos = 60;
// The album whose first preview should play within a second of the click.
constexpr int kPreviewPhotos = 45;
// The quality lumiframe gives its prepared pictures, so vipsthumbnail encodes as much.
constexpr int kPreparedQuality = 90;
// A publish of 60 photos takes seconds; three runs keep the whole bench to a few minutes.
constexpr int kRuns = 3;
constexpr double kTargetRatio = 1.0;
constexpr double kTargetWarmRatio = 0.1;
constexpr double kTargetPeakMb = 300;
constexpr double kTargetPreviewSeconds = 1.0;

fs::path FindCli(int argc, char** argv) {
  if (argc > 1) return argv[1];
  if (const char* named = std::getenv("LUMIFRAME_CLI")) return named;
  return fs::read_symlink("/proc/self/exe").parent_path() / "lumiframe-cli";
}

// The fastest of kRuns runs, the least processor time and the highest peak memory of any; ok only
// when every run was. `before` runs ahead of each run, outside its time.
ChildRun Measure(
    const Arguments& argv, const std::function<void()>& before = [] {}) {
  ChildRun all{true, 1e9, 1e9, 0};
  for (int i = 0; i < kRuns; ++i) {
    before();
    const ChildRun run = RunChild(argv);
    all.ok = all.ok && run.ok;
    all.seconds = std::min(all.seconds, run.seconds);
    all.cpuSeconds = std::min(all.cpuSeconds, run.cpuSeconds);
    all.peakRssKb = std::max(all.peakRssKb, run.peakRssKb);
  }
  return all;
}

Arguments Join(Arguments head, const std::vector<fs::path>& files, const Arguments& tail = {}) {
  for (const auto& f : files) head.push_back(f.string());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

Arguments PublishArguments(const fs::path& cli, const fs::path& project, const fs::path& movie) {
  return {cli.string(), "publish", "--quiet", "--no-html", project.string(), movie.string()};
}

// A run that never happened (no lumiframe-cli, or `new` failed before the publish) is empty.
using Figure = std::optional<ChildRun>;

void PrintRun(const char* label, const Figure& run) {
  if (!run) {
    std::printf("%-44s not run\n", label);
  } else if (!run->ok) {
    std::printf("%-44s FAILED\n", label);
  } else {
    std::printf("%-44s %7.2f s  (cpu %6.2f s)  peak %6.1f MB\n", label, run->seconds,
                run->cpuSeconds, run->peakRssKb / 1024.0);
  }
  std::fflush(stdout);
}

bool Measured(const Figure& run) { return run && run->ok; }

void PrintRatio(const char* label, double ratio, double target) {
  std::printf("%-44s %7.3f   (target <= %.1f) %s\n", label, ratio, target,
              ratio <= target ? "met" : "MISSED");
}

void PrintRatio(const char* label, const Figure& ours, const Figure& theirs,
                double target = kTargetRatio) {
  if (Measured(ours) && Measured(theirs))
    PrintRatio(label, ours->seconds / theirs->seconds, target);
}

void PrintPeak(const Figure& published) {
  if (!Measured(published)) return;
  const double peakMb = published->peakRssKb / 1024.0;
  std::printf("%-44s %7.1f MB  (target < %.0f MB) %s\n", "publish peak memory", peakMb,
              kTargetPeakMb, peakMb < kTargetPeakMb ? "met" : "MISSED");
}

void PrintSame(const char* label, const fs::path& a, const fs::path& b) {
  const bool same = lumiframe::bench::FileBytes(a) == lumiframe::bench::FileBytes(b);
  std::printf("%-44s %s\n", label, same ? "yes" : "NO");
}

void PrintPhotos(const std::vector<fs::path>& photos, double seconds) {
  std::uintmax_t bytes = 0;
  for (const auto& p : photos) bytes += fs::file_size(p);
  std::printf("photos: %zu of %d x %d, JPEG quality %d, %.1f MB in all, made in %.1f s\n",
              photos.size(), kPhotoWidth, kPhotoHeight, kPhotoQuality, bytes / 1e6, seconds);
  std::printf("load average before: %s; best of %d runs each\n", LoadAverage().c_str(), kRuns);
  std::printf("vipsthumbnail runs once over all the files (one process, no start-up per photo)\n");
  std::fflush(stdout);
}

// The window's cache of prepared pictures: one for the session over a disk cache in `kept`.
std::unique_ptr<PreparedPictureCache> WindowCache(const fs::path& kept) {
  return std::make_unique<PreparedPictureCache>(
      PreparedPictureCache::kDefaultByteLimit, fs::path(),
      std::make_unique<lumiframe::publish::PictureDiskCache>(kept));
}

// What the window's background preparation does after an album is opened: every picture the whole
// movie asks for prepared into the cache, each handed-out copy removed at once.
void PrepareInBackground(const Album& album, PreparedPictureCache& cache,
                         TemporaryDirectory& scratch) {
  for (const auto& request : lumiframe::publish::WholeMoviePictureRequests(album)) {
    const fs::path output = scratch.UniqueName("picture", ".jpg");
    (void)cache.Prepare(request, output);
    std::error_code ignored;
    fs::remove(output, ignored);
  }
}

using Seconds = std::optional<double>;

// The least of kRuns times; nothing when any run failed.
Seconds Best(const std::function<Seconds(int run)>& timed) {
  Seconds best;
  for (int i = 0; i < kRuns; ++i) {
    const Seconds seconds = timed(i);
    if (!seconds) return std::nullopt;
    best = std::min(best.value_or(*seconds), *seconds);
  }
  return best;
}

void PrintSeconds(const char* label, const Seconds& seconds) {
  if (seconds) {
    std::printf("%-44s %7.2f s\n", label, *seconds);
  } else {
    std::printf("%-44s FAILED\n", label);
  }
  std::fflush(stdout);
}

// The window's side, timed in this process, after every child program: libvips' memory here would
// count in the peak of any program started later. Cold is a publish over empty caches.
void MeasureWindow(const fs::path& project, const fs::path& dir) {
  Album album, previewed;
  auto scratch = TemporaryDirectory::Create("lumiframe-publish-bench-run-");
  if (!lumiframe::bench::ReadAlbum(project, album) ||
      !lumiframe::bench::ReadAlbum(project, previewed) || !scratch) {
    std::printf("cannot read the album: the window's figures are not measured\n");
    return;
  }
  while (previewed.SlideCount() > kPreviewPhotos) previewed.TakeSlide(previewed.SlideCount() - 1);
  TemporaryDirectory& temporary = scratch.Value();

  const Seconds cold = Best([&](int run) {
    const auto cache = WindowCache(dir / ("window-cold-" + std::to_string(run)));
    return lumiframe::bench::TimedPublish(album, dir / "window-cold.swf", temporary, cache.get());
  });
  PrintSeconds("(f) publish in the window, empty caches", cold);

  const auto cache = WindowCache(dir / "window-kept");
  const auto start = std::chrono::steady_clock::now();
  PrepareInBackground(album, *cache, temporary);
  PrintSeconds("    background preparation of the pictures", lumiframe::bench::SecondsSince(start));
  const Seconds prepared = Best([&](int) {
    return lumiframe::bench::TimedPublish(album, dir / "window-prepared.swf", temporary,
                                          cache.get());
  });
  PrintSeconds("(g) publish after background preparation", prepared);
  if (cold && prepared) std::printf("%-44s %7.3f\n", "(g) / (f)", *prepared / *cold);
  if (prepared)
    PrintSame("(g) movie byte-identical to (f)", dir / "window-prepared.swf",
              dir / "window-cold.swf");

  PrepareInBackground(previewed, *cache, temporary);
  const Seconds preview =
      Best([&](int) { return lumiframe::bench::TimedPreview(previewed, temporary, *cache); });
  PrintSeconds("(h) first preview of 45 photos, prepared", preview);
  if (preview) {
    std::printf(
        "%-44s %s (target: playing <= %.0f s after the click; the player's start is "
        "not in (h))\n",
        "(h) first-preview target", *preview <= kTargetPreviewSeconds ? "met" : "MISSED",
        kTargetPreviewSeconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path cli = FindCli(argc, argv);
  auto directory = TemporaryDirectory::Create("lumiframe-publish-bench-");
  if (!directory) return 1;
  const fs::path dir = directory.Value().Path();
  const fs::path project = dir / "p.lmf";
  const fs::path coldMovie = dir / "cold.swf", warmMovie = dir / "warm.swf";
  const bool haveCli = fs::exists(cli);
  if (!haveCli) std::printf("%s not found: only vipsthumbnail is measured\n", cli.c_str());
  // Every run of lumiframe-cli keeps its pictures here, never in the user's cache.
  const fs::path cacheHome = dir / "cache";
  setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
  const auto emptyCache = [&] { fs::remove_all(cacheHome); };

  const auto start = std::chrono::steady_clock::now();
  const std::vector<fs::path> photos = lumiframe::bench::PhotoPaths(dir, kPhotos);
  if (!MakePhotos(photos)) return 1;
  PrintPhotos(photos, lumiframe::bench::SecondsSince(start));

  const std::string quality = "[Q=" + std::to_string(kPreparedQuality) + ",strip]";
  const Figure reduce = Measure(
      Join({"vipsthumbnail", "--size", "640x480", "-o", (dir / ("%s_640.jpg" + quality)).string()},
           photos));
  PrintRun("(a) vipsthumbnail --size 640x480 (Q 90)", reduce);
  Figure madeProject, published, republished;
  if (haveCli)
    madeProject = Measure(Join({cli.string(), "new", "--quiet"}, photos, {"-o", project.string()}));
  PrintRun("(b) lumiframe-cli new", madeProject);
  const Figure thumbnails = Measure(
      Join({"vipsthumbnail", "--size", "256", "-o", (dir / "%s_256.jpg").string()}, photos));
  PrintRun("(c) vipsthumbnail --size 256", thumbnails);
  if (Measured(madeProject)) {
    published = Measure(PublishArguments(cli, project, coldMovie), emptyCache);
    republished = Measure(PublishArguments(cli, project, warmMovie));
  }
  PrintRun("(d) lumiframe-cli publish, empty disk cache", published);
  PrintRun("(e) a new lumiframe-cli over (d)'s cache", republished);
  if (Measured(published)) std::printf("movie: %.1f MB\n", fs::file_size(coldMovie) / 1e6);

  PrintRatio("publish / vipsthumbnail 640x480", published, reduce);
  PrintRatio("new / vipsthumbnail 256", madeProject, thumbnails);
  PrintRatio("(e) / (d)", republished, published, kTargetWarmRatio);
  if (Measured(published) && Measured(republished))
    PrintSame("(e) movie byte-identical to (d)", warmMovie, coldMovie);
  PrintPeak(published);
  if (Measured(madeProject)) MeasureWindow(project, dir);
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return 0;
}
