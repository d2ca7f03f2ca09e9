// Movie settings: the movie-wide values and opening items a description asks for.
#include "builder/movie_settings.h"

#include "builder/description_reading.h"
#include "builder/rectangle_shape.h"
#include "xml/description_names.h"
#include "xml/movie_fields.h"

namespace lumiframe::builder {
namespace {

// The navigation panel sits below the picture area, so it adds to the stage's height (summed in
// double, so hostile heights cannot overflow).
double StageHeight(const xml::XmlNode& root, int frameHeight) {
  const xml::XmlNode* panel = root.FindChild(xml::element::kNavButton);
  if (!panel) return frameHeight;
  return frameHeight + static_cast<double>(xml::ReadNumberField(*panel, xml::kNavPanelHeightField));
}

swf::DisplayItem PlaceOneShapeClip(BuilderState& state, std::shared_ptr<swf::Shape> shape,
                                   int depth) {
  auto clip = std::make_shared<swf::MovieClip>();
  clip->Add(std::move(shape));
  clip->NextFrame();
  swf::DisplayItem item = state.movie.Add(std::shared_ptr<const swf::MovieClip>(std::move(clip)));
  item.SetDepth(depth);
  return item;
}

}  // namespace

void ApplyMovieSettings(BuilderState& state, const xml::XmlNode& root, const xml::XmlNode& slides) {
  MovieValues& values = state.values;
  values.frameWidth = xml::ReadNumberField(slides, xml::kFrameWidthField);
  values.frameHeight = xml::ReadNumberField(slides, xml::kFrameHeightField);
  state.movie.SetDimension(values.frameWidth, StageHeight(root, values.frameHeight));
  state.loop = FlagAttribute(root, xml::attribute::kLoop);
  values.frameRate = xml::kFrameRateField.Clamp(xml::ReadNumberField(root, xml::kFrameRateField));
  state.movie.SetRate(values.frameRate);
  if (auto colour = ReadHashColour(TextAttribute(root, xml::attribute::kBackgroundColour))) {
    values.backgroundColour = *colour;
  }
  const vocabulary::Colour bg = values.backgroundColour;
  state.movie.SetBackground({bg.Red(), bg.Green(), bg.Blue()});
}

void PlaceStage(BuilderState& state) {
  // One pixel short of W and H: the 1-pixel line takes the outline to the area's edge.
  const double right = state.values.frameWidth - 1.0;
  const double bottom = state.values.frameHeight - 1.0;
  const swf::Rgba colour = Opaque(state.values.backgroundColour);
  PlaceOneShapeClip(state, MakeRectangleShape(right, bottom, colour, colour), depth::kStageMask)
      .SetMaskLevel(depth::kStageMaskReach);
  PlaceOneShapeClip(state, MakeRectangleShape(right, bottom, colour, colour),
                    depth::kStageBackground);
}

void AddContextMenuFrame(BuilderState& state, const xml::XmlNode& root) {
  if (!FlagAttribute(root, xml::attribute::kDisablePrint)) return;
  state.AddScript("Stage.showMenu = false;");
  state.CloseFrame();
}

}  // namespace lumiframe::builder
