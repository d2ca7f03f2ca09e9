// Benchmark: exporting albums as video at 1280 x 960. The demo album to MP4 and WebM, and 60
// photos of 12 megapixels with pan and zoom, transitions, captions and music to MP4, each against
// the video's own length (target for the default quality: at least 4 times faster than real
// time); the demo album again in the fast (MP4 only) and the best quality; and the peak memory of
// the same album with 10 and with 60 photos, which should be close, since only a few frames are
// in flight between the painters and the encoder. Every export runs in a child process of its own,
// so no peak or library state carries over from one to the next.
//
// The 60 photos are also exported in every quality and set against ffmpeg's own slide show of
// them, per second of video: the concat demuxer hands zoompan one photo after another, and each
// becomes a slow zoom into its centre of the same length as its slide and transition together, at
// the same frame size and rate, encoded by x264 at ffmpeg's defaults (preset medium, crf 23; ours
// are ultrafast, veryfast and slow at crf 20, 20 and 18). Its video has no transitions, captions
// or music, so it does less than ours. Target: ours at most half its time per video second.
//
// Usage: bench_video_export (needs ffmpeg and ffprobe, and what scripts/make_demo.sh needs).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/temporary_directory.h"
#include "bench_album.h"
#include "bench_measure.h"
#include "bench_photos.h"
#include "doc/album.h"
#include "publish/photos/slide_picture.h"
#include "publish/video/export_video.h"
#include "video/codec_logs.h"
#include "vocabulary/transition_catalogue.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::bench::ChildRun;
using lumiframe::bench::LoadAverage;
using lumiframe::doc::Album;
using lumiframe::doc::PanZoomKey;
using lumiframe::publish::VideoQuality;

constexpr int kPhotos = 60;
constexpr int kFewPhotos = 10;
constexpr double kTargetSpeed = 4.0;
constexpr double kTargetAgainstFfmpeg = 0.5;
// The slides last 3, 4 and 5 seconds in turn, each followed by a transition of a second.
constexpr int kShortestSlideSeconds = 3;
constexpr int kSlideLengths = 3;
constexpr int kTransitionSeconds = 1;
constexpr lumiframe::publish::VideoSize kVideoSize{1280, 960};
// The music of the generated album: a minute of a soft tone, looped by the movie.
constexpr char kMusicCommand[] =
    "ffmpeg -v error -y -f lavfi -i sine=frequency=330:duration=60 -ac 1 -ar 22050 -b:a 48k ";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The demo album as the README's run command draws it; the project file's path, or empty.
fs::path MakeDemo(const fs::path& dir) {
  const fs::path script = fs::path(LUMIFRAME_REPO_DIR) / "scripts" / "make_demo.sh";
  if (!Run("bash " + Quoted(script) + " " + Quoted(dir) + " > /dev/null")) return {};
  return dir / "demo.lmf";
}

// The motions the slides take in turn, in a 640 x 480 frame the 4:3 photos fill at 100 percent:
// a zoom in on the centre, a pan across, a zoom out and a still picture.
struct Motion {
  PanZoomKey start;
  PanZoomKey end;
};
constexpr PanZoomKey Key(int x, int y, int scale) {
  return {.xPos = x, .yPos = y, .xScale = scale, .yScale = scale};
}
constexpr std::array<Motion, 4> kMotions{{
    {Key(0, 0, 100), Key(-64, -48, 120)},
    {Key(0, -48, 120), Key(-128, -48, 120)},
    {Key(-96, -72, 130), Key(0, 0, 100)},
    {Key(0, 0, 100), Key(0, 0, 100)},
}};

// A slide show of the photos: the durations above, a transition on each (all of the catalogue in
// turn), the motions above, a caption on every fifth slide and music.
bool MakeAlbum(const std::vector<fs::path>& photos, const fs::path& music, Album& album) {
  const auto transitions = lumiframe::vocabulary::TransitionRows();
  for (std::size_t i = 0; i < photos.size(); ++i) {
    auto slide = std::make_unique<lumiframe::doc::Slide>();
    slide->path = photos[i].string();
    if (!lumiframe::publish::LoadSlidePhotoSize(*slide)) return false;
    slide->duration = kShortestSlideSeconds + static_cast<int>(i % kSlideLengths);
    slide->transitionDuration = kTransitionSeconds;
    slide->transitionId = transitions[1 + i % (transitions.size() - 1)].id;
    slide->start = kMotions[i % kMotions.size()].start;
    slide->end = kMotions[i % kMotions.size()].end;
    if (i % 5 == 0) {
      lumiframe::doc::Caption caption;
      caption.text = "Photo " + std::to_string(i + 1);
      caption.fontName = "DejaVu Sans";
      caption.colour = lumiframe::vocabulary::kWhite;
      caption.size = 28;
      caption.xPos = caption.yPos = 24;
      caption.shadow = true;
      slide->captions.push_back(caption);
    }
    album.AppendSlide(std::move(slide));
  }
  album.MutableSettings().music = {.enabled = true, .path = music.string()};
  return true;
}

// One export in a child process, with the child's wall time, processor time and peak memory.
ChildRun Export(const Album& album, const fs::path& video, VideoQuality quality) {
  return lumiframe::bench::RunForked([&] {
    auto temporary = lumiframe::base::TemporaryDirectory::Create("lumiframe-video-bench-run-");
    if (!temporary) return false;
    lumiframe::publish::VideoOptions options;
    options.size = kVideoSize;
    options.quality = quality;
    lumiframe::base::NullProgress progress;
    return lumiframe::bench::Succeeded(
        lumiframe::publish::ExportVideo(album, video, progress, temporary.Value(), options),
        "export");
  });
}

// The video's length as ffprobe reads it from the container; 0 when it cannot.
double VideoSeconds(const fs::path& video) {
  const std::string command =
      "ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quoted(video);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0;
  double seconds = 0;
  if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = 0;
  pclose(pipe);
  return seconds;
}

struct Case {
  const char* label;
  const Album& album;
  fs::path video;
  VideoQuality quality = VideoQuality::kGood;
};

struct Row {
  const char* label;
  int slides;
  ChildRun run;
  double videoSeconds;
};

Row Measure(const Case& c) {
  Row row{c.label, c.album.SlideCount(), Export(c.album, c.video, c.quality), 0};
  if (row.run.ok) row.videoSeconds = VideoSeconds(c.video);
  return row;
}

void PrintHeader() {
  std::printf("%-26s %6s %9s %9s %9s %10s %9s %8s\n", "export at 1280 x 960", "slides", "video s",
              "wall s", "cpu s", "x realtime", "peak MB", "file MB");
}

void PrintRow(const Row& row, const fs::path& video) {
  if (!row.run.ok) {
    std::printf("%-26s %6d FAILED\n", row.label, row.slides);
  } else {
    std::printf("%-26s %6d %9.1f %9.2f %9.2f %10.2f %9.1f %8.1f\n", row.label, row.slides,
                row.videoSeconds, row.run.seconds, row.run.cpuSeconds,
                row.videoSeconds / row.run.seconds, row.run.peakRssKb / 1024.0,
                fs::file_size(video) / 1e6);
  }
  std::fflush(stdout);
}

// ffmpeg's own slide show of the photos (see the top of this file), made in a child process.
Row MeasureZoompan(const std::vector<fs::path>& photos, int frameRate, const fs::path& dir) {
  const fs::path list = dir / "zoompan.txt", video = dir / "zoompan.mp4";
  std::ofstream concat(list);
  for (const fs::path& photo : photos) concat << "file " << Quoted(photo) << "\n";
  concat.close();
  const std::string rate = std::to_string(frameRate);
  const std::string frames = rate + "*(" +
                             std::to_string(kShortestSlideSeconds + kTransitionSeconds) +
                             "+mod(in," + std::to_string(kSlideLengths) + "))";
  const std::string size =
      std::to_string(kVideoSize.width) + "x" + std::to_string(kVideoSize.height);
  const std::string filter =
      "zoompan=z='min(zoom+0.004,1.3)':x='iw/2-iw/zoom/2':y='ih/2-ih/zoom/2':d='" + frames +
      "':s=" + size + ":fps=" + rate + ",format=yuv420p";
  Row row{
      "ffmpeg zoompan slide show", static_cast<int>(photos.size()),
      lumiframe::bench::RunChild({"ffmpeg", "-v", "error", "-y", "-f", "concat", "-safe", "0", "-i",
                                  list.string(), "-vf", filter, "-c:v", "libx264", video.string()}),
      0};
  if (row.run.ok) row.videoSeconds = VideoSeconds(video);
  PrintRow(row, video);
  return row;
}

// Ours against ffmpeg's per second of video, in wall time (the target's) and in processor time,
// which other programs on a busy machine cannot stretch.
void PrintAgainstFfmpeg(const Row& ours, const Row& zoompan) {
  if (ours.videoSeconds <= 0 || zoompan.videoSeconds <= 0) return;
  const double length = zoompan.videoSeconds / ours.videoSeconds;
  const double ratio = length * ours.run.seconds / zoompan.run.seconds;
  const double cpuRatio = length * ours.run.cpuSeconds / zoompan.run.cpuSeconds;
  std::printf("%-26s %.2f of ffmpeg's time per video second, cpu %.2f (target <= %.1f) %s\n",
              ours.label, ratio, cpuRatio, kTargetAgainstFfmpeg,
              ratio <= kTargetAgainstFfmpeg ? "met" : "MISSED");
}

bool MeetsSpeed(const Row& row) {
  return row.run.ok && row.videoSeconds / row.run.seconds >= kTargetSpeed;
}

}  // namespace

int main() {
  // As lumiframe-cli does: the encoders' notes would bury the table.
  lumiframe::video::QuietCodecLogs();
  auto directory = lumiframe::base::TemporaryDirectory::Create("lumiframe-video-bench-");
  if (!directory) return 1;
  const fs::path dir = directory.Value().Path();

  Album demo;
  const fs::path demoProject = MakeDemo(dir / "demo");
  if (demoProject.empty() || !lumiframe::bench::ReadAlbum(demoProject, demo)) {
    std::fprintf(stderr, "cannot make or read the demo album\n");
    return 1;
  }
  const std::vector<fs::path> photos = lumiframe::bench::PhotoPaths(dir, kPhotos);
  const fs::path music = dir / "music.mp3";
  if (!lumiframe::bench::MakePhotos(photos) || !Run(kMusicCommand + Quoted(music))) return 1;
  Album many, few;
  if (!MakeAlbum(photos, music, many) ||
      !MakeAlbum({photos.begin(), photos.begin() + kFewPhotos}, music, few)) {
    return 1;
  }
  std::printf("photos: %d of %d x %d; load average before: %s; one run each\n", kPhotos,
              lumiframe::bench::kPhotoWidth, lumiframe::bench::kPhotoHeight, LoadAverage().c_str());
  PrintHeader();

  const std::vector<Case> cases{
      {"demo album, MP4", demo, dir / "demo.mp4"},
      {"demo album, WebM", demo, dir / "demo.webm"},
      {"60 photos, MP4", many, dir / "many.mp4"},
      {"10 photos, MP4", few, dir / "few.mp4"},
      {"demo album, MP4, fast", demo, dir / "demo-fast.mp4", VideoQuality::kFast},
      {"demo album, MP4, best", demo, dir / "demo-best.mp4", VideoQuality::kBest},
      {"demo album, WebM, best", demo, dir / "demo-best.webm", VideoQuality::kBest},
      {"60 photos, MP4, fast", many, dir / "many-fast.mp4", VideoQuality::kFast},
      {"60 photos, MP4, best", many, dir / "many-best.mp4", VideoQuality::kBest},
  };
  std::vector<Row> rows;
  bool met = true;
  for (const Case& c : cases) {
    rows.push_back(Measure(c));
    PrintRow(rows.back(), c.video);
    if (c.quality == VideoQuality::kGood) met = met && MeetsSpeed(rows.back());
  }
  const Row zoompan = MeasureZoompan(photos, many.Settings().frameRate, dir);

  std::printf("%-26s %s (target >= %.0f x real time)\n", "speed", met ? "met" : "MISSED",
              kTargetSpeed);
  const Row& sixty = rows[2];
  const Row& ten = rows[3];
  if (sixty.run.ok && ten.run.ok) {
    std::printf("%-26s %.1f MB / %.1f MB = %.2f\n", "peak, 60 / 10 photos",
                sixty.run.peakRssKb / 1024.0, ten.run.peakRssKb / 1024.0,
                static_cast<double>(sixty.run.peakRssKb) / ten.run.peakRssKb);
  }
  // A WebM's Fast is its Good: VP9 is already at its fastest.
  const Row& good = rows[0];
  const Row& fast = rows[4];
  if (good.run.ok && fast.run.ok) {
    std::printf("%-26s %.2f\n", "demo MP4, fast / good", fast.run.seconds / good.run.seconds);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (&cases[i].album == &many) PrintAgainstFfmpeg(rows[i], zoompan);
  }
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return 0;
}
