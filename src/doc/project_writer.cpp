// Project writer: the album as a project element tree and text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doc/project_file.h"
#include "doc/replace_file.h"
#include "xml/movie_fields.h"
#include "xml/transition_catalogue.h"
#include "xml/xml_node.h"

namespace lumiframe::doc {
namespace {

namespace fs = std::filesystem;

// Times and transition lengths are stored in hundredths of a second.
constexpr std::int64_t kHundredthsPerSecond = 100;

void AddNumber(xml::XmlNode& node, std::string_view name, std::int64_t value) {
  node.AddAttribute(name, std::to_string(value));
}

void AddOneOrZero(xml::XmlNode& node, std::string_view name, bool on) {
  node.AddAttribute(name, on ? "1" : "0");
}

void AddTrueOrFalse(xml::XmlNode& node, std::string_view name, bool on) {
  node.AddAttribute(name, on ? "True" : "False");
}

void AddColour(xml::XmlNode& node, std::string_view name, xml::Colour colour) {
  node.AddAttribute(name, xml::ColourToText(colour));
}

xml::XmlNode& AddElement(xml::XmlNode& parent, std::string_view name) {
  return parent.AddChild(xml::XmlNode::MakeNode(name));
}

void AddMovieAttributes(xml::XmlNode& movie, const MovieSettings& settings) {
  movie.AddAttribute("AppName", "LMF");
  movie.AddAttribute("Version", "1.00");
  AddNumber(movie, xml::kFrameRateField.name, settings.frameRate);
  AddColour(movie, "BGColor", settings.backgroundColour);
  if (settings.loop) movie.AddAttribute("Loop", "True");
  if (settings.disableContextMenu) movie.AddAttribute("DisablePrint", "True");
}

void AddMovieSettings(xml::XmlNode& movie, const Album& album) {
  const MovieSettings& settings = album.Settings();
  xml::XmlNode& link = AddElement(movie, "Link");
  AddOneOrZero(link, "Enable", settings.link.enabled);
  link.AddAttribute("URL", settings.link.url);
  link.AddAttribute("Target", settings.link.target);

  xml::XmlNode& music = AddElement(movie, "Sound");
  AddOneOrZero(music, "Enable", settings.music.enabled);
  music.AddAttribute("FileName", settings.music.path);
  music.AddAttribute("AutoLoop", "True");

  const NavigationPanel panel = album.GetNavigationPanel();
  xml::XmlNode& navigation = AddElement(movie, "NavButton");
  AddOneOrZero(navigation, "Enable", panel.enabled);
  navigation.AddAttribute("Type", "1");
  AddNumber(navigation, xml::kNavPanelHeightField.name, panel.height);
  AddColour(navigation, "BGColor", panel.colour);

  const Preloader& preloader = settings.preloader;
  xml::XmlNode& loadingBar = AddElement(movie, "Preloader");
  AddOneOrZero(loadingBar, "Enable", preloader.enabled);
  loadingBar.AddAttribute("Type", "1");
  AddColour(loadingBar, "Color", preloader.colour);
}

void AddImage(xml::XmlNode& slideNode, const Slide& slide) {
  xml::XmlNode& image = AddElement(slideNode, "Image");
  image.AddAttribute("FileName", slide.path);
  AddNumber(image, "RotateType", slide.rotation);
  if (!slide.cropEnabled) return;
  AddNumber(image, "CropLeft", slide.cropLeft);
  AddNumber(image, "CropTop", slide.cropTop);
  AddNumber(image, "CropRight", slide.cropRight);
  AddNumber(image, "CropBottom", slide.cropBottom);
}

void AddPanZoom(xml::XmlNode& panZooms, const PanZoomKey& key, std::int64_t time) {
  xml::XmlNode& node = AddElement(panZooms, "PanZoom");
  AddNumber(node, "Time", time);
  AddNumber(node, "XScale", key.xScale);
  AddNumber(node, "YScale", key.yScale);
  AddNumber(node, "XPos", key.xPos);
  AddNumber(node, "YPos", key.yPos);
  AddNumber(node, "Alpha", key.alpha);
  AddTrueOrFalse(node, "Auto", key.autoFit);
  AddTrueOrFalse(node, "Shrink", key.shrinkToFit);
  AddTrueOrFalse(node, "Scale", key.scaleToFit);
  AddTrueOrFalse(node, "Aspect", key.keepAspect);
}

void AddCaptions(xml::XmlNode& slideNode, const Slide& slide) {
  if (slide.captions.empty()) return;
  xml::XmlNode& texts = AddElement(slideNode, "Texts");
  for (const Caption& caption : slide.captions) {
    xml::XmlNode& text = AddElement(texts, "Text");
    text.AddAttribute("Content", caption.text);
    text.AddAttribute("FontName", caption.fontName);
    AddColour(text, "Color", caption.colour);
    AddNumber(text, xml::kCaptionSizeField.name, caption.size);
    AddNumber(text, xml::kCaptionXField.name, caption.xPos);
    AddNumber(text, xml::kCaptionYField.name, caption.yPos);
    AddTrueOrFalse(text, "Bold", caption.bold);
    AddTrueOrFalse(text, "Italic", caption.italic);
    AddTrueOrFalse(text, "Shadow", caption.shadow);
    AddColour(text, "ShadowColor", caption.shadowColour);
  }
}

void AddNarration(xml::XmlNode& slideNode, const Slide& slide) {
  xml::XmlNode& sound = AddElement(slideNode, "Sound");
  AddOneOrZero(sound, "Enable", slide.narrationEnabled);
  sound.AddAttribute("FileName", slide.narrationPath ? slide.narrationPath->Str() : std::string());
  sound.AddAttribute("AutoLoop", "False");
}

// An identifier the catalogue does not know is saved as no transition, as it is built.
void AddTransition(xml::XmlNode& slideNode, const Slide& slide) {
  if (slide.transitionId == xml::kNoTransition) return;
  const std::optional<std::string_view> name = xml::TransitionNameForId(slide.transitionId);
  if (!name) return;
  xml::XmlNode& transition = AddElement(slideNode, "Transition");
  transition.AddAttribute("Name", *name);
  AddNumber(transition, "Duration", slide.transitionDuration * kHundredthsPerSecond);
}

void AddSlide(xml::XmlNode& slides, const Slide& slide) {
  xml::XmlNode& node = AddElement(slides, "Slide");
  AddImage(node, slide);
  xml::XmlNode& panZooms = AddElement(node, "PanZooms");
  AddPanZoom(panZooms, slide.start, 0);
  AddPanZoom(panZooms, slide.end, slide.duration * kHundredthsPerSecond);
  AddCaptions(node, slide);
  AddNarration(node, slide);
  AddTransition(node, slide);
}

std::string ProjectText(const Album& album) {
  xml::XmlNode movie("Movie", "");
  AddMovieAttributes(movie, album.Settings());
  AddMovieSettings(movie, album);
  xml::XmlNode& slides = AddElement(movie, "Slides");
  AddNumber(slides, xml::kFrameWidthField.name, album.Settings().frameWidth);
  AddNumber(slides, xml::kFrameHeightField.name, album.Settings().frameHeight);
  for (const Slide& slide : album.Slides()) AddSlide(slides, slide);
  return movie.ToText(xml::XmlWriteOptions{});
}

}  // namespace

base::Status WriteProject(const Album& album, const fs::path& path) {
  return ReplaceFile(path, ProjectText(album));
}

}  // namespace lumiframe::doc
