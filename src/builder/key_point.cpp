// KeyPoint: one pan-zoom key point of a slide, read with the defaults of the step that uses it.
#include "builder/key_point.h"

#include "builder/description_reading.h"
#include "xml/description_names.h"

namespace lumiframe::builder {

std::vector<const xml::XmlNode*> KeyPointElements(const xml::XmlNode& slide) {
  const xml::XmlNode* panZooms = slide.FindChild(xml::element::kPanZooms);
  if (!panZooms) return {};
  const auto children = panZooms->Children();
  return {children.begin(), children.end()};
}

KeyPoint ReadKeyPoint(const xml::XmlNode& panZoom, const KeyPoint& defaults) {
  return {NumberAttribute(panZoom, xml::attribute::kTime, defaults.time),
          NumberAttribute(panZoom, xml::attribute::kXScale, defaults.xScale),
          NumberAttribute(panZoom, xml::attribute::kYScale, defaults.yScale),
          NumberAttribute(panZoom, xml::attribute::kXPos, defaults.xPos),
          NumberAttribute(panZoom, xml::attribute::kYPos, defaults.yPos),
          NumberAttribute(panZoom, xml::attribute::kAlpha, defaults.alpha)};
}

}  // namespace lumiframe::builder
