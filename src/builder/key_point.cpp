// KeyPoint: one pan-zoom key point of a slide, read with the defaults of the step that uses it.
#include "builder/key_point.h"

#include "builder/description_reading.h"

namespace lumiframe::builder {

std::vector<const xml::XmlNode*> KeyPointElements(const xml::XmlNode& slide) {
  const xml::XmlNode* panZooms = slide.FindChild("PanZooms");
  if (!panZooms) return {};
  const auto children = panZooms->Children();
  return {children.begin(), children.end()};
}

KeyPoint ReadKeyPoint(const xml::XmlNode& panZoom, const KeyPoint& defaults) {
  return {NumberAttribute(panZoom, "Time", defaults.time),
          NumberAttribute(panZoom, "XScale", defaults.xScale),
          NumberAttribute(panZoom, "YScale", defaults.yScale),
          NumberAttribute(panZoom, "XPos", defaults.xPos),
          NumberAttribute(panZoom, "YPos", defaults.yPos),
          NumberAttribute(panZoom, "Alpha", defaults.alpha)};
}

}  // namespace lumiframe::builder
