// Benchmark: adding 500 photos of 12 megapixels the way Add Photos does (LoadPhotos with no
// progress display, then the editor's AddSlides) against vipsthumbnail making 256-pixel thumbnails
// of the same files in two processes at once, one a core.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ordered_work.h"
#include "base/progress.h"
#include "base/temporary_directory.h"
#include "bench_measure.h"
#include "bench_photos.h"
#include "editing/editor.h"
#include "publish/photos/load_photos.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::bench::ChildRun;
using lumiframe::bench::LoadAverage;
using Arguments = std::vector<std::string>;

constexpr int kPhotos = 500;
// Making a photo takes far longer than reading it: these are made and copied to fill the rest.
constexpr int kDistinctPhotos = 25;
constexpr int kProcesses = 2;
constexpr int kRuns = 3;
constexpr double kTargetRatio = 1.0;

bool MakePhotos(const std::vector<fs::path>& photos) {
  const std::vector<fs::path> distinct(photos.begin(), photos.begin() + kDistinctPhotos);
  if (!lumiframe::bench::MakePhotos(distinct)) return false;
  std::error_code error;
  for (std::size_t i = distinct.size(); i < photos.size() && !error; ++i) {
    fs::copy_file(distinct[i % distinct.size()], photos[i], error);
  }
  return !error;
}

// Add Photos on an empty album: every photo must become a slide.
bool AddPhotos(const std::vector<fs::path>& photos) {
  lumiframe::base::NullProgress progress;
  lumiframe::publish::LoadedPhotos loaded = lumiframe::publish::LoadPhotos(photos, progress);
  if (!loaded.skipped.empty()) return false;
  lumiframe::editing::Editor editor;
  const auto added = editor.Apply(lumiframe::editing::AddSlides{std::move(loaded.slides)});
  return added.Ok() && editor.GetAlbum().SlideCount() == static_cast<int>(photos.size());
}

// Every kProcesses-th photo to each process, so both get as much work.
std::vector<Arguments> ThumbnailCommands(const std::vector<fs::path>& photos, const fs::path& dir) {
  std::vector<Arguments> commands(
      kProcesses, {"vipsthumbnail", "--size", "256", "-o", (dir / "%s_256.jpg").string()});
  for (std::size_t i = 0; i < photos.size(); ++i) {
    commands[i % kProcesses].push_back(photos[i].string());
  }
  return commands;
}

// Keeps the fastest run, with its processor time and peak memory; failed once, failed for good.
void KeepFastest(ChildRun& best, const ChildRun& run) {
  if (!best.ok) return;
  if (!run.ok || run.seconds < best.seconds) best = run;
}

void PrintRun(const char* label, const ChildRun& run) {
  if (!run.ok) {
    std::printf("%-46s FAILED\n", label);
  } else {
    std::printf("%-46s %7.2f s  (cpu %6.2f s)  peak %6.1f MB\n", label, run.seconds, run.cpuSeconds,
                run.peakRssKb / 1024.0);
  }
  std::fflush(stdout);
}

}  // namespace

int main() {
  auto directory = lumiframe::base::TemporaryDirectory::Create("lumiframe-add-photos-bench-");
  if (!directory) return 1;
  const fs::path dir = directory.Value().Path();
  const std::vector<fs::path> photos = lumiframe::bench::PhotoPaths(dir, kPhotos);
  if (!MakePhotos(photos)) return 1;
  std::uintmax_t bytes = 0;
  for (const auto& p : photos) bytes += fs::file_size(p);
  std::printf("photos: %d of %d x %d (%d distinct), JPEG quality %d, %.1f MB in all\n", kPhotos,
              lumiframe::bench::kPhotoWidth, lumiframe::bench::kPhotoHeight, kDistinctPhotos,
              lumiframe::bench::kPhotoQuality, bytes / 1e6);
  std::printf("load average before: %s; %d cores; best of %d runs each, taking turns\n",
              LoadAverage().c_str(), lumiframe::base::OneWorkerPerCore(), kRuns);
  std::fflush(stdout);

  // The two take turns, so a machine that others load unevenly disturbs both alike.
  const std::vector<Arguments> commands = ThumbnailCommands(photos, dir);
  ChildRun ours{.ok = true, .seconds = 1e9};
  ChildRun theirs = ours;
  for (int i = 0; i < kRuns; ++i) {
    KeepFastest(ours, lumiframe::bench::RunForked([&] { return AddPhotos(photos); }));
    KeepFastest(theirs, lumiframe::bench::RunChildren(commands));
  }
  PrintRun("Add Photos (LoadPhotos + AddSlides)", ours);
  PrintRun("vipsthumbnail --size 256, 2 processes", theirs);
  if (ours.ok && theirs.ok) {
    const double ratio = ours.seconds / theirs.seconds;
    std::printf("%-46s %7.2f     (target <= %.1f) %s\n", "Add Photos / vipsthumbnail", ratio,
                kTargetRatio, ratio <= kTargetRatio ? "met" : "MISSED");
    std::printf("%-46s %7.2f\n", "processor time, Add Photos / vipsthumbnail",
                ours.cpuSeconds / theirs.cpuSeconds);
  }
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return ours.ok && theirs.ok ? 0 : 1;
}
