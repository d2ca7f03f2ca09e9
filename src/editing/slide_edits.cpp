// Writing one value into the slides an edit names.
#include "editing/slide_edits.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editing/edit_targets.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/movie_fields.h"

namespace lumiframe::editing {
namespace {

// Consecutive changes of one field of one slide are one undo step; the apply buttons are not.
std::optional<MergeKey> TypingKey(const SlideTarget& target, const char* field, int part = 0) {
  // A key names a single slide, which a target of another kind cannot supply. Typing 1 and then 12
  // as the duration of one slide gives two equal keys, {"Duration", slide, 0}.
  if (target.kind != SlideTarget::Kind::kOne) return std::nullopt;
  return MergeKey{field, target.slide, part};
}

// Resolves the target, then lets `write` change each of its slides.
template <typename Write>
EditResult WriteSlides(EditContext& context, const SlideTarget& target, const char* label,
                       std::optional<MergeKey> mergeKey, Write write) {
  // If the target cannot be resolved, the error returns before any slide is recorded or written.
  base::Result<std::vector<doc::Slide*>> slides = ResolveTarget(context.album, target);
  if (!slides) return slides.GetError();
  // KeepSlide records the slide's values and returns the same slide. As an argument it is
  // evaluated before the body of `write` runs, so the record holds the values from before the
  // change.
  for (doc::Slide* slide : slides.Value()) write(context.step.KeepSlide(*slide));
  return EditOutcome{.label = label, .mergeKey = std::move(mergeKey)};
}

// The new key with every number it changes brought into what a movie holds; the fit flags pass
// as they are.
doc::PanZoomKey ClampKey(const doc::PanZoomKey& before, doc::PanZoomKey after) {
  after.xPos = xml::kPositionRange.ClampChange(before.xPos, after.xPos);
  after.yPos = xml::kPositionRange.ClampChange(before.yPos, after.yPos);
  after.xScale = xml::kZoomRange.ClampChange(before.xScale, after.xScale);
  after.yScale = xml::kZoomRange.ClampChange(before.yScale, after.yScale);
  after.alpha = xml::kAlphaRange.ClampChange(before.alpha, after.alpha);
  return after;
}

}  // namespace

int ClampSeconds(int seconds) { return xml::kSecondsRange.Clamp(seconds); }

EditResult Perform(EditContext& context, const SetDuration& edit) {
  const int seconds = ClampSeconds(edit.seconds);
  return WriteSlides(context, edit.slides, "Duration", TypingKey(edit.slides, "Duration"),
                     [&](doc::Slide& slide) { slide.duration = seconds; });
}

EditResult Perform(EditContext& context, const SetTransitionDuration& edit) {
  // A value is out of range when clamping alters it. For one slide it is still clamped and
  // written, so 1000 becomes 999; for any other target the edit does nothing and reports an empty
  // outcome. SetDuration differs here: it clamps for every target.
  const bool inRange = edit.seconds == ClampSeconds(edit.seconds);
  if (!inRange && edit.slides.kind != SlideTarget::Kind::kOne) return EditOutcome{};
  const int seconds = ClampSeconds(edit.seconds);
  return WriteSlides(context, edit.slides, "Transition Duration",
                     TypingKey(edit.slides, "Transition Duration"),
                     [&](doc::Slide& slide) { slide.transitionDuration = seconds; });
}

EditResult Perform(EditContext& context, const SetTransition& edit) {
  // The identifier is checked before the target is resolved, so an unknown one changes no slide.
  // Without a merge key, each choice of a transition is an undo step of its own.
  if (vocabulary::FindTransition(edit.transitionId) == nullptr) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           "no transition has the identifier " + std::to_string(edit.transitionId));
  }
  return WriteSlides(context, edit.slides, "Transition", std::nullopt,
                     [&](doc::Slide& slide) { slide.transitionId = edit.transitionId; });
}

EditResult Perform(EditContext& context, const RandomizeTransitions&) {
  return WriteSlides(context, SlideTarget::All(), "Randomize", std::nullopt,
                     [&](doc::Slide& slide) {
                       // Drawn inside the lambda, once for each slide; a draw made outside it
                       // would give all slides the same transition.
                       slide.transitionId = vocabulary::RandomTransition(context.random);
                     });
}

EditResult Perform(EditContext& context, const SetPanZoomKey& edit) {
  // The key point goes into the merge key, so typing in the start key and then in the end key of
  // one slide makes two undo steps.
  const int part = static_cast<int>(edit.point);
  return WriteSlides(context, edit.slides, "Pan/Zoom", TypingKey(edit.slides, "Pan/Zoom", part),
                     [&](doc::Slide& slide) {
                       doc::PanZoomKey& key =
                           edit.point == KeyPoint::kStart ? slide.start : slide.end;
                       // The right-hand side reads the slide's old key before the assignment
                       // replaces it. With several slides, the same new key is therefore compared
                       // with each slide's own earlier numbers.
                       key = ClampKey(key, edit.key);
                     });
}

EditResult Perform(EditContext& context, const SetNarration& edit) {
  // The flag and the path are written under one record of the slide, so a single undo puts both
  // back.
  return WriteSlides(context, {SlideTarget::Kind::kOne, edit.slide}, "Narration", std::nullopt,
                     [&](doc::Slide& slide) {
                       slide.narrationEnabled = edit.enabled;
                       slide.narrationPath = edit.path;
                     });
}

}  // namespace lumiframe::editing
