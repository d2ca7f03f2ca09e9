// Tests of the video export: what ffprobe and ffmpeg read back from the written files, when the
// narration sounds, and that a failure or a cancel leaves nothing behind.
#include "publish/video/export_video.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <utility>

#include "export_test_support.h"
#include "media_fixtures.h"
#include "publish/publish_movie.h"
#include "recording_progress.h"
#include "swf_reader.h"

namespace lumiframe::publish {
namespace {

using namespace testing;
using imaging::testing::FixtureFolder;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Single quotes make the shell take spaces and other special characters in the path literally. The
// path must hold no single quote of its own.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What the command printed; fails the test when it did not succeed.
std::string Output(const std::string& command) {
  std::string output;
  // The pipe carries standard output alone, so what the tool writes to standard error goes to the
  // test's own log and never mixes with the bytes returned.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[65536];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    // Appends by count, not as a C string, because decoded sound is binary and full of zero bytes.
    output.append(buffer, read);
  }
  // pclose gives the command's exit status, known only once it has ended. A failure is recorded
  // here and the caller still gets whatever was printed.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// Each stream as ffprobe reads it (its frames counted by decoding), key by key.
using ProbedStream = std::map<std::string, std::string>;

// Turns ffprobe's text into one map a stream: a "[STREAM]" line opens a new map, and a line such
// as "width=162" stores "162" under "width" in the latest one. Lines without an equals sign, the
// closing marker among them, add nothing.
std::vector<ProbedStream> ProbeStreams(const fs::path& video) {
  std::istringstream lines(Output(
      "ffprobe -v error -count_frames -show_entries "
      "stream=codec_type,codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames -of default " +
      Quoted(video)));
  std::vector<ProbedStream> streams;
  for (std::string line; std::getline(lines, line);) {
    if (line == "[STREAM]") streams.emplace_back();
    const auto equals = line.find('=');
    if (equals != std::string::npos && !streams.empty()) {
      streams.back()[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return streams;
}

// "video h264 yuv420p 162x162 12/1" or "audio aac".
std::string Summary(const ProbedStream& stream) {
  // at() throws when ffprobe left a key out, so a missing property fails the test instead of
  // reading as empty text. Sound has no picture keys, hence the separate branch for video.
  std::string summary = stream.at("codec_type") + " " + stream.at("codec_name");
  if (stream.at("codec_type") == "video") {
    summary += " " + stream.at("pix_fmt") + " " + stream.at("width") + "x" + stream.at("height") +
               " " + stream.at("r_frame_rate");
  }
  return summary;
}

// Must agree with the rate written out in the ffmpeg command below, or sample positions would turn
// into wrong times.
constexpr int kSoundRate = 48000;

// The video's sound decoded to mono samples at kSoundRate.
std::vector<std::int16_t> DecodedSound(const fs::path& video) {
  const std::string bytes =
      Output("ffmpeg -v error -i " + Quoted(video) + " -f s16le -ac 1 -ar 48000 -");
  // Two bytes make a sample, and the division drops an odd byte at the end. The copy takes the
  // bytes as they come, so it relies on a little-endian machine to match s16le.
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

// Half a second of a loud 440 Hz tone as an MP3.
fs::path MakeTone(const fs::path& path) {
  // Run for the file it writes; Output still records a failure if ffmpeg does not succeed.
  Output(
      "ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=0.5 -ac 1 -ar 44100 "
      "-c:a libmp3lame " +
      Quoted(path));
  return path;
}

fs::path MakeSilentMp3(const fs::path& path) {
  test::WriteFile(path, test::MakeMp3({.frames = 40}));
  return path;
}

// The movie publishing makes of the album, read back from its SWF: what the video must show.
struct MovieFacts {
  int frames = 0;
  double rate = 0;
  std::map<std::string, int> labelFrames;  // 0-based
};

// Publishes into a folder of its own, so the folders that the tests later expect to find empty
// stay untouched. On failure it records the error and returns zeros, as a function with a result
// cannot use the ASSERT macros.
MovieFacts PublishedMovieFacts(const doc::Album& album) {
  FixtureFolder folder;
  base::NullProgress progress;
  const fs::path swf = folder.File("movie.swf");
  const auto published = PublishMovie(album, swf, progress, folder.Directory());
  EXPECT_TRUE(published.result) << published.result.GetError().message;
  auto movie = test::ReadSwfFile(swf);
  EXPECT_TRUE(movie) << movie.GetError().message;
  MovieFacts facts;
  if (!movie) return facts;
  facts.frames = movie.Value().frameCount;
  // SWF keeps the rate in 256ths of a frame per second: 3072 stands for 12. Dividing by a double
  // keeps any fraction.
  facts.rate = movie.Value().frameRate / 256.0;
  for (std::size_t i = 0; i < movie.Value().frames.size(); ++i) {
    for (const std::string& label : movie.Value().frames[i].labels) {
      facts.labelFrames[label] = static_cast<int>(i);
    }
  }
  return facts;
}

// Looks at the folder itself and not into subfolders, and lists entries in whatever order the
// system gives. The folder must exist, or the iterator throws.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// A progress display that runs `action` once, when the bar first passes `at`, and asks the stop
// once it reaches `cancelAt`.
class TriggerProgress final : public base::Progress {
 public:
  TriggerProgress(int at, std::function<void()> action) : at_(at), action_(std::move(action)) {}

  // The default is a position no bar reaches, so nothing is cancelled unless a test lowers it.
  int cancelAt = INT_MAX;

  // Only the step is kept, for Advance to add. The position carries on from where it was, so a
  // threshold counts from the start of the whole run.
  void SetRange(int, int, int newStep) override { step_ = newStep; }
  void ShowMessage(std::string_view) override {}
  int MoveTo(int position) override {
    position_ = position;
    // Emptying action_ before the call is what makes it run once, even if the action itself moved
    // the bar. An empty action is passed over, which lets a test only cancel.
    if (action_ && position_ >= at_) std::exchange(action_, nullptr)();
    if (position_ >= cancelAt) stop_.request_stop();
    return position_;
  }
  int Advance() override { return MoveTo(position_ + step_); }
  std::stop_token StopToken() const override { return stop_.get_token(); }

 private:
  int at_;
  std::function<void()> action_;
  int position_ = 0;
  int step_ = 1;
  std::stop_source stop_;
};

// Caps the size of every file the process writes, as a full disk would, until destroyed.
class FileSizeCap {
 public:
  // Nothing is capped yet. The signal has to be ignored first: by default, writing past the limit
  // kills the process, while with the signal ignored the write fails with an error the export can
  // report.
  FileSizeCap() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  // Puts back both the limit and the signal handler, since they belong to the whole process and
  // would otherwise follow the later tests.
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the process's settings a second time, at a moment of its own.
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

  void Cap(rlim_t bytes) const {
    // Starting from the saved limits leaves the hard limit alone. Only the soft one is lowered,
    // which an ordinary process may raise again, so the destructor can undo it.
    rlimit cap = saved_;
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

class ExportVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An odd frame, so the video's even size shows.
    album_.MutableSettings().frameWidth = 161;
    album_.MutableSettings().frameHeight = 121;
    for (int i = 0; i < kSlides; ++i) {
      doc::Slide& slide =
          album_.AppendSlide(PhotoSlide(MakePhoto(photos_, std::to_string(i) + ".jpg", 320, 240)));
      slide.duration = 1;
      // Replaces the "no transition" that PhotoSlide sets, so the movie has frames between its
      // slides and a slide's start is not simply the sum of the durations before it.
      slide.transitionId = vocabulary::TransitionRows()[1].id;
    }
    fs::create_directories(out_);
  }

  void Narrate(int slide, const fs::path& sound) {
    album_.MutableSlide(slide).narrationEnabled = true;
    album_.MutableSlide(slide).narrationPath = doc::PathText(sound.string());
  }

  // Passes on the result alone and drops the warnings; a test that reads those calls ExportVideo
  // itself. Work files go to temporary_, which is where ExpectNothingLeft looks for leftovers.
  base::Result<fs::path> Export(base::Progress& progress, const fs::path& output,
                                const VideoOptions& options = {}) {
    return ExportVideo(album_, output, progress, temporary_.Directory(), options).result;
  }

  // Exports with a progress that runs `action` once frames are being drawn (past the steps of
  // preparing the pictures and building the movie), at a size that makes the export read each
  // photo afresh as it draws it.
  base::Result<fs::path> ExportRunningWhileDrawing(const std::function<void()>& action) {
    // With three slides the threshold is 2 * 3 + 3 = 9. A change in the number of steps before
    // drawing needs a change here and in the cancelling test, or the action would run at another
    // stage.
    TriggerProgress progress(2 * kSlides + 3, action);
    VideoOptions twice;
    twice.size = VideoSize{2 * 161, 2 * 121};
    return Export(progress, video_, twice);
  }

  void ExpectNothingLeft() {
    EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{}) << "no video and no partial file";
    EXPECT_EQ(FilesIn(temporary_.Directory().Path()), std::vector<fs::path>{});
  }

  static constexpr int kSlides = 3;
  FixtureFolder photos_;
  FixtureFolder temporary_;
  FixtureFolder site_;
  // Built from site_, and video_ from this, so the three must stay declared in this order: members
  // are initialised as they are declared.
  fs::path out_ = site_.File("out");
  fs::path video_ = out_ / "show.mp4";
  doc::Album album_;
};

TEST_F(ExportVideoTest, WritesTheMovieWithItsSoundAtItsRateSizeAndLength) {
  enum class Sound { kNone, kMusic, kNarration };
  const struct {
    const char* name;
    const char* file;
    Sound sound;
    bool panel;
    bool loop;
    int rate;
    std::optional<VideoSize> size;
    std::vector<std::string> streams;
  } cases[] = {
      {"mp4 with music and the panel",
       "a.mp4",
       Sound::kMusic,
       true,
       true,
       12,
       std::nullopt,
       {"video h264 yuv420p 162x162 12/1", "audio aac"}},
      {"webm with narration, stopping, at a chosen size",
       "b.WebM",
       Sound::kNarration,
       false,
       false,
       15,
       VideoSize{1280, 720},
       {"video vp9 yuv420p 1280x720 15/1", "audio opus"}},
      {"mp4 without sound",
       "c.mp4",
       Sound::kNone,
       false,
       true,
       12,
       std::nullopt,
       {"video h264 yuv420p 162x122 12/1"}},
      {"webm without sound, stopping",
       "d.webm",
       Sound::kNone,
       true,
       false,
       12,
       std::nullopt,
       {"video vp9 yuv420p 162x162 12/1"}},
  };
  // One file serves as music in one case and as narration in another.
  const fs::path sound = MakeSilentMp3(photos_.File("sound.mp3"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc::MovieSettings& settings = album_.MutableSettings();
    // The panel adds 40 to the height: 121 + 40 = 161, made even as 162, so 162x162 is expected
    // with it and 162x122 without. A chosen size replaces both.
    settings.navPanel = {c.panel, vocabulary::kBlack, 40};
    settings.loop = c.loop;
    settings.frameRate = c.rate;
    // Music and narration are both set anew in each case, off as well as on, because the album is
    // shared and would keep the sound of the case before.
    settings.music = {c.sound == Sound::kMusic, sound.string()};
    album_.MutableSlide(1).narrationEnabled = c.sound == Sound::kNarration;
    album_.MutableSlide(1).narrationPath = doc::PathText(sound.string());
    // Taken after the settings are in place, so the movie compared with has this case's panel,
    // loop and rate.
    const MovieFacts movie = PublishedMovieFacts(album_);

    base::NullProgress progress;
    VideoOptions options;
    options.size = c.size;
    const fs::path output = out_ / c.file;
    auto exported = Export(progress, output, options);
    ASSERT_TRUE(exported) << exported.GetError().message;
    EXPECT_EQ(exported.Value(), output);

    const std::vector<ProbedStream> streams = ProbeStreams(output);
    std::vector<std::string> summaries;
    for (const ProbedStream& stream : streams) summaries.push_back(Summary(stream));
    // Compares number and order as well as content: the picture comes first, and a silent movie
    // must have no audio stream at all.
    EXPECT_THAT(summaries, ElementsAreArray(c.streams));
    // A looping movie's last frame only jumps back and a stopping one's is shown once: the video
    // lasts the movie's frames, give or take that one.
    ASSERT_FALSE(streams.empty());
    const double seconds = std::stoi(streams[0].at("nb_read_frames")) / movie.rate;
    // The tolerance is one frame: at 12 frames a second, about 0.083 seconds.
    EXPECT_NEAR(seconds, movie.frames / movie.rate, 1 / movie.rate);
    // A successful export must clear its work files too, not only a failed one.
    EXPECT_EQ(FilesIn(temporary_.Directory().Path()), std::vector<fs::path>{});
  }
}

// x264 writes its settings into the stream ("subme=2 ... crf=20.0"), which shows its preset; VP9
// keeps none, so its videos are checked for playing through.
TEST_F(ExportVideoTest, EachQualityMakesAWholeVideoWithItsEncoderSettings) {
  const MovieFacts movie = PublishedMovieFacts(album_);
  const struct {
    const char* file;
    std::optional<VideoQuality> quality;  // none: the default
    std::vector<std::string> x264Settings;
  } cases[] = {
      {"default.mp4", std::nullopt, {"subme=2", "crf=20.0"}},      // veryfast
      {"fast.mp4", VideoQuality::kFast, {"subme=0", "crf=20.0"}},  // ultrafast
      {"good.mp4", VideoQuality::kGood, {"subme=2", "crf=20.0"}},
      {"best.mp4", VideoQuality::kBest, {"subme=8", "crf=18.0"}},  // slow
      {"fast.webm", VideoQuality::kFast, {}},
      {"good.webm", VideoQuality::kGood, {}},
      {"best.webm", VideoQuality::kBest, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    base::NullProgress progress;
    VideoOptions options;
    // Left alone when the case names no quality, so default.mp4 shows what VideoOptions itself
    // chooses. Its expected settings are those of kGood.
    if (c.quality) options.quality = *c.quality;
    auto exported = Export(progress, out_ / c.file, options);
    ASSERT_TRUE(exported) << exported.GetError().message;
    const std::vector<ProbedStream> streams = ProbeStreams(out_ / c.file);
    ASSERT_FALSE(streams.empty());
    EXPECT_NEAR(std::stoi(streams[0].at("nb_read_frames")), movie.frames, 1);
    const std::string bytes = ReadText(out_ / c.file);
    for (const std::string& setting : c.x264Settings) {
      // The spaces on both sides make the match whole: "subme=1" could otherwise be found inside
      // "subme=10". The WebM cases list no settings and skip this loop.
      EXPECT_NE(bytes.find(" " + setting + " "), std::string::npos) << setting;
    }
  }
}

// Frames are painted on several threads at once; the video must be the one a single painter
// makes, every frame in its place. Motion, a caption and pictures read afresh at twice the size
// give the painters' caches and the shared pictures something to disagree over.
TEST_F(ExportVideoTest, PaintingOnSeveralThreadsMakesTheSameVideo) {
  doc::Slide& slide = album_.MutableSlide(1);
  slide.start = {.xPos = 0, .yPos = 0, .xScale = 100, .yScale = 100};
  // Moves and grows the picture from 100 to 150 percent, so neighbouring frames differ and one put
  // in the wrong place would change the file.
  slide.end = {.xPos = -40, .yPos = -30, .xScale = 150, .yScale = 150};
  doc::Caption caption;
  caption.text = "Painted in order";
  caption.fontName = "DejaVu Sans";
  caption.colour = vocabulary::kWhite;
  caption.shadow = true;
  caption.size = 18;
  slide.captions = {caption};
  std::map<int, std::string> videos;
  for (const int workers : {1, 3}) {
    base::NullProgress progress;
    VideoOptions options;
    options.size = VideoSize{2 * 161, 2 * 121};
    options.paintWorkers = workers;
    const fs::path output = out_ / ("painters-" + std::to_string(workers) + ".mp4");
    auto exported = Export(progress, output, options);
    ASSERT_TRUE(exported) << exported.GetError().message;
    videos[workers] = ReadText(output);
  }
  // ReadText gives empty text for a file it cannot open, and two empty texts would compare equal
  // below.
  ASSERT_FALSE(videos[1].empty());
  // Comparing inside EXPECT_TRUE keeps the bytes of two whole videos out of the failure message.
  EXPECT_TRUE(videos[1] == videos[3]) << "three painters made another video than one";
}

TEST_F(ExportVideoTest, TheNarrationSoundsFromItsSlidesFirstFrame) {
  Narrate(1, MakeTone(photos_.File("tone.mp3")));
  const MovieFacts movie = PublishedMovieFacts(album_);
  ASSERT_TRUE(movie.labelFrames.contains("Slide_2"));
  // Slide index 1 carries the label "Slide_2". Its 0-based frame divided by the rate is its start
  // in seconds: frame 18 at 12 frames a second would be 1.5.
  const double slideStart = movie.labelFrames.at("Slide_2") / movie.rate;
  // Guards the comparison below: a start near zero would let a narration that wrongly sounds from
  // the beginning pass.
  ASSERT_GT(slideStart, 1.0) << "the first slide lasts a second and then its transition";

  for (const char* name : {"show.mp4", "show.webm"}) {
    SCOPED_TRACE(name);
    base::NullProgress progress;
    auto exported = Export(progress, out_ / name);
    ASSERT_TRUE(exported) << exported.GetError().message;

    const std::vector<std::int16_t> samples = DecodedSound(out_ / name);
    // The first sample beyond 1000, about 3 percent of full scale, marks the start of the tone.
    // Faint noise left by the encoder stays below that.
    const auto loud = std::find_if(samples.begin(), samples.end(),
                                   [](std::int16_t sample) { return std::abs(sample) > 1000; });
    ASSERT_NE(loud, samples.end()) << "the tone is heard";
    // A sample's index over the rate is its time: sample 60000 is heard at 1.25 seconds.
    const double heard = static_cast<double>(loud - samples.begin()) / kSoundRate;
    EXPECT_NEAR(heard, slideStart, 1 / movie.rate);
    // The sound lasts as long as the pictures.
    const int videoFrames = std::stoi(ProbeStreams(out_ / name).at(0).at("nb_read_frames"));
    EXPECT_NEAR(static_cast<double>(samples.size()) / kSoundRate, videoFrames / movie.rate,
                1 / movie.rate);
  }
}

TEST_F(ExportVideoTest, AFileLostWhileDrawingFailsAndLeavesNothing) {
  // The last slide is used because its files are still to be read when drawing begins; an early
  // slide might already be finished with.
  const fs::path lastPhoto = album_.SlideAt(kSlides - 1).path.Str();
  const fs::path voice = MakeTone(photos_.File("voice.mp3"));
  Narrate(kSlides - 1, voice);
  const struct {
    const char* name;
    fs::path removed;
  } cases[] = {
      {"a photo", lastPhoto},
      {"a narration", voice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy lets the file come back after the export, which the next case needs: it still shows
    // the same photo.
    const fs::path kept = c.removed.string() + ".kept";
    fs::copy_file(c.removed, kept);
    auto exported = ExportRunningWhileDrawing([&] { fs::remove(c.removed); });
    // Done before any ASSERT, which would leave the test at once and skip the restoring.
    fs::rename(kept, c.removed);
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.GetError().kind, base::ErrorKind::kIo) << exported.GetError().message;
    // The message must name the lost file, so the user knows which of the album's files to look
    // for.
    EXPECT_THAT(exported.GetError().message, HasSubstr(c.removed.filename().string()));
    ExpectNothingLeft();
  }
}

TEST_F(ExportVideoTest, AFullDiskFailsAndLeavesNothing) {
  FileSizeCap cap;
  // The cap comes down only once drawing has begun, so the steps before it run normally and the
  // failure falls on the video being written. It lasts until the test ends.
  auto exported = ExportRunningWhileDrawing([&] { cap.Cap(1); });
  ASSERT_FALSE(exported);
  EXPECT_EQ(exported.GetError().kind, base::ErrorKind::kIo) << exported.GetError().message;
  ExpectNothingLeft();
}

TEST_F(ExportVideoTest, CancellingLeavesNothing) {
  const struct {
    const char* name;
    int cancelAt;
  } cases[] = {
      {"while the pictures are prepared", 1},
      {"while the frames are drawn", 2 * kSlides + 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No action is given, so this progress does nothing but ask for the stop at cancelAt: at 1
    // during the pictures, at 9 during the frames.
    TriggerProgress progress(INT_MAX, nullptr);
    progress.cancelAt = c.cancelAt;
    auto exported = Export(progress, video_);
    ASSERT_FALSE(exported);
    // A cancel has its own kind, so a caller can tell it from a real failure such as kIo.
    EXPECT_EQ(exported.GetError().kind, base::ErrorKind::kCancelled);
    ExpectNothingLeft();
  }
}

// The builder's own words reach the caller, and its description never goes through a file.
TEST_F(ExportVideoTest, TellsTheBuildersMessagesAndWritesNoDescription) {
  album_.MutableSettings().music = {true, MakeNoiseNamedMp3(photos_).string()};
  DescriptionWatch watch{temporary_.Directory().Path()};
  // Called directly because the fixture's Export drops the warnings this test reads.
  const auto exported = ExportVideo(album_, video_, watch, temporary_.Directory());
  ASSERT_TRUE(exported.result) << exported.result.GetError().message;
  EXPECT_THAT(exported.warnings,
              Contains(HasSubstr("music.mp3\" is left out: no MPEG Layer III frame")));
  // The watch looks into the folder only when the bar moves. Without a single step, a count of
  // zero files would prove nothing.
  EXPECT_GT(watch.steps, 0);
  EXPECT_EQ(watch.descriptionFiles, 0);
}

// Each of these is found before a single picture is prepared, and nothing is written.
TEST_F(ExportVideoTest, RefusesBadNamesSizesAndOutputsBeforeAnyWork) {
  // Photos and sounds are known by their content, so an input may well carry a video's name.
  const fs::path photo = photos_.File("photo.mp4");
  // The photo keeps its JPEG bytes under a video's name, and the slide is pointed at the new path.
  // That makes it an output name the export would accept, so only the check against the album's
  // own files can refuse it.
  fs::rename(album_.SlideAt(0).path.Str(), photo);
  album_.MutableSlide(0).path = doc::PathText(photo.string());
  const fs::path voice = MakeSilentMp3(photos_.File("voice.webm"));
  Narrate(1, voice);
  const std::string photoBytes = ReadText(photo);
  const std::string voiceBytes = ReadText(voice);
  // Listed after the rename and the new narration, so the comparison below expects the folder
  // exactly as the exports find it.
  const std::vector<fs::path> inputs = FilesIn(photos_.Directory().Path());
  const struct {
    const char* name;
    fs::path output;
    std::optional<VideoSize> size;
    const char* message;
  } cases[] = {
      {"an SWF name", out_ / "show.swf", std::nullopt, "must end in .mp4 or .webm"},
      {"no extension", out_ / "mp4", std::nullopt, "must end in .mp4 or .webm"},
      {"too narrow", video_, VideoSize{1, 720}, "2 to 8192 pixels, not 1 x 720"},
      {"too tall", video_, VideoSize{1280, 8193}, "2 to 8192 pixels"},
      {"the album's photo", photo, std::nullopt, "would overwrite"},
      {"the album's narration", voice, std::nullopt, "would overwrite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProgress progress;
    VideoOptions options;
    options.size = c.size;
    auto exported = Export(progress, c.output, options);
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.GetError().kind, base::ErrorKind::kInvalidInput);
    EXPECT_THAT(exported.GetError().message, HasSubstr(c.message));
    // SetRange was never called, which shows the refusal came before the bar was even set up.
    EXPECT_EQ(progress.rangeCalls, 0) << "no work was started";
    EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{});
    EXPECT_EQ(FilesIn(photos_.Directory().Path()), inputs);
    // Comparing the bytes catches an input that was opened for writing and emptied, which the list
    // of names alone would miss.
    EXPECT_EQ(ReadText(photo), photoBytes);
    EXPECT_EQ(ReadText(voice), voiceBytes);
  }
}

TEST_F(ExportVideoTest, RefusesAValueOutOfRangeBeforeAnyWork) {
  album_.MutableSettings().frameRate = 999;
  RecordingProgress progress;
  auto exported = Export(progress, video_, VideoOptions{});
  ASSERT_FALSE(exported);
  // The whole sentence is compared, so it must give both the value refused and the range allowed.
  EXPECT_EQ(exported.GetError().message, "The frame rate is 999; it must be between 1 and 120.");
  EXPECT_EQ(progress.rangeCalls, 0) << "no work was started";
  EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{});
}

TEST(IsVideoName, TakesMp4AndWebmInAnyCase) {
  const struct {
    const char* name;
    bool video;
  } cases[] = {
      {"show.mp4", true}, {"Show.MP4", true}, {"a/b.WebM", true},      {"show.swf", false},
      {"mp4", false},     {".mp4x", false},   {"show.mp4.swf", false}, {"show.mkv", false},
  };
  // Only the last extension counts, in any case: "show.mp4.swf" is no video, and neither is "mp4",
  // which has no extension at all.
  for (const auto& c : cases) EXPECT_EQ(IsVideoName(c.name), c.video) << c.name;
}

}  // namespace
}  // namespace lumiframe::publish
