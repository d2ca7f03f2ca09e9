// Benchmark: publishing 60 photos of 12 megapixels with lumiframe-cli against vipsthumbnail making
// the same 640x480 reductions one after another, `new` against 256-pixel thumbnails of the same
// files, and the peak memory of the publish.
// Usage: bench_publish [LUMIFRAME_CLI]; without it $LUMIFRAME_CLI, else lumiframe-cli beside this
// program.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <vips/vips8>

#include "base/temporary_directory.h"
#include "bench_measure.h"
#include "imaging/vips_runtime.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::bench::BestSeconds;
using lumiframe::bench::ChildRun;
using lumiframe::bench::RunChild;
using Arguments = std::vector<std::string>;

constexpr int kPhotos = 60;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kPhotoQuality = 92;
// The quality lumiframe gives its prepared pictures, so vipsthumbnail encodes as much.
constexpr int kPreparedQuality = 90;
// A publish of 60 photos takes seconds; three runs keep the whole bench to a few minutes.
constexpr int kRuns = 3;
constexpr double kTargetRatio = 1.0;
constexpr double kTargetPeakMb = 300;

// Fine grain for every photo, made once: gaussnoise is the slow part of making a photo, and each
// photo takes it from its own offset.
std::vector<vips::VImage> MakeGrain() {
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
vips::VImage PhotoBand(const vips::VImage& grain, int index, int band) {
  const int seed = 3 * index + band;
  const vips::VImage waves = vips::VImage::sines(
      kPhotoWidth, kPhotoHeight,
      vips::VImage::option()->set("hfreq", 1.5 + seed % 7)->set("vfreq", 0.5 + seed % 5));
  const vips::VImage shifted =
      grain.wrap(vips::VImage::option()->set("x", 97 * index)->set("y", 61 * index));
  return waves * 70 + shifted + 128;
}

std::vector<fs::path> PhotoPaths(const fs::path& dir) {
  std::vector<fs::path> photos;
  for (int i = 0; i < kPhotos; ++i) photos.push_back(dir / ("photo" + std::to_string(i) + ".jpg"));
  return photos;
}

bool WritePhotos(const std::vector<fs::path>& photos) {
  if (!lumiframe::imaging::StartVips()) return false;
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
// memory as its own, so libvips' buffers must never be in this process.
bool MakePhotos(const std::vector<fs::path>& photos) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(WritePhotos(photos) ? 0 : 1);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " (1 min), " + five + " (5 min)";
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
  const std::vector<fs::path> photos = PhotoPaths(dir);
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
