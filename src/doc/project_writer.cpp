// Project writer: the album as a project element tree and text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doc/project_file.h"
#include "doc/replace_file.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/description_names.h"
#include "xml/movie_fields.h"
#include "xml/xml_node.h"

namespace lumiframe::doc {
namespace {

namespace fs = std::filesystem;
namespace attribute = xml::attribute;
namespace element = xml::element;

// Times and transition lengths are stored in hundredths of a second.
constexpr std::int64_t kHundredthsPerSecond = 100;

// Takes 64 bits because slide and transition lengths arrive here already multiplied into
// hundredths.
void AddNumber(xml::XmlNode& node, std::string_view name, std::int64_t value) {
  node.AddAttribute(name, std::to_string(value));
}

// The project reader takes these flags as numbers, on for anything but 0. They cannot trade places
// with AddTrueOrFalse: a "1" where the reader compares with xml::kTrue would read as off.
void AddOneOrZero(xml::XmlNode& node, std::string_view name, bool on) {
  node.AddAttribute(name, on ? "1" : "0");
}

void AddTrueOrFalse(xml::XmlNode& node, std::string_view name, bool on) {
  node.AddAttribute(name, on ? xml::kTrue : xml::kFalse);
}

void AddColour(xml::XmlNode& node, std::string_view name, vocabulary::Colour colour) {
  node.AddAttribute(name, vocabulary::ColourToText(colour));
}

// The parent owns the new node; the reference lets callers fill it in after it is linked, and must
// not outlive the tree.
xml::XmlNode& AddElement(xml::XmlNode& parent, std::string_view name) {
  return parent.AddChild(xml::XmlNode::MakeNode(name));
}

void AddMovieAttributes(xml::XmlNode& movie, const MovieSettings& settings) {
  // ParseProject compares this attribute with the same constant and refuses the file when they
  // differ, so a project saved without it could not be opened again.
  movie.AddAttribute(attribute::kAppName, xml::kProjectAppName);
  movie.AddAttribute(attribute::kVersion, "1.00");
  AddNumber(movie, xml::kFrameRateField.name, settings.frameRate);
  AddColour(movie, attribute::kBackgroundColour, settings.backgroundColour);
  // Both flags are written only when on, as the reader takes an absent one as off. An album that
  // does not loop therefore comes back that way, although a new album loops by default.
  if (settings.loop) movie.AddAttribute(attribute::kLoop, xml::kTrue);
  if (settings.disableContextMenu) movie.AddAttribute(attribute::kDisablePrint, xml::kTrue);
}

// Each group is written even when it is disabled. That keeps its values, such as the link's
// address, and it matters on reading: an element missing from the file leaves the settings of the
// album being replaced in force.
void AddMovieSettings(xml::XmlNode& movie, const Album& album) {
  const MovieSettings& settings = album.Settings();
  xml::XmlNode& link = AddElement(movie, element::kLink);
  AddOneOrZero(link, attribute::kEnable, settings.link.enabled);
  link.AddAttribute(attribute::kUrl, settings.link.url);
  link.AddAttribute(attribute::kTarget, settings.link.target);

  xml::XmlNode& music = AddElement(movie, element::kSound);
  AddOneOrZero(music, attribute::kEnable, settings.music.enabled);
  music.AddAttribute(attribute::kFileName, settings.music.path);
  music.AddAttribute(attribute::kAutoLoop, xml::kTrue);

  // Asks the album and not settings.navPanel, so a height below 1 is saved as the default height
  // that the panel is built with.
  const NavigationPanel panel = album.GetNavigationPanel();
  xml::XmlNode& navigation = AddElement(movie, element::kNavButton);
  AddOneOrZero(navigation, attribute::kEnable, panel.enabled);
  navigation.AddAttribute(attribute::kType, "1");
  AddNumber(navigation, xml::kNavPanelHeightField.name, panel.height);
  AddColour(navigation, attribute::kBackgroundColour, panel.colour);

  const Preloader& preloader = settings.preloader;
  xml::XmlNode& loadingBar = AddElement(movie, element::kPreloader);
  AddOneOrZero(loadingBar, attribute::kEnable, preloader.enabled);
  loadingBar.AddAttribute(attribute::kType, "1");
  AddColour(loadingBar, attribute::kColour, preloader.colour);
}

void AddImage(xml::XmlNode& slideNode, const Slide& slide) {
  xml::XmlNode& image = AddElement(slideNode, element::kImage);
  image.AddAttribute(attribute::kFileName, slide.path);
  AddNumber(image, attribute::kRotateType, slide.rotation);
  // There is no separate crop flag in the file: the reader turns cropping on when the left value
  // is present, even as "0". Writing the numbers of a disabled crop would switch it on, so they
  // are dropped.
  if (!slide.cropEnabled) return;
  AddNumber(image, attribute::kCropLeft, slide.cropLeft);
  AddNumber(image, attribute::kCropTop, slide.cropTop);
  AddNumber(image, attribute::kCropRight, slide.cropRight);
  AddNumber(image, attribute::kCropBottom, slide.cropBottom);
}

// The time is in hundredths of a second; the percentages and positions go out as they are.
void AddPanZoom(xml::XmlNode& panZooms, const PanZoomKey& key, std::int64_t time) {
  xml::XmlNode& node = AddElement(panZooms, element::kPanZoom);
  AddNumber(node, attribute::kTime, time);
  AddNumber(node, attribute::kXScale, key.xScale);
  AddNumber(node, attribute::kYScale, key.yScale);
  AddNumber(node, attribute::kXPos, key.xPos);
  AddNumber(node, attribute::kYPos, key.yPos);
  AddNumber(node, attribute::kAlpha, key.alpha);
  AddTrueOrFalse(node, attribute::kAutoFit, key.autoFit);
  AddTrueOrFalse(node, attribute::kShrinkToFit, key.shrinkToFit);
  AddTrueOrFalse(node, attribute::kScaleToFit, key.scaleToFit);
  AddTrueOrFalse(node, attribute::kKeepAspect, key.keepAspect);
}

void AddCaptions(xml::XmlNode& slideNode, const Slide& slide) {
  // The reader treats a missing Texts element as no captions, so an empty one is not needed.
  if (slide.captions.empty()) return;
  xml::XmlNode& texts = AddElement(slideNode, element::kTexts);
  for (const Caption& caption : slide.captions) {
    xml::XmlNode& text = AddElement(texts, element::kText);
    text.AddAttribute(attribute::kContent, caption.text);
    text.AddAttribute(attribute::kFontName, caption.fontName);
    AddColour(text, attribute::kColour, caption.colour);
    AddNumber(text, xml::kCaptionSizeField.name, caption.size);
    AddNumber(text, xml::kCaptionXField.name, caption.xPos);
    AddNumber(text, xml::kCaptionYField.name, caption.yPos);
    AddTrueOrFalse(text, attribute::kBold, caption.bold);
    AddTrueOrFalse(text, attribute::kItalic, caption.italic);
    AddTrueOrFalse(text, attribute::kShadow, caption.shadow);
    AddColour(text, attribute::kShadowColour, caption.shadowColour);
  }
}

// A slide without a narration path gets an empty file name, which the reader turns back into no
// path. The enable flag is stored apart from it, so a disabled narration keeps its path.
void AddNarration(xml::XmlNode& slideNode, const Slide& slide) {
  xml::XmlNode& sound = AddElement(slideNode, element::kSound);
  AddOneOrZero(sound, attribute::kEnable, slide.narrationEnabled);
  sound.AddAttribute(attribute::kFileName,
                     slide.narrationPath ? slide.narrationPath->Str() : std::string());
  sound.AddAttribute(attribute::kAutoLoop, xml::kFalse);
}

// An identifier the catalogue does not know is saved as no transition, as it is built.
void AddTransition(xml::XmlNode& slideNode, const Slide& slide) {
  // Leaving the element out also drops the transition length; on reading, such a slide has the
  // default length again.
  if (slide.transitionId == vocabulary::kNoTransition) return;
  const std::optional<std::string_view> name = vocabulary::TransitionNameForId(slide.transitionId);
  if (!name) return;
  xml::XmlNode& transition = AddElement(slideNode, element::kTransition);
  transition.AddAttribute(attribute::kName, *name);
  // A 3 second transition is written as 300, and the reader divides by 100 to get 3 back. The
  // 64-bit constant widens the product, so a large length does not overflow an int.
  AddNumber(transition, attribute::kDuration, slide.transitionDuration * kHundredthsPerSecond);
}

void AddSlide(xml::XmlNode& slides, const Slide& slide) {
  xml::XmlNode& node = AddElement(slides, element::kSlide);
  AddImage(node, slide);
  xml::XmlNode& panZooms = AddElement(node, element::kPanZooms);
  // The order of these two calls is part of the format: the reader takes the first child as the
  // start and the second as the end, whatever their names. The slide's length travels only in the
  // second one's time, so 5 seconds is stored there as 500.
  AddPanZoom(panZooms, slide.start, 0);
  AddPanZoom(panZooms, slide.end, slide.duration * kHundredthsPerSecond);
  AddCaptions(node, slide);
  AddNarration(node, slide);
  AddTransition(node, slide);
}

}  // namespace

std::unique_ptr<xml::XmlNode> ProjectTree(const Album& album) {
  auto movie = xml::XmlNode::MakeNode(element::kMovie);
  AddMovieAttributes(*movie, album.Settings());
  AddMovieSettings(*movie, album);
  // Added even for an album without slides, because it carries the frame size; without it the
  // reader would fall back to the default frame. Slides follow in list order, which is the order
  // they are read back in.
  xml::XmlNode& slides = AddElement(*movie, element::kSlides);
  AddNumber(slides, xml::kFrameWidthField.name, album.Settings().frameWidth);
  AddNumber(slides, xml::kFrameHeightField.name, album.Settings().frameHeight);
  for (const Slide& slide : album.Slides()) AddSlide(slides, slide);
  return movie;
}

// The temporary tree lives until the end of the statement, long enough for ToText to build the
// string that is returned.
std::string ProjectText(const Album& album) {
  return ProjectTree(album)->ToText(xml::XmlWriteOptions{});
}

// The whole text is built in memory before ReplaceFile is called, so an exception while building
// it leaves the target untouched.
base::Status WriteProject(const Album& album, const fs::path& path) {
  return ReplaceFile(path, ProjectText(album));
}

}  // namespace lumiframe::doc
