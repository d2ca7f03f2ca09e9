// Navigation panel: the band below the picture area that holds the button strip.
#include "builder/navigation_panel.h"

#include "builder/description_reading.h"
#include "builder/navigation_buttons.h"
#include "builder/rectangle_shape.h"
#include "xml/description_names.h"
#include "xml/movie_fields.h"

namespace lumiframe::builder {
namespace {

// Lays a coloured band under the picture area and sets the button strip at its right end.
// AddNavigationPanel reads the height and colour from the description, then adds the band and the
// strip. The strip's scale and offset both follow from the panel height.
constexpr vocabulary::Colour kDefaultPanelColour = vocabulary::Colour::FromRgb(0xAA, 0xAA, 0xAA);
// The strip's 136 units and the margin after it, in panel heights.
constexpr double kStripRightOffset = 4.25;

}  // namespace

void AddNavigationPanel(BuilderState& state, const xml::XmlNode& root) {
  const xml::XmlNode* nav = root.FindChild(xml::element::kNavButton);
  if (!nav) return;
  const double height = xml::ReadNumberField(*nav, xml::kNavPanelHeightField);
  const swf::Rgba colour =
      Opaque(ReadHashColour(TextAttribute(*nav, xml::attribute::kBackgroundColour))
                 .value_or(kDefaultPanelColour));
  const double width = state.values.frameWidth;
  const double top = state.values.frameHeight;

  // The line has the fill's colour, so no border stands out.
  swf::DisplayItem panel = state.movie.Add(MakeRectangleShape(width, height, colour, colour));
  panel.SetDepth(kPanelDepth);
  panel.SetName("Btn Back");
  panel.MoveTo(0, top);

  swf::DisplayItem strip = state.movie.Add(BuildButtonStrip(state));
  strip.Scale(height / kStripDesignHeight, height / kStripDesignHeight);
  // For a width of 640 and a height of 64 the scale is 2 and x is 640 - 272 = 368; the last
  // button's edge, at 132 units, lands on 632.
  strip.MoveTo(width - height * kStripRightOffset, top);
  strip.SetDepth(kButtonStripDepth);
  strip.SetName("Nav Btn");
}

}  // namespace lumiframe::builder
