// Captions: a slide's texts, placed over its picture in the fonts the build prepared for them.
#include "builder/captions.h"

#include <memory>

#include "builder/caption_fonts.h"
#include "builder/description_reading.h"
#include "swf/text.h"
#include "xml/description_names.h"
#include "xml/movie_fields.h"

namespace lumiframe::builder {
namespace {

swf::Rgba CaptionColour(const xml::XmlNode& entry) {
  const vocabulary::Colour colour =
      ReadHashColour(TextAttribute(entry, xml::attribute::kColour)).value_or(vocabulary::kWhite);
  return {colour.Red(), colour.Green(), colour.Blue(), 255};
}

}  // namespace

void PrepareCaptionFonts(BuilderState& state, const xml::XmlNode& slides) {
  for (const xml::XmlNode* slide : slides.Children()) {
    for (const xml::XmlNode* entry : CaptionEntries(*slide)) {
      state.captionFonts.Collect(CaptionFontRequest(*entry),
                                 TextAttribute(*entry, xml::attribute::kContent));
    }
  }
  state.captionFonts.Load(state.temporaryDirectory, state.sinks);
}

void ReleaseCaptionFonts(BuilderState& state) { state.captionFonts.Release(); }

void PlaceCaptions(BuilderState& state, const xml::XmlNode& slide) {
  const auto entries = CaptionEntries(slide);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const xml::XmlNode& entry = *entries[k];
    auto font = state.captionFonts.Find(CaptionFontRequest(entry));
    if (!font) return;  // this caption and the slide's later ones cannot be drawn
    const std::int32_t size = xml::ReadNumberField(entry, xml::kCaptionSizeField);
    auto text = std::make_shared<swf::Text>();
    text->SetFont(std::move(font));
    text->SetHeight(size);
    text->SetColor(CaptionColour(entry));
    text->AddUtf8String(TextAttribute(entry, xml::attribute::kContent));
    const double x = xml::ReadNumberField(entry, xml::kCaptionXField);
    const double y = xml::ReadNumberField(entry, xml::kCaptionYField);
    swf::DisplayItem item = state.movie.Add(std::shared_ptr<const swf::Text>(std::move(text)));
    // A text's origin is its first baseline; adding the size brings the top of the text near y.
    item.Move(x, y + size);
    item.SetDepth(depth::kFirstCaption + static_cast<int>(k));
    state.captionSlots[k] = item;
  }
}

void RemoveCaptions(BuilderState& state) {
  for (swf::DisplayItem& slot : state.captionSlots) {
    state.movie.Remove(slot);
    slot = {};
  }
}

}  // namespace lumiframe::builder
