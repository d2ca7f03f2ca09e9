// Changing the movie settings; a frame size puts every slide's picture back in the frame.
#include "editing/settings_edits.h"

#include <string>
#include <utility>

#include "xml/movie_fields.h"

namespace lumiframe::editing {
namespace {

// Applies changes of the movie settings to the album. Both edits refuse a non-positive frame side
// first, then clamp the numbers, record the old settings in the context's step and only then write
// the new ones. If the frame size differs afterwards, every slide is recorded and refitted as part
// of the same step. The outcome carries the label, and for the settings page also a merge key made
// from it.
base::Status CheckFrameSize(int width, int height) {
  if (width > 0 && height > 0) return base::Done{};
  return base::MakeError(base::ErrorKind::kInvalidInput, "the frame size must be positive, not " +
                                                             std::to_string(width) + " x " +
                                                             std::to_string(height));
}

// The new settings with every number they change brought into what a movie holds; a
// non-positive frame side is refused before.
doc::MovieSettings ClampSettings(const doc::MovieSettings& before, doc::MovieSettings after) {
  after.frameWidth = xml::kFrameSideRange.ClampChange(before.frameWidth, after.frameWidth);
  after.frameHeight = xml::kFrameSideRange.ClampChange(before.frameHeight, after.frameHeight);
  after.frameRate = xml::kFrameRateRange.ClampChange(before.frameRate, after.frameRate);
  after.navPanel.height =
      xml::kNavPanelHeightRange.ClampChange(before.navPanel.height, after.navPanel.height);
  return after;
}

void FitAllSlides(EditContext& context) {
  // All slides are recorded before the album refits any, since undo puts back the values recorded
  // here. Recording a slide the refit leaves as it was costs nothing lasting: UndoStep::Finish
  // drops records that equal the slide.
  for (const auto& slide : context.album.MutableSlides()) context.step.KeepSlide(*slide);
  context.album.FitAllSlides();
}

// The movie page's name for what changed: one group of settings, or all of them.
std::string SettingsLabel(const doc::MovieSettings& before, const doc::MovieSettings& after) {
  // Width and height share one entry, so changing both still counts as one group.
  const std::pair<bool, const char*> groups[] = {
      {before.frameRate != after.frameRate, "Frame Rate"},
      {before.frameWidth != after.frameWidth || before.frameHeight != after.frameHeight,
       "Frame Size"},
      {before.backgroundColour != after.backgroundColour, "Background Color"},
      {before.loop != after.loop, "Loop"},
      {before.disableContextMenu != after.disableContextMenu, "Context Menu"},
      {before.link != after.link, "URL Link"},
      {before.music != after.music, "Background Music"},
      {before.preloader != after.preloader, "Preloader"},
      {before.navPanel != after.navPanel, "Navigation Panel"},
  };
  const char* label = "Movie Settings";
  int changed = 0;
  for (const auto& [differs, name] : groups) {
    if (!differs) continue;
    label = name;
    ++changed;
  }
  // A group's name is used only if it is the sole change. With frame rate and loop both changed,
  // label ends as "Loop" but changed is 2, so the general name is returned; the same happens when
  // nothing differs.
  return changed == 1 ? label : "Movie Settings";
}

}  // namespace

EditResult Perform(EditContext& context, const SetMovieSettings& edit) {
  if (base::Status size = CheckFrameSize(edit.settings.frameWidth, edit.settings.frameHeight);
      !size) {
    return size.GetError();
  }
  doc::Album& album = context.album;
  // A copy, because the refit test and the label below still need the old values after SetSettings
  // has replaced them.
  const doc::MovieSettings before = album.Settings();
  const doc::MovieSettings settings = ClampSettings(before, edit.settings);
  context.step.KeepSettings(album);
  album.SetSettings(settings);
  // Compares the clamped size, not the requested one, so a request that clamps back to the present
  // size refits nothing.
  if (before.frameWidth != settings.frameWidth || before.frameHeight != settings.frameHeight) {
    FitAllSlides(context);
  }
  std::string label = SettingsLabel(before, settings);
  // Typing in one field of the page, such as the link's address, makes one undo step.
  MergeKey key{label};
  // The key took its own copy of the label, so the label can be moved out here.
  return EditOutcome{.label = std::move(label), .mergeKey = std::move(key)};
}

EditResult Perform(EditContext& context, const SetFrameSize& edit) {
  if (base::Status size = CheckFrameSize(edit.width, edit.height); !size) return size.GetError();
  doc::Album& album = context.album;
  const int width = xml::kFrameSideRange.Clamp(edit.width);
  const int height = xml::kFrameSideRange.Clamp(edit.height);
  // Tested after clamping and before anything is recorded: a size that clamps to the present one
  // leaves the step untouched and returns an outcome without a label.
  if (album.Settings().frameWidth == width && album.Settings().frameHeight == height) {
    return EditOutcome{};
  }
  context.step.KeepSettings(album);
  doc::MovieSettings settings = album.Settings();
  settings.frameWidth = width;
  settings.frameHeight = height;
  album.SetSettings(std::move(settings));
  FitAllSlides(context);
  // No merge key is given, so two frame size edits in a row stay two undo steps.
  return EditOutcome{.label = "Frame Size"};
}

}  // namespace lumiframe::editing
