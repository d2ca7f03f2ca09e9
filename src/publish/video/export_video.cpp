// Exporting the album as a video.
#include "publish/video/export_video.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/temporary_files.h"
#include "base/warning_collector.h"
#include "builder/build_movie.h"
#include "publish/description/movie_description_export.h"
#include "publish/output_check.h"
#include "publish/publish_movie.h"
#include "publish/video/frame_pipeline.h"
#include "publish/video/video_pictures.h"
#include "render/display_snapshot.h"
#include "render/movie_player.h"
#include "render/movie_sounds.h"
#include "video/audio_format.h"
#include "video/sound_mixer.h"
#include "video/video_encoder.h"

namespace lumiframe::publish {
namespace {

namespace fs = std::filesystem;
using base::ErrorKind;
using base::MakeError;

// Both limits are even, so the clamp in EvenSide cannot turn an even side odd.
constexpr int kMinVideoSide = 2;
constexpr int kMaxVideoSide = 8192;
// Drawing and encoding take longer than preparing a picture; the bar gives them this many steps
// per slide.
constexpr int kRenderStepsPerSlide = 4;

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The one place that ties a name to a format. The last extension counts, so "a.mp4.webm" is WebM,
// and a file named just ".mp4" has no extension and gives nothing.
std::optional<video::Container> ContainerOf(const fs::path& path) {
  const std::string extension = Lowered(path.extension().string());
  if (extension == ".mp4") return video::Container::kMp4;
  if (extension == ".webm") return video::Container::kWebm;
  return std::nullopt;
}

// Runs before any work, and MakeVideo relies on it: past this check ContainerOf(outputPath) holds
// a value.
base::Status CheckExportable(const doc::Album& album, const fs::path& outputPath,
                             const VideoOptions& options) {
  if (auto makesMovie = CheckAlbumMakesMovie(album); !makesMovie) return makesMovie;
  if (!ContainerOf(outputPath)) {
    return MakeError(ErrorKind::kInvalidInput,
                     "the video's name must end in .mp4 or .webm, not \"" +
                         outputPath.filename().string() + "\"");
  }
  if (options.size) {
    const auto fits = [](int side) { return side >= kMinVideoSide && side <= kMaxVideoSide; };
    if (!fits(options.size->width) || !fits(options.size->height)) {
      return MakeError(ErrorKind::kInvalidInput,
                       "a video's width and height must be 2 to 8192 pixels, not " +
                           std::to_string(options.size->width) + " x " +
                           std::to_string(options.size->height));
    }
  }
  return CheckPublishOutputs(album, outputPath, false);
}

// Even, as the codecs' colour format halves both sides, and within the limits.
int EvenSide(double pixels) {
  // Rounds up twice, to a whole pixel and then to an even one: 549.2 gives 550, 550.5 gives 551
  // and then 552.
  const int rounded = static_cast<int>(std::ceil(pixels));
  return std::clamp(rounded + rounded % 2, kMinVideoSide, kMaxVideoSide);
}

VideoSize SizeFor(const swf::Movie& movie, const VideoOptions& options) {
  if (options.size) return {EvenSide(options.size->width), EvenSide(options.size->height)};
  return {EvenSide(movie.StageWidth()), EvenSide(movie.StageHeight())};
}

// How much larger than the movie's frame the video draws it.
double ScaleOf(const swf::Movie& movie, VideoSize size) {
  // Above 1, VideoPictures decodes the remembered photos again at the larger size; otherwise it
  // draws the movie's prepared pictures.
  return render::StagePlacement::Fit(movie.StageWidth(), movie.StageHeight(), size.width,
                                     size.height)
      .scale;
}

// The first sample of a frame, at the movie's 8.8 fixed-point frame rate.
std::int64_t SampleAt(int frame, swf::FrameRate rate) {
  // raw is 256 times the frames per second, so at 12 a second it is 3072, and frame 24 starts at
  // 24 * 256 / 3072 = 2 seconds, or 2 * kMixRate. Working from the frame number, not a running
  // sum, keeps the rounding from building up into drift. The product needs 64 bits, and a rate of
  // 0 counts as 1 to avoid dividing by zero.
  return std::int64_t{frame} * video::kMixRate * 256 / std::max<int>(rate.raw, 1);
}

constexpr int kNameAttempts = 100;

// The video under a fresh hidden name in the output's folder, renamed into place only when
// complete; anything else removes it.
class PartialVideo {
 public:
  static base::Result<PartialVideo> Create(const fs::path& output) {
    // Staying in the output's own folder keeps the later rename within one file system, where it
    // replaces the output in one step. A bare "party.mp4" has an empty parent path, hence ".".
    const fs::path folder = output.parent_path().empty() ? fs::path(".") : output.parent_path();
    const std::string stem =
        "." + output.filename().string() + ".partial-" + std::to_string(getpid()) + "-";
    // O_EXCL never takes over another file, and the new file gets the user's usual mode.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      fs::path path = folder / (stem + std::to_string(attempt));
      const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (descriptor >= 0) {
        close(descriptor);
        return PartialVideo(std::move(path), output);
      }
      if (errno != EEXIST) break;
    }
    return MakeError(ErrorKind::kIo, "cannot write the video \"" + output.string() + "\"");
  }
  PartialVideo(PartialVideo&& other) noexcept
      : path_(std::move(other.path_)), output_(std::move(other.output_)) {
    // A moved-from path may still hold its old text, and this object's destructor would then
    // delete the file the new owner counts on.
    other.path_.clear();
  }
  PartialVideo& operator=(PartialVideo&&) = delete;
  ~PartialVideo() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
  }

  const fs::path& Path() const { return path_; }
  // Replaces a file already at the output. Call it after the encoder has finished the file; if the
  // rename fails, path_ stays set and the destructor removes the partial video.
  base::Status Complete() {
    std::error_code error;
    fs::rename(path_, output_, error);
    if (error) {
      return MakeError(ErrorKind::kIo,
                       "cannot write the video \"" + output_.string() + "\": " + error.message());
    }
    path_.clear();
    return base::Done{};
  }

 private:
  PartialVideo(fs::path path, fs::path output)
      : path_(std::move(path)), output_(std::move(output)) {}

  fs::path path_;
  fs::path output_;
};

// Cues are taken in their given order, all at sample `at`. The mixer is told a sound by its path,
// so a stop names the same path as the start before it.
base::Status Play(const std::vector<render::SoundCue>& cues, std::int64_t at,
                  video::SoundMixer& mixer) {
  for (const render::SoundCue& cue : cues) {
    if (cue.stop) {
      mixer.Stop(cue.sound->Path(), at);
    } else if (auto started = mixer.Start(cue.sound->Path(), at, cue.settings.loopCount,
                                          cue.settings.noMultiple);
               !started) {
      return started;
    }
  }
  return base::Done{};
}

// Where the bar stands while frames are drawn: the steps before, and a share of the drawing's.
struct RenderProgress {
  base::Progress& progress;
  int before;
  int steps;

  // Stays within the drawing's share even if more frames play than the timeline has. With 21 steps
  // before, 40 for drawing and 200 frames expected, frame 50 gives 21 + 50 * 40 / 200 = 31.
  // WriteFrames takes false as the user's wish to stop.
  bool Step(int drawn, int expected) {
    return progress.StepTo(before + static_cast<int>(std::int64_t{std::min(drawn, expected)} *
                                                     steps / std::max(expected, 1)));
  }
};

// The message holds because PartialVideo either does not exist yet or removes its file on the way
// out.
base::Error Cancelled() {
  return MakeError(ErrorKind::kCancelled, "making the video was stopped; nothing was written");
}

// A few painters keep the encoder fed, which has threads of its own; more would mostly wait for
// it, each holding a frame's pixels.
constexpr int kMostPainters = 4;

int PaintWorkers(const VideoOptions& options) {
  if (options.paintWorkers > 0) return options.paintWorkers;
  // hardware_concurrency() may return 0 when the count is unknown, which becomes 1 here; 16 cores
  // give 4.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostPainters);
}

// The player steps through the movie here, in order; the frames are painted and encoded behind it.
base::Status WriteFrames(const swf::Movie& movie, const video::VideoFormat& format,
                         const fs::path& file, VideoPictures& pictures, int workers,
                         RenderProgress progress) {
  auto encoder = video::VideoEncoder::Open(file, format);
  if (!encoder) return encoder.GetError();
  render::MoviePlayer player(movie);
  // Declared after the encoder and the player so that it is destroyed first: on an early return
  // its threads end while the encoder they write to and the player behind their snapshots still
  // exist.
  FramePipeline pipeline(movie, format.width, format.height, pictures, *encoder.Value(), workers);
  video::SoundMixer mixer;
  const int expected = player.RootClip().timeline->Count();
  for (int frame = 0; player.Step(); ++frame) {
    if (auto played = Play(player.SoundCues(), SampleAt(frame, movie.Rate()), mixer); !played) {
      return played;
    }
    std::vector<float> samples;
    if (format.withAudio) {
      // Mixes up to where the next frame's sound starts, so frames share no sample and leave no
      // gap.
      if (auto mixed = mixer.MixUpTo(SampleAt(frame + 1, movie.Rate()), samples); !mixed) {
        return mixed;
      }
    }
    if (auto added = pipeline.Add(render::SnapshotOf(player.RootClip()), std::move(samples));
        !added) {
      return added;
    }
    if (!progress.Step(frame + 1, expected)) return Cancelled();
  }
  // The encoding thread uses the encoder until Drain returns, so Finish has to come after it.
  if (auto drained = pipeline.Drain(); !drained) return drained;
  return encoder.Value()->Finish();
}

base::Result<fs::path> MakeVideo(const doc::Album& album, const fs::path& outputPath,
                                 base::Progress& progress,
                                 base::TemporaryDirectory& temporaryDirectory,
                                 const VideoOptions& options,
                                 const std::function<void(std::string_view)>& warn) {
  if (auto exportable = CheckExportable(album, outputPath, options); !exportable) {
    return exportable.GetError();
  }
  base::TemporaryFiles pictureFiles(temporaryDirectory);
  const int slides = album.SlideCount();
  // Also tells RenderProgress where drawing starts. With 10 slides: 21 steps to build and 40 to
  // draw, 61 in all.
  const int buildSteps = 2 * slides + 1;
  progress.SetRange(0, buildSteps + kRenderStepsPerSlide * slides, 1);
  progress.ShowMessage(kMakingVideoMessage);

  // Kept until the movie is built, since the scale VideoPictures needs is not known before then.
  std::vector<std::pair<fs::path, PictureRequest>> used;
  ExportOptions exportOptions;
  exportOptions.pictureWorkers = options.pictureWorkers;
  exportOptions.pictureCache = options.pictureCache;
  exportOptions.warning = warn;
  exportOptions.pictureUsed = [&](const fs::path& picture, const PictureRequest& request) {
    used.emplace_back(picture, request);
  };
  const auto description = DescribeWholeMovie(album, progress, pictureFiles, exportOptions);
  if (!description) return description.GetError();

  builder::BuildOptions buildOptions;
  buildOptions.message = warn;
  buildOptions.temporaryDirectory = &temporaryDirectory;
  const builder::BuiltMovie built =
      builder::BuildMovieInMemory(*description.Value(), progress, buildOptions);
  // The build returns no status, so a stop during it is caught here, before the movie is used.
  if (progress.StopRequested()) return Cancelled();

  const swf::Movie& movie = *built.movie;
  const VideoSize size = SizeFor(movie, options);
  VideoPictures pictures(ScaleOf(movie, size));
  // All go in before WriteFrames starts the painters, because Remember takes no lock while Pixels
  // reads the same map from their threads.
  for (const auto& [picture, request] : used) pictures.Remember(picture, request);
  // The rate is passed as the fraction raw / 256, so 12.5 frames a second is exactly 3200 / 256.
  const video::VideoFormat format{.container = *ContainerOf(outputPath),
                                  .width = size.width,
                                  .height = size.height,
                                  .rateNumerator = movie.Rate().raw,
                                  .rateDenominator = 256,
                                  .withAudio = render::MovieHasSound(movie),
                                  .quality = options.quality};
  auto partial = PartialVideo::Create(outputPath);
  if (!partial) return partial.GetError();
  if (auto written =
          WriteFrames(movie, format, partial.Value().Path(), pictures, PaintWorkers(options),
                      {progress, buildSteps, kRenderStepsPerSlide * slides});
      !written) {
    return written.GetError();
  }
  if (auto completed = partial.Value().Complete(); !completed) return completed.GetError();
  return outputPath;
}

}  // namespace

bool IsVideoName(const fs::path& path) { return ContainerOf(path).has_value(); }

base::Report<fs::path> ExportVideo(const doc::Album& album, const fs::path& outputPath,
                                   base::Progress& progress,
                                   base::TemporaryDirectory& temporaryDirectory,
                                   const VideoOptions& options) {
  // Describing and building both report through this one collector's sink, so their warnings end
  // up together.
  base::WarningCollector warnings;
  return base::WithWarnings(
      MakeVideo(album, outputPath, progress, temporaryDirectory, options, warnings.Sink()),
      warnings);
}

}  // namespace lumiframe::publish
