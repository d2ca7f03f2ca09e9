// Project reader: a project file's text checked, parsed and applied to the album.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/ordered_work.h"
#include "doc/project_file.h"
#include "doc/project_text.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/decimal_number.h"
#include "xml/description_names.h"
#include "xml/movie_fields.h"
#include "xml/xml_node.h"

namespace lumiframe::doc {
namespace {

namespace fs = std::filesystem;
namespace attribute = xml::attribute;
namespace element = xml::element;

constexpr std::int32_t kHundredthsPerSecond = 100;
// The slide and transition length of a file that leaves it out: 5 seconds.
constexpr std::int32_t kDefaultHundredths = 500;

std::string Text(const xml::XmlNode& node, std::string_view name) {
  return node.AttributeValue(name).value_or(std::string());
}

std::int32_t Number(const xml::XmlNode& node, std::string_view name, std::int32_t fallback = 0) {
  return xml::ReadNumberField(node, {name, fallback});
}

// A "1"/"0" flag: on when its number is not 0; an absent one is off.
bool NumberFlag(const xml::XmlNode& node, std::string_view name) { return Number(node, name) != 0; }

// A "True"/"False" flag: on only when spelt exactly "True".
bool TrueFlag(const xml::XmlNode& node, std::string_view name) {
  return node.AttributeValue(name) == xml::kTrue;
}

// An absent colour reads like an empty one, as black.
vocabulary::Colour ColourValue(const xml::XmlNode& node, std::string_view name) {
  return vocabulary::ColourFromText(Text(node, name));
}

// Whole seconds from hundredths, the remainder dropped, within the lengths a slide can hold.
int Seconds(const xml::XmlNode& node, std::string_view name) {
  return xml::kSecondsRange.Clamp(Number(node, name, kDefaultHundredths) / kHundredthsPerSecond);
}

// The child at index whatever its name, or nothing.
const xml::XmlNode* ChildAt(const xml::XmlNode* parent, std::size_t index) {
  if (!parent) return nullptr;
  const std::vector<xml::XmlNode*> children = parent->Children();
  return index < children.size() ? children[index] : nullptr;
}

// Elements the file leaves out keep the settings given.
void ReadMovieSettings(MovieSettings& settings, const xml::XmlNode& movie) {
  settings.frameRate = xml::ReadNumberField(movie, xml::kFrameRateField);
  settings.backgroundColour = ColourValue(movie, attribute::kBackgroundColour);
  if (const xml::XmlNode* link = movie.FindChild(element::kLink)) {
    settings.link = {NumberFlag(*link, attribute::kEnable), Text(*link, attribute::kUrl),
                     Text(*link, attribute::kTarget)};
  }
  if (const xml::XmlNode* music = movie.FindChild(element::kSound)) {
    settings.music = {NumberFlag(*music, attribute::kEnable), Text(*music, attribute::kFileName)};
  }
  if (const xml::XmlNode* panel = movie.FindChild(element::kNavButton)) {
    settings.navPanel = {NumberFlag(*panel, attribute::kEnable),
                         ColourValue(*panel, attribute::kBackgroundColour),
                         xml::ReadNumberField(*panel, xml::kNavPanelHeightField)};
  }
  if (const xml::XmlNode* preloader = movie.FindChild(element::kPreloader)) {
    settings.preloader = {NumberFlag(*preloader, attribute::kEnable),
                          ColourValue(*preloader, attribute::kColour)};
  }
  settings.disableContextMenu = TrueFlag(movie, attribute::kDisablePrint);
  settings.loop = TrueFlag(movie, attribute::kLoop);
}

// The frame size; a file without Slides gives the smallest default frame.
void ReadFrameSize(MovieSettings& settings, const xml::XmlNode* slides) {
  settings.frameWidth = slides ? xml::ReadNumberField(*slides, xml::kFrameWidthField)
                               : xml::kFrameWidthField.fallback;
  settings.frameHeight = slides ? xml::ReadNumberField(*slides, xml::kFrameHeightField)
                                : xml::kFrameHeightField.fallback;
}

void ReadImageOptions(Slide& slide, const xml::XmlNode* image) {
  if (!image) return;
  slide.rotation = Number(*image, attribute::kRotateType);
  slide.cropEnabled = !Text(*image, attribute::kCropLeft).empty();
  if (!slide.cropEnabled) return;
  slide.cropLeft = Number(*image, attribute::kCropLeft);
  slide.cropTop = Number(*image, attribute::kCropTop);
  slide.cropRight = Number(*image, attribute::kCropRight);
  slide.cropBottom = Number(*image, attribute::kCropBottom);
}

// A missing key point keeps every default.
PanZoomKey ReadKey(const xml::XmlNode* node) {
  if (!node) return PanZoomKey{};
  return {.xPos = Number(*node, attribute::kXPos),
          .yPos = Number(*node, attribute::kYPos),
          .xScale = Number(*node, attribute::kXScale, 100),
          .yScale = Number(*node, attribute::kYScale, 100),
          .alpha = Number(*node, attribute::kAlpha, 100),
          .autoFit = TrueFlag(*node, attribute::kAutoFit),
          .shrinkToFit = TrueFlag(*node, attribute::kShrinkToFit),
          .scaleToFit = TrueFlag(*node, attribute::kScaleToFit),
          .keepAspect = TrueFlag(*node, attribute::kKeepAspect)};
}

// The first two children by position; the second one's Time is the slide's length.
void ReadMotion(Slide& slide, const xml::XmlNode* panZooms) {
  const xml::XmlNode* startNode = ChildAt(panZooms, 0);
  const xml::XmlNode* endNode = ChildAt(panZooms, 1);
  slide.start = ReadKey(startNode);
  slide.end = ReadKey(endNode);
  slide.duration =
      endNode ? Seconds(*endNode, attribute::kTime) : kDefaultHundredths / kHundredthsPerSecond;
}

Caption ReadCaption(const xml::XmlNode& node) {
  return {.text = Text(node, attribute::kContent),
          .fontName = Text(node, attribute::kFontName),
          .colour = ColourValue(node, attribute::kColour),
          .size = xml::ReadNumberField(node, xml::kCaptionSizeField),
          .xPos = xml::ReadNumberField(node, xml::kCaptionXField),
          .yPos = xml::ReadNumberField(node, xml::kCaptionYField),
          .bold = TrueFlag(node, attribute::kBold),
          .italic = TrueFlag(node, attribute::kItalic),
          .shadow = TrueFlag(node, attribute::kShadow),
          .shadowColour = ColourValue(node, attribute::kShadowColour)};
}

void ReadCaptions(Slide& slide, const xml::XmlNode* texts) {
  if (!texts) return;
  for (const xml::XmlNode* child : texts->Children()) slide.captions.push_back(ReadCaption(*child));
}

void ReadNarration(Slide& slide, const xml::XmlNode* sound) {
  if (!sound) return;
  slide.narrationEnabled = NumberFlag(*sound, attribute::kEnable);
  if (const std::string path = Text(*sound, attribute::kFileName); !path.empty())
    slide.narrationPath = path;
}

// Without a named transition the slide keeps the default transition length.
void ReadTransition(Slide& slide, const xml::XmlNode* transition) {
  const std::string name = transition ? Text(*transition, attribute::kName) : std::string();
  if (name.empty()) {
    slide.transitionId = vocabulary::kNoTransition;
    return;
  }
  slide.transitionId = vocabulary::TransitionIdForName(name);
  slide.transitionDuration = Seconds(*transition, attribute::kDuration);
}

// The photo a Slide element names; nothing when the path is too long to be one.
std::optional<std::string> PhotoPath(const xml::XmlNode& node) {
  const xml::XmlNode* image = node.FindChild(element::kImage);
  std::string path = image ? Text(*image, attribute::kFileName) : std::string();
  // A cut path could name another file; a longer one cannot be opened anyway.
  if (path.size() > kMaxPathBytes) return std::nullopt;
  return path;
}

// A new slide with its photo's path, and the picture when the photo can be loaded.
struct LoadedSlide {
  std::unique_ptr<Slide> slide;  // nothing when the path is too long to name a photo
  base::Status picture = base::Done{};
};

LoadedSlide LoadSlide(const std::optional<std::string>& path,
                      const SlidePictureLoader& loadPicture) {
  if (!path) return {};
  auto slide = std::make_unique<Slide>();
  slide->path = *path;
  base::Status picture = loadPicture(*slide);
  return {std::move(slide), std::move(picture)};
}

// The rest of what a Slide element describes.
void ReadSlide(Slide& slide, const xml::XmlNode& node) {
  ReadImageOptions(slide, node.FindChild(element::kImage));
  ReadMotion(slide, node.FindChild(element::kPanZooms));
  ReadCaptions(slide, node.FindChild(element::kTexts));
  ReadNarration(slide, node.FindChild(element::kSound));
  ReadTransition(slide, node.FindChild(element::kTransition));
}

// Pictures load on `workers` threads while the XML stays on this one; slides are taken in file
// order, so the album is the one a one-by-one read gives.
void ReadSlides(Album::SlideList& list, std::vector<std::string>& missing,
                const xml::XmlNode& slides, base::Progress& progress,
                const SlidePictureLoader& loadPicture, int workers) {
  const std::vector<xml::XmlNode*> children = slides.Children();
  if (children.empty()) return;
  progress.SetRange(0, static_cast<int>(children.size()), 1);
  progress.ShowMessage(kLoadingMessage);
  std::vector<std::optional<std::string>> paths;
  paths.reserve(children.size());
  for (const xml::XmlNode* child : children) paths.push_back(PhotoPath(*child));
  base::OrderedWork<LoadedSlide> loading(
      paths.size(), workers > 0 ? workers : base::OneWorkerPerCore(),
      [&](std::size_t i) { return LoadSlide(paths[i], loadPicture); }, progress.StopToken());
  for (std::size_t i = 0; i < children.size(); ++i) {
    std::optional<LoadedSlide> loaded = loading.Take(i);
    if (!loaded) break;
    if (loaded->slide) {
      if (!loaded->picture) {
        missing.push_back("Slide " + std::to_string(list.size() + 1) + ": " +
                          loaded->picture.GetError().message);
      }
      ReadSlide(*loaded->slide, *children[i]);
      list.push_back(std::move(loaded->slide));
    }
    if (!progress.Step()) break;
  }
}

}  // namespace

base::StatusReport ReadProject(Album& album, const fs::path& path, base::Progress& progress,
                               const SlidePictureLoader& loadPicture, int workers) {
  base::Result<std::string> text = ReadProjectText(path);
  if (!text) return {text.GetError(), {}};
  base::Result<std::unique_ptr<xml::XmlNode>> parsed = ParseProject(text.Value());
  if (!parsed) return {parsed.GetError(), {}};
  const xml::XmlNode& movie = *parsed.Value();

  MovieSettings settings = album.Settings();
  ReadMovieSettings(settings, movie);
  const xml::XmlNode* slides = movie.FindChild(element::kSlides);
  ReadFrameSize(settings, slides);
  Album::SlideList list;
  std::vector<std::string> missing;
  if (slides) ReadSlides(list, missing, *slides, progress, loadPicture, workers);
  if (!list.empty()) list.front()->selected = true;
  album = Album(std::move(settings), std::move(list));
  return {base::Done{}, std::move(missing)};
}

}  // namespace lumiframe::doc
