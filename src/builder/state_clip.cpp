// StateClip: a one-frame clip of a slide frozen at one of its key points, for the transitions.
#include "builder/state_clip.h"

#include "builder/key_point.h"
#include "builder/rectangle_shape.h"

namespace lumiframe::builder {
namespace {

constexpr int kPictureDepth = 3;  // above the mask (1) and the background (2)

// A missing key point element reads like one without attributes.
KeyPoint StateKeyPoint(const xml::XmlNode& slide, int keyIndex) {
  const auto elements = KeyPointElements(slide);
  if (keyIndex < 0 || static_cast<std::size_t>(keyIndex) >= elements.size()) return kStateDefaults;
  return ReadKeyPoint(*elements[keyIndex], kStateDefaults);
}

}  // namespace

std::shared_ptr<const swf::MovieClip> MakeStateClip(const BuilderState& state,
                                                    const xml::XmlNode& slide, Picture& picture,
                                                    int keyIndex) {
  if (!picture) picture = LoadSlidePicture(slide, state.sinks);
  if (!picture) return nullptr;
  const KeyPoint key = StateKeyPoint(slide, keyIndex);
  const swf::Rgba background = Opaque(state.values.backgroundColour);
  const std::shared_ptr<const swf::Shape> area =
      MakeRectangleShape(state.values.frameWidth, state.values.frameHeight, background, background);
  auto clip = std::make_shared<swf::MovieClip>();
  clip->Add(area).SetMaskLevel(kPictureDepth);
  clip->Add(area);
  swf::DisplayItem item = clip->Add(picture);
  item.MoveTo(key.xPos, key.yPos);
  item.Scale(key.xScale / 100.0, key.yScale / 100.0);
  item.MultColor(1, 1, 1, key.alpha / 100.0);
  clip->NextFrame();
  return clip;
}

}  // namespace lumiframe::builder
