// Changing the movie settings; a frame size puts every slide's picture back in the frame.
#include "editing/settings_edits.h"

#include <string>
#include <utility>

namespace lumiframe::editing {
namespace {

base::Status CheckFrameSize(int width, int height) {
  if (width > 0 && height > 0) return base::Done{};
  return base::MakeError(base::ErrorKind::kInvalidInput, "the frame size must be positive, not " +
                                                             std::to_string(width) + " x " +
                                                             std::to_string(height));
}

void FitAllSlides(EditContext& context) {
  for (const auto& slide : context.album.MutableSlides()) context.step.KeepSlide(*slide);
  context.album.FitAllSlides();
}

// The movie page's name for what changed: one group of settings, or all of them.
std::string SettingsLabel(const doc::MovieSettings& before, const doc::MovieSettings& after) {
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
  return changed == 1 ? label : "Movie Settings";
}

}  // namespace

EditResult Perform(EditContext& context, const SetMovieSettings& edit) {
  const doc::MovieSettings& settings = edit.settings;
  if (base::Status size = CheckFrameSize(settings.frameWidth, settings.frameHeight); !size) {
    return size.GetError();
  }
  doc::Album& album = context.album;
  const doc::MovieSettings before = album.Settings();
  context.step.KeepSettings(album);
  album.SetSettings(settings);
  if (before.frameWidth != settings.frameWidth || before.frameHeight != settings.frameHeight) {
    FitAllSlides(context);
  }
  std::string label = SettingsLabel(before, settings);
  // Typing in one field of the page, such as the link's address, makes one undo step.
  MergeKey key{label};
  return EditOutcome{.label = std::move(label), .mergeKey = std::move(key)};
}

EditResult Perform(EditContext& context, const SetFrameSize& edit) {
  if (base::Status size = CheckFrameSize(edit.width, edit.height); !size) return size.GetError();
  doc::Album& album = context.album;
  if (album.Settings().frameWidth == edit.width && album.Settings().frameHeight == edit.height) {
    return EditOutcome{};
  }
  context.step.KeepSettings(album);
  doc::MovieSettings settings = album.Settings();
  settings.frameWidth = edit.width;
  settings.frameHeight = edit.height;
  album.SetSettings(std::move(settings));
  FitAllSlides(context);
  return EditOutcome{.label = "Frame Size"};
}

}  // namespace lumiframe::editing
