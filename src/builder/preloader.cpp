// Preloader: two opening frames that show a loading bar and loop until the whole movie arrived.
#include "builder/preloader.h"

#include "builder/description_reading.h"
#include "builder/rectangle_shape.h"
#include "swf/shape.h"
#include "xml/description_names.h"

namespace lumiframe::builder {
namespace {

// The frame's outline is 201 pixels wide; the bar fills its inside.
constexpr double kFrameOuterWidth = 202;
// Out of 255, so a little under half opaque.
constexpr std::uint8_t kBarAlpha = 120;

// Wraps the shape in a movie clip because scripts address the bar by instance name and set its
// _xscale.
std::shared_ptr<const swf::MovieClip> OneShapeClip(std::shared_ptr<swf::Shape> shape) {
  auto clip = std::make_shared<swf::MovieClip>();
  clip->Add(std::shared_ptr<const swf::Shape>(std::move(shape)));
  clip->NextFrame();
  return clip;
}

// Translucent, so the picture area's background shows through, and outlined by a hairline as
// translucent.
std::shared_ptr<const swf::MovieClip> BarClip(vocabulary::Colour colour) {
  const swf::Rgba translucent{colour.Red(), colour.Green(), colour.Blue(), kBarAlpha};
  auto shape = std::make_shared<swf::Shape>();
  shape->SetRightFill(shape->AddSolidFill(translucent));
  shape->SetLine(0, translucent);
  // One pixel inside the box that FrameClip draws on every side.
  DrawBox(*shape, 2, 2, 201, 6);
  return OneShapeClip(std::move(shape));
}

std::shared_ptr<const swf::MovieClip> FrameClip(vocabulary::Colour colour) {
  auto shape = std::make_shared<swf::Shape>();
  // No fill is set, so only the outline is drawn and the bar stays visible inside it.
  shape->SetLine(1, {colour.Red(), colour.Green(), colour.Blue(), 255});
  DrawBox(*shape, 1, 1, 202, 7);
  return OneShapeClip(std::move(shape));
}

swf::DisplayItem Place(BuilderState& state, std::shared_ptr<const swf::MovieClip> clip,
                       const char* name, int depth) {
  swf::DisplayItem item = state.movie.Add(std::move(clip));
  // Bar and frame get the same origin, which keeps them aligned. In a 640 by 480 picture area that
  // is x = (640 - 202) / 2 = 219 and y = 240, with the box just below the middle line.
  item.MoveTo((state.values.frameWidth - kFrameOuterWidth) * 0.5, state.values.frameHeight * 0.5);
  item.SetName(name);
  item.SetDepth(depth);
  return item;
}

}  // namespace

void AddPreloader(BuilderState& state, const xml::XmlNode& root) {
  const xml::XmlNode* preloader = root.FindChild(xml::element::kPreloader);
  if (!preloader) return;
  const vocabulary::Colour colour =
      ReadHashColour(TextAttribute(*preloader, xml::attribute::kColour))
          .value_or(vocabulary::kBlack);
  const swf::DisplayItem bar = Place(state, BarClip(colour), "bar_mc", kLoadingBarDepth);
  const swf::DisplayItem frame = Place(state, FrameClip(colour), "board_mc", kLoadingFrameDepth);

  // The label must be on the first of the two frames, so that each jump back measures the bytes
  // again.
  state.movie.LabelFrame("Preloader");
  state.AddScript("byteloaded = _root.getBytesLoaded();");
  state.AddScript("bytetotal = _root.getBytesTotal();");
  // With 50000 of 200000 bytes loaded this gives 25, and the next script sets it as the bar's
  // width in percent.
  state.AddScript("loaded = int ((byteloaded / bytetotal) * 100);");
  state.AddScript("bar_mc._xscale = loaded;");
  state.CloseFrame();
  // Compares the values read in the frame before. Once they are equal there is no jump and
  // playback runs on.
  state.AddScript("if(byteloaded < bytetotal){_root.gotoAndPlay('Preloader');}");
  state.CloseFrame();
  // Removed only after the second frame is closed, so both clips show throughout the loop. The
  // navigation panel uses the same depths, 9000 and 9001, and a depth holds one object at a time.
  state.movie.Remove(bar);
  state.movie.Remove(frame);
}

}  // namespace lumiframe::builder
