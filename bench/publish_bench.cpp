// Benchmark: publishing 60 photos of 12 megapixels with lumiframe-cli against vipsthumbnail making
// the same 640x480 reductions one after another, `new` against 256-pixel thumbnails of the same
// files, and the peak memory of the publish.
// Usage: bench_publish [LUMIFRAME_CLI]; without it $LUMIFRAME_CLI, else lumiframe-cli beside this
// program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/temporary_directory.h"
#include "bench_measure.h"
#include "bench_photos.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::bench::BestSeconds;
using lumiframe::bench::ChildRun;
using lumiframe::bench::kPhotoHeight;
using lumiframe::bench::kPhotoQuality;
using lumiframe::bench::kPhotoWidth;
using lumiframe::bench::LoadAverage;
using lumiframe::bench::MakePhotos;
using lumiframe::bench::RunChild;
using Arguments = std::vector<std::string>;

constexpr int kPhotos = 60;
// The quality lumiframe gives its prepared pictures, so vipsthumbnail encodes as much.
constexpr int kPreparedQuality = 90;
// A publish of 60 photos takes seconds; three runs keep the whole bench to a few minutes.
constexpr int kRuns = 3;
constexpr double kTargetRatio = 1.0;
constexpr double kTargetPeakMb = 300;

fs::path FindCli(int argc, char** argv) {
  if (argc > 1) return argv[1];
  if (const char* named = std::getenv("LUMIFRAME_CLI")) return named;
  return fs::read_symlink("/proc/self/exe").parent_path() / "lumiframe-cli";
}

// The fastest of kRuns runs, the least processor time and the highest peak memory of any; ok only
// when every run was.
ChildRun Measure(const Arguments& argv) {
  ChildRun all{true, 0, 1e9, 0};
  all.seconds = BestSeconds(
      [&] {
        const ChildRun run = RunChild(argv);
        all.ok = all.ok && run.ok;
        all.cpuSeconds = std::min(all.cpuSeconds, run.cpuSeconds);
        all.peakRssKb = std::max(all.peakRssKb, run.peakRssKb);
      },
      kRuns);
  return all;
}

Arguments Join(Arguments head, const std::vector<fs::path>& files, const Arguments& tail = {}) {
  for (const auto& f : files) head.push_back(f.string());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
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

void PrintRatio(const char* label, const Figure& ours, const Figure& theirs) {
  if (!Measured(ours) || !Measured(theirs)) return;
  const double ratio = ours->seconds / theirs->seconds;
  std::printf("%-44s %7.2f     (target <= %.1f) %s\n", label, ratio, kTargetRatio,
              ratio <= kTargetRatio ? "met" : "MISSED");
}

void PrintPeak(const Figure& published) {
  if (!Measured(published)) return;
  const double peakMb = published->peakRssKb / 1024.0;
  std::printf("%-44s %7.1f MB  (target < %.0f MB) %s\n", "publish peak memory", peakMb,
              kTargetPeakMb, peakMb < kTargetPeakMb ? "met" : "MISSED");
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

}  // namespace

int main(int argc, char** argv) {
  const fs::path cli = FindCli(argc, argv);
  auto directory = lumiframe::base::TemporaryDirectory::Create("lumiframe-publish-bench-");
  if (!directory) return 1;
  const fs::path dir = directory.Value().Path();
  const fs::path project = dir / "p.lmf";
  const fs::path movie = dir / "out.swf";
  const bool haveCli = fs::exists(cli);
  if (!haveCli) std::printf("%s not found: only vipsthumbnail is measured\n", cli.c_str());

  const auto start = std::chrono::steady_clock::now();
  const std::vector<fs::path> photos = lumiframe::bench::PhotoPaths(dir, kPhotos);
  if (!MakePhotos(photos)) return 1;
  PrintPhotos(photos,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

  const std::string quality = "[Q=" + std::to_string(kPreparedQuality) + ",strip]";
  const Figure reduce = Measure(
      Join({"vipsthumbnail", "--size", "640x480", "-o", (dir / ("%s_640.jpg" + quality)).string()},
           photos));
  PrintRun("(a) vipsthumbnail --size 640x480 (Q 90)", reduce);
  Figure madeProject, published;
  if (haveCli)
    madeProject = Measure(Join({cli.string(), "new", "--quiet"}, photos, {"-o", project.string()}));
  PrintRun("(b) lumiframe-cli new", madeProject);
  const Figure thumbnails = Measure(
      Join({"vipsthumbnail", "--size", "256", "-o", (dir / "%s_256.jpg").string()}, photos));
  PrintRun("(c) vipsthumbnail --size 256", thumbnails);
  if (Measured(madeProject))
    published = Measure(
        {cli.string(), "publish", "--quiet", "--no-html", project.string(), movie.string()});
  PrintRun("(d) lumiframe-cli publish --no-html", published);
  if (Measured(published)) std::printf("movie: %.1f MB\n", fs::file_size(movie) / 1e6);

  PrintRatio("publish / vipsthumbnail 640x480", published, reduce);
  PrintRatio("new / vipsthumbnail 256", madeProject, thumbnails);
  PrintPeak(published);
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return 0;
}
