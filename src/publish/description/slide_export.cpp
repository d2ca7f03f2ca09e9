// Writing one slide into a movie description.
#include "publish/description/slide_export.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/saturating.h"
#include "vocabulary/colour.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/description_names.h"
#include "xml/movie_fields.h"

namespace lumiframe::publish {
namespace {

namespace attribute = xml::attribute;
namespace element = xml::element;

// A frozen neighbour lasts this many hundredths of a second: two frames even at 12 per second.
constexpr int kFrozenTime = 20;

std::string Number(int value) { return std::to_string(value); }
std::string_view Flag(bool on) { return on ? xml::kTrue : xml::kFalse; }

// Single precision leaves exact scales a hair short (a 1200x900 photo prepared for a 640x480
// frame reports 640.00003 pixels), and truncating 99.99999 to 99 would leave a gap of six pixels
// at the frame's edge; so scales within this much of the next whole percent count as it.
constexpr float kScaleTolerance = 0.001f;

// The player scale, in percent of the picture's own size, that shows the picture at `zoom`
// percent of the frame; single precision, as stored movies were made with. The products are taken
// in 64 bits, since a zoom typed into a project file can be any int.
int KeyScale(int zoom, const imaging::PreparedPicture& picture, FrameSize frame) {
  const auto sx =
      static_cast<float>(std::int64_t{zoom} * frame.width) * 0.01f / picture.preparedWidth;
  const auto sy =
      static_cast<float>(std::int64_t{zoom} * frame.height) * 0.01f / picture.preparedHeight;
  const float scale = sx <= sy ? sx : sy;
  return base::SaturatingCast<int>(scale * 100.0f + kScaleTolerance);
}

void AddKey(xml::XmlNode& panZooms, const doc::PanZoomKey& key, int scale, int time) {
  xml::XmlNode& node = panZooms.AddChild(xml::XmlNode::MakeNode(element::kPanZoom));
  node.AddAttribute(attribute::kTime, Number(time));
  node.AddAttribute(attribute::kXScale, Number(scale));
  node.AddAttribute(attribute::kYScale, Number(scale));
  node.AddAttribute(attribute::kXPos, Number(key.xPos));
  node.AddAttribute(attribute::kYPos, Number(key.yPos));
  node.AddAttribute(attribute::kAlpha, Number(key.alpha));
}

void AddText(xml::XmlNode& texts, const doc::Caption& caption, vocabulary::Colour colour,
             int offset) {
  xml::XmlNode& node = texts.AddChild(xml::XmlNode::MakeNode(element::kText));
  node.AddAttribute(attribute::kContent, caption.text.Str());
  node.AddAttribute(attribute::kFontName, caption.fontName.Str());
  node.AddAttribute(attribute::kColour, vocabulary::ColourToText(colour));
  node.AddAttribute(xml::kCaptionSizeField.name, Number(caption.size));
  node.AddAttribute(xml::kCaptionXField.name, Number(base::SaturatingAdd(caption.xPos, offset)));
  node.AddAttribute(xml::kCaptionYField.name, Number(base::SaturatingAdd(caption.yPos, offset)));
  node.AddAttribute(attribute::kBold, Flag(caption.bold));
  node.AddAttribute(attribute::kItalic, Flag(caption.italic));
}

// A shadow lies under its caption, one pixel right and down.
void AddCaptions(xml::XmlNode& slideNode, const doc::Slide& slide) {
  if (slide.captions.empty()) return;
  xml::XmlNode& texts = slideNode.AddChild(xml::XmlNode::MakeNode(element::kTexts));
  for (const doc::Caption& caption : slide.captions) {
    if (caption.shadow) AddText(texts, caption, caption.shadowColour, 1);
    AddText(texts, caption, caption.colour, 0);
  }
}

void AddNarration(xml::XmlNode& slideNode, const doc::Slide& slide) {
  if (!slide.narrationEnabled || !slide.narrationPath) return;
  xml::XmlNode& sound = slideNode.AddChild(xml::XmlNode::MakeNode(element::kSound));
  sound.AddAttribute(attribute::kFileName, slide.narrationPath->Str());
  sound.AddAttribute(attribute::kAutoLoop, xml::kFalse);
}

void AddTransition(xml::XmlNode& slideNode, const doc::Slide& slide) {
  const auto name = vocabulary::TransitionNameForId(slide.transitionId);
  if (slide.transitionId == vocabulary::kNoTransition || !name) return;
  xml::XmlNode& transition = slideNode.AddChild(xml::XmlNode::MakeNode(element::kTransition));
  transition.AddAttribute(attribute::kName, *name);
  transition.AddAttribute(attribute::kDuration,
                          Number(base::SaturatingMultiply(slide.transitionDuration, 100)));
}

// A Slide element with its Image and the PanZooms element to fill.
std::unique_ptr<xml::XmlNode> NewSlideNode(const imaging::PreparedPicture& picture,
                                           xml::XmlNode*& panZooms) {
  auto slideNode = xml::XmlNode::MakeNode(element::kSlide);
  slideNode->AddChild(xml::XmlNode::MakeNode(element::kImage))
      .AddAttribute(attribute::kFileName, picture.path.string());
  panZooms = &slideNode->AddChild(xml::XmlNode::MakeNode(element::kPanZooms));
  return slideNode;
}

std::unique_ptr<xml::XmlNode> FrozenSlide(const doc::Slide& slide, const doc::PanZoomKey& key,
                                          const imaging::PreparedPicture& picture,
                                          FrameSize frame) {
  xml::XmlNode* panZooms = nullptr;
  auto slideNode = NewSlideNode(picture, panZooms);
  const int scale = KeyScale(key.xScale, picture, frame);
  AddKey(*panZooms, key, scale, 0);
  AddKey(*panZooms, key, scale, kFrozenTime);
  AddCaptions(*slideNode, slide);
  return slideNode;
}

}  // namespace

int MotionPicturePercent(const doc::Slide& slide) {
  return std::max(slide.start.xScale, slide.end.xScale);
}

std::unique_ptr<xml::XmlNode> ExportSlide(const doc::Slide& slide,
                                          const imaging::PreparedPicture& picture, FrameSize frame,
                                          SlideContent content) {
  xml::XmlNode* panZooms = nullptr;
  auto slideNode = NewSlideNode(picture, panZooms);
  AddKey(*panZooms, slide.start, KeyScale(slide.start.xScale, picture, frame), 0);
  AddKey(*panZooms, slide.end, KeyScale(slide.end.xScale, picture, frame),
         base::SaturatingMultiply(slide.duration, 100));
  AddCaptions(*slideNode, slide);
  if (content.includeSounds) AddNarration(*slideNode, slide);
  if (content.includeTransitions) AddTransition(*slideNode, slide);
  return slideNode;
}

std::unique_ptr<xml::XmlNode> ExportSlideEnd(const doc::Slide& slide,
                                             const imaging::PreparedPicture& picture,
                                             FrameSize frame) {
  auto slideNode = FrozenSlide(slide, slide.end, picture, frame);
  AddTransition(*slideNode, slide);
  return slideNode;
}

std::unique_ptr<xml::XmlNode> ExportSlideStart(const doc::Slide& slide,
                                               const imaging::PreparedPicture& picture,
                                               FrameSize frame) {
  return FrozenSlide(slide, slide.start, picture, frame);
}

}  // namespace lumiframe::publish
