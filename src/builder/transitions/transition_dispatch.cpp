// BuildTransition: a catalogue row sent to its family with the row's clip order and parameters.
#include "builder/transition_families.h"

namespace lumiframe::builder {

// Routes one transition to the builder for its family, chosen by the row's family value. State,
// clips and duration go to each builder unchanged, while direction, axis and mode come from the
// row and reach only the families that take them. The switch has no default, so a family value
// without a case here builds nothing and reports nothing.
void BuildTransition(BuilderState& state, const vocabulary::TransitionRow& row,
                     const TransitionClips& clips, std::int64_t duration) {
  using vocabulary::TransitionFamily;
  switch (row.family) {
    case TransitionFamily::kNone:
      // Returns before touching the state, so such a row adds no items and no frames.
      return;
    case TransitionFamily::kFade:
      return BuildFadeTransition(state, clips, duration);
    case TransitionFamily::kSlide:
      // Mode picks the path's start: kCover begins at the outside offset, any other value at zero,
      // with the same step per frame.
      return BuildSlideTransition(state, clips, duration, row.direction, row.mode);
    case TransitionFamily::kPush:
      return BuildPushTransition(state, clips, duration, row.direction);
    case TransitionFamily::kNewsflash:
      return BuildNewsflashTransition(state, clips, duration);
    case TransitionFamily::kBox:
      return BuildBoxTransition(state, clips, duration, row.mode);
    case TransitionFamily::kSplit:
      // Split needs both values from its row; Blinds below takes the axis alone.
      return BuildSplitTransition(state, clips, duration, row.axis, row.mode);
    case TransitionFamily::kStrips:
      return BuildStripsTransition(state, clips, duration, row.direction);
    case TransitionFamily::kDiamond:
      return BuildDiamondTransition(state, clips, duration);
    case TransitionFamily::kCircle:
      return BuildCircleTransition(state, clips, duration);
    case TransitionFamily::kWipe:
      return BuildWipeTransition(state, clips, duration, row.direction);
    case TransitionFamily::kBlinds:
      return BuildBlindsTransition(state, clips, duration, row.axis);
    case TransitionFamily::kCheckerAcross:
      return BuildCheckerAcrossTransition(state, clips, duration);
    case TransitionFamily::kCheckerDown:
      return BuildCheckerDownTransition(state, clips, duration);
    case TransitionFamily::kPlus:
      return BuildPlusTransition(state, clips, duration);
  }
}

}  // namespace lumiframe::builder
