// Describing the movie of an album.
#include "publish/description/movie_description_export.h"

#include <fstream>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "base/ordered_work.h"
#include "builder/description_file.h"
#include "imaging/prepare_movie_picture.h"
#include "publish/description/slide_export.h"
#include "publish/output_check.h"
#include "publish/photos/picture_request.h"
#include "publish/photos/prepared_picture_cache.h"
#include "vocabulary/colour.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/description_names.h"
#include "xml/movie_fields.h"
#include "xml/xml_node.h"

namespace lumiframe::publish {
namespace {

namespace attribute = xml::attribute;
namespace element = xml::element;
using xml::XmlNode;

// How one Slide element of the description shows its slide.
enum class SlideRole {
  // Turns an album into an XML description in three stages: a plan lists the slides to show and
  // the role of each, worker threads prepare one picture per plan entry, and the calling thread
  // adds the Slide elements in plan order as the pictures arrive. The whole movie and the preview
  // of the current slide share this path and differ in their plan, their progress steps and how
  // they treat a failed picture. The role decides both the size of a picture and the form of its
  // element. A stop request ends the export with kCancelled.
  kMotion,         // with its own motion, narration and transition
  kFrozenAtEnd,    // the slide before the current one, in its end state
  kFrozenAtStart,  // the slide after the current one, in its start state
};

// Points into the album, which must stay alive and unchanged while the plan is in use. One slide
// may appear twice: in a preview of a two-slide album, the other slide can be both the one before
// and the one after.
struct PlannedSlide {
  const doc::Slide* slide;
  int number;  // 1-based position in the album, for messages
  SlideRole role;
};

std::string Number(int value) { return std::to_string(value); }

// The loop and context menu attributes are written only when they are on; no false value is ever
// written for them.
std::unique_ptr<XmlNode> MovieRoot(const doc::MovieSettings& settings) {
  auto root = XmlNode::MakeNode(element::kMovie);
  root->AddAttribute(xml::kFrameRateField.name, Number(settings.frameRate));
  root->AddAttribute(attribute::kBackgroundColour,
                     vocabulary::ColourToText(settings.backgroundColour));
  if (settings.loop) root->AddAttribute(attribute::kLoop, xml::kTrue);
  if (settings.disableContextMenu) root->AddAttribute(attribute::kDisablePrint, xml::kTrue);
  return root;
}

// Link, background music, navigation panel and preloader, each when it is on.
void ExportMovieExtras(XmlNode& root, const doc::Album& album, bool includeSounds) {
  if (const doc::UrlLink& link = album.Settings().link; link.enabled) {
    XmlNode& node = root.AddChild(XmlNode::MakeNode(element::kLink));
    node.AddAttribute(attribute::kUrl, link.url);
    node.AddAttribute(attribute::kTarget, link.target);
  }
  // Music needs both its own switch and includeSounds, so an export without sounds drops it even
  // when the album has it enabled.
  if (const doc::BackgroundMusic& music = album.Settings().music; includeSounds && music.enabled) {
    XmlNode& node = root.AddChild(XmlNode::MakeNode(element::kSound));
    node.AddAttribute(attribute::kFileName, music.path);
    node.AddAttribute(attribute::kAutoLoop, xml::kTrue);
  }
  if (const doc::NavigationPanel panel = album.GetNavigationPanel(); panel.enabled) {
    XmlNode& node = root.AddChild(XmlNode::MakeNode(element::kNavButton));
    node.AddAttribute(attribute::kType, "1");
    node.AddAttribute(xml::kNavPanelHeightField.name, Number(panel.height));
    node.AddAttribute(attribute::kBackgroundColour, vocabulary::ColourToText(panel.colour));
  }
  if (const doc::Preloader& preloader = album.Settings().preloader; preloader.enabled) {
    XmlNode& node = root.AddChild(XmlNode::MakeNode(element::kPreloader));
    node.AddAttribute(attribute::kType, "1");
    node.AddAttribute(attribute::kColour, vocabulary::ColourToText(preloader.colour));
  }
}

std::vector<PlannedSlide> WholeMoviePlan(const doc::Album& album) {
  std::vector<PlannedSlide> plan;
  for (int i = 0; i < album.SlideCount(); ++i) {
    plan.push_back({&album.SlideAt(i), i + 1, SlideRole::kMotion});
  }
  return plan;
}

// The current slide (the first selected one) between the slide before it, frozen at its end, and
// the slide after it, frozen at its start; both wrap around the album's ends. A neighbour appears
// only where a transition would lead from or to it.
std::vector<PlannedSlide> CurrentSlidePlan(const doc::Album& album, bool includeTransitions) {
  const int count = album.SlideCount();
  int current = 0;
  while (current < count && !album.SlideAt(current).selected) ++current;
  // With no slide selected the plan is empty, which is not an error here: the description then
  // gets a Slides element without slides.
  if (current == count) return {};
  const doc::Slide& slide = album.SlideAt(current);
  // In an album of one slide, previous and next would both wrap round to the current slide itself,
  // so it gets no neighbours.
  const bool neighbours = includeTransitions && count > 1;
  std::vector<PlannedSlide> plan;
  // With five slides and the first one current, previous is index 4; with the last one current,
  // next is index 0.
  const int previous = current == 0 ? count - 1 : current - 1;
  // A slide's transition leads out of it to the next slide. The previous slide's transition
  // therefore decides whether that slide appears, and the current slide's own decides about the
  // next one.
  if (neighbours && album.SlideAt(previous).transitionId != vocabulary::kNoTransition) {
    plan.push_back({&album.SlideAt(previous), previous + 1, SlideRole::kFrozenAtEnd});
  }
  plan.push_back({&slide, current + 1, SlideRole::kMotion});
  const int next = current == count - 1 ? 0 : current + 1;
  if (neighbours && slide.transitionId != vocabulary::kNoTransition) {
    plan.push_back({&album.SlideAt(next), next + 1, SlideRole::kFrozenAtStart});
  }
  return plan;
}

// Chooses how large the picture must be, as a percentage of the frame. A frozen slide shows a
// single state, so the horizontal zoom of that state is enough; a moving slide's percentage comes
// from MotionPicturePercent.
int PicturePercent(const PlannedSlide& planned) {
  switch (planned.role) {
    case SlideRole::kMotion:
      return MotionPicturePercent(*planned.slide);
    case SlideRole::kFrozenAtEnd:
      return planned.slide->end.xScale;
    case SlideRole::kFrozenAtStart:
      return planned.slide->start.xScale;
  }
  // Reached only by a value outside the enumeration, since each role returns above.
  return 100;
}

// One picture to prepare. The outputs are named in plan order, so the names never depend on which
// thread finished first.
struct PictureJob {
  // Kept after the picture is prepared, because AppendNext passes it to the pictureUsed callback.
  PictureRequest request;
  std::filesystem::path output;
};

using PreparedResult = base::Result<imaging::PreparedPicture>;

FrameSize MovieFrame(const doc::MovieSettings& settings) {
  return {settings.frameWidth, settings.frameHeight};
}

// Transparent photos are laid on the colour the movie shows around them.
imaging::Backdrop MovieBackdrop(const doc::MovieSettings& settings) {
  const vocabulary::Colour background = settings.backgroundColour;
  return {background.Red(), background.Green(), background.Blue()};
}

// The single place where a slide becomes a picture request. The export and the request functions
// at the end of the file both go through it, so equal slides and settings give equal requests.
PictureRequest Request(const doc::Slide& slide, int percent, const doc::MovieSettings& settings) {
  return {std::filesystem::path(slide.path.Str()), percent, MovieFrame(settings),
          MovieBackdrop(settings)};
}

std::vector<PictureRequest> PictureRequests(const std::vector<PlannedSlide>& plan,
                                            const doc::MovieSettings& settings) {
  std::vector<PictureRequest> requests;
  for (const PlannedSlide& planned : plan) {
    requests.push_back(Request(*planned.slide, PicturePercent(planned), settings));
  }
  return requests;
}

// Takes the requests by value so that each can be moved into its job. An output path is requested
// for each entry, even when two entries show the same photo.
std::vector<PictureJob> PictureJobs(std::vector<PictureRequest> requests,
                                    base::TemporaryFiles& pictures) {
  std::vector<PictureJob> jobs;
  for (PictureRequest& request : requests) {
    jobs.push_back({std::move(request), pictures.NewPath("picture", ".jpg")});
  }
  return jobs;
}

// Only the moving slide receives the transition and sound options; the frozen neighbours are
// exported without them.
std::unique_ptr<XmlNode> SlideElement(const PlannedSlide& planned,
                                      const imaging::PreparedPicture& picture, FrameSize frame,
                                      const ExportOptions& options) {
  switch (planned.role) {
    case SlideRole::kMotion:
      return ExportSlide(*planned.slide, picture, frame,
                         {options.includeTransitions, options.includeSounds});
    case SlideRole::kFrozenAtEnd:
      return ExportSlideEnd(*planned.slide, picture, frame);
    case SlideRole::kFrozenAtStart:
      return ExportSlideStart(*planned.slide, picture, frame);
  }
  return nullptr;
}

base::Error Cancelled() {
  return base::MakeError(base::ErrorKind::kCancelled, "the movie description was cancelled");
}

base::Status WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  // Checked after close, because buffered text may reach the disk only then. The one test also
  // covers a file that could not be opened, as writing to it marks the stream as failed.
  if (file.fail()) {
    return base::MakeError(base::ErrorKind::kIo,
                           "cannot write the movie description \"" + path.string() + "\"");
  }
  return base::Done{};
}

void Warn(const ExportOptions& options, const PlannedSlide& planned, const std::string& failure) {
  if (options.warning) {
    options.warning("slide " + Number(planned.number) + " left out: " + failure);
  }
}

// Gathers the planned slides' elements into `slides`, in plan order, as their pictures come in.
class SlideCollector {
 public:
  // Keeps references to the plan and the options, so both must outlive the collector. Members are
  // initialised in the order they are declared: the jobs must be complete before the workers are
  // built, as Prepare may run on another thread from then on. The workers' function captures this,
  // so the object must stay where it was built.
  SlideCollector(const std::vector<PlannedSlide>& plan, const doc::MovieSettings& settings,
                 base::TemporaryFiles& pictures, const ExportOptions& options, std::stop_token stop)
      : plan_(plan),
        frame_(MovieFrame(settings)),
        options_(options),
        jobs_(PictureJobs(PictureRequests(plan, settings), pictures)),
        workers_(
            jobs_.size(),
            options.pictureWorkers > 0 ? options.pictureWorkers : base::OneWorkerPerCore(),
            [this](std::size_t i) { return Prepare(jobs_[i]); }, std::move(stop)) {}

  // Appends the element of plan entry `index` once its picture is in, and tells whether it did: a
  // slide whose picture failed is left out with a warning, except the preview's current slide,
  // whose failure is the export's. kCancelled when the user stopped while waiting.
  base::Result<bool> AppendNext(std::size_t index, XmlNode& slides) {
    // Two layers of result: an empty outer one means the work was stopped, while a present one
    // holds either the picture or the reason it could not be prepared.
    auto picture = workers_.Take(index);
    if (!picture) return Cancelled();
    const PlannedSlide& planned = plan_[index];
    if (!picture->Ok()) {
      const std::string& failure = picture->GetError().message;
      // A preview without its current slide would show nothing of interest, so that failure ends
      // the export. A failed neighbour costs only its transition view and is handled like a slide
      // of the whole movie.
      if (!options_.wholeMovie && planned.role == SlideRole::kMotion) {
        return base::MakeError(base::ErrorKind::kInvalidInput, failure);
      }
      Warn(options_, planned, failure);
      return false;
    }
    slides.AddChild(SlideElement(planned, picture->Value(), frame_, options_));
    // Reported only for pictures an element now refers to, so the callback hears nothing of slides
    // left out.
    if (options_.pictureUsed) options_.pictureUsed(picture->Value().path, jobs_[index].request);
    return true;
  }

 private:
  // Runs on the worker threads, so with more than one worker a pictureCache can be called
  // concurrently. The description takes its path from the returned picture, not from job.output.
  PreparedResult Prepare(const PictureJob& job) const {
    if (options_.pictureCache) return options_.pictureCache->Prepare(job.request, job.output);
    return PreparePicture(job.request, job.output);
  }

  const std::vector<PlannedSlide>& plan_;
  FrameSize frame_;
  const ExportOptions& options_;
  // Constant after construction, so the workers and the collecting thread can read it without a
  // lock.
  const std::vector<PictureJob> jobs_;
  base::OrderedWork<PreparedResult> workers_;  // last: stopped before the jobs go away
};

base::Status ExportWholeMovie(XmlNode& slides, std::size_t count, SlideCollector& collector,
                              base::Progress& progress) {
  for (std::size_t i = 0; i < count; ++i) {
    if (auto appended = collector.AppendNext(i, slides); !appended) {
      return appended.GetError();
    }
    // Steps for a slide that was left out as well, so a full run takes one step per plan entry. A
    // false answer means the user stopped, and the slides gathered so far are given up.
    if (!progress.Step()) return Cancelled();
  }
  return base::Done{};
}

base::Status ExportCurrentSlide(XmlNode& slides, std::size_t count, SlideCollector& collector,
                                base::Progress& progress) {
  int appended = 0;
  for (std::size_t i = 0; i < count; ++i) {
    auto next = collector.AppendNext(i, slides);
    if (!next) return next.GetError();
    appended += next.Value() ? 1 : 0;
  }
  // The range depends on how many slides made it in, so it is set only after all pictures have
  // been collected. With three planned slides and one left out, appended is 2: the range is 0 to 6
  // and two steps are taken here, which leaves four.
  progress.SetRange(0, 2 * appended + 2, 1);
  for (int i = 0; i < appended; ++i) {
    if (!progress.Step()) return Cancelled();
  }
  return base::Done{};
}

}  // namespace

base::Result<std::unique_ptr<XmlNode>> DescribeMovie(const doc::Album& album,
                                                     base::Progress& progress,
                                                     base::TemporaryFiles& pictures,
                                                     const ExportOptions& options) {
  const doc::MovieSettings& settings = album.Settings();
  auto root = MovieRoot(settings);
  if (options.wholeMovie) ExportMovieExtras(*root, album, options.includeSounds);
  // The root owns this element, so the reference stays valid while the collector adds slides to
  // it.
  XmlNode& slides = root->AddChild(XmlNode::MakeNode(element::kSlides));
  slides.AddAttribute(xml::kFrameWidthField.name, Number(settings.frameWidth));
  slides.AddAttribute(xml::kFrameHeightField.name, Number(settings.frameHeight));

  const std::vector<PlannedSlide> plan = options.wholeMovie
                                             ? WholeMoviePlan(album)
                                             : CurrentSlidePlan(album, options.includeTransitions);
  base::Status exported = base::Done{};
  {
    // The block ends the collector's life before the result is looked at, on success, failure and
    // cancellation alike. Without it, workers could still be writing pictures while the caller
    // handles the error and removes them.
    SlideCollector collector(plan, settings, pictures, options, progress.StopToken());
    exported = options.wholeMovie ? ExportWholeMovie(slides, plan.size(), collector, progress)
                                  : ExportCurrentSlide(slides, plan.size(), collector, progress);
  }  // every worker has finished before the pictures are used or deleted
  if (!exported) return exported.GetError();
  return root;
}

base::Result<int> WriteMovieDescription(const doc::Album& album,
                                        const std::filesystem::path& outputPath,
                                        base::Progress& progress, base::TemporaryFiles& pictures,
                                        const ExportOptions& options) {
  // Tested before any picture is prepared, so an unusable output path is reported at once and not
  // after the long part of the work.
  if (auto writable = CheckWritable(outputPath); !writable) return writable.GetError();
  const auto root = DescribeMovie(album, progress, pictures, options);
  if (!root) return root.GetError();
  if (auto written = WriteText(outputPath, root.Value()->ToText(xml::XmlWriteOptions{}));
      !written) {
    return written.GetError();
  }
  // Counts the slides in the finished description, not in the album, because slides with failed
  // pictures are left out.
  return builder::DescriptionSlideCount(*root.Value());
}

base::Result<std::unique_ptr<XmlNode>> DescribeWholeMovie(const doc::Album& album,
                                                          base::Progress& progress,
                                                          base::TemporaryFiles& pictures,
                                                          const ExportOptions& options) {
  auto root = DescribeMovie(album, progress, pictures, options);
  // An error from DescribeMovie, such as a cancellation, passes through unchanged; only a
  // description that succeeded but ended up without slides becomes this error.
  if (root && builder::DescriptionSlideCount(*root.Value()) == 0) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           "none of the slides' photos could be prepared; nothing was written");
  }
  return root;
}

// Uses the same percentage as a slide with the kMotion role, so the result equals the request the
// whole movie export makes for this slide.
PictureRequest WholeMoviePictureRequest(const doc::Slide& slide,
                                        const doc::MovieSettings& settings) {
  return Request(slide, MotionPicturePercent(slide), settings);
}

// Returns one request per slide in album order, so entry i belongs to slide i. Nothing is prepared
// and no output paths are created.
std::vector<PictureRequest> WholeMoviePictureRequests(const doc::Album& album) {
  return PictureRequests(WholeMoviePlan(album), album.Settings());
}

}  // namespace lumiframe::publish
