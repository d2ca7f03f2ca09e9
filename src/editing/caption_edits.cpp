// Captions of one slide, held in drawing order; the page lists them the other way round.
#include "editing/caption_edits.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "editing/edit_targets.h"
#include "xml/movie_fields.h"

namespace lumiframe::editing {
namespace {

constexpr int kFileNameCaptionPosition = 5;

doc::Caption WithPrompt(doc::Caption caption) {
  if (caption.text.Empty()) caption.text = kCaptionPrompt;
  return caption;
}

// A new caption's numbers brought into what a movie holds: the style comes from the settings
// store, which the user may have edited.
doc::Caption Clamped(doc::Caption caption) {
  caption.size = xml::kCaptionSizeRange.Clamp(caption.size);
  caption.xPos = xml::kCaptionPositionRange.Clamp(caption.xPos);
  caption.yPos = xml::kCaptionPositionRange.Clamp(caption.yPos);
  return caption;
}

// The one field an edit of the caption page changes, so typing in it merges into one undo step
// while a change of another field starts a new one; nothing when several change at once.
std::optional<std::string> ChangedField(const doc::Caption& before, const doc::Caption& after) {
  const std::pair<bool, const char*> fields[] = {
      {before.text != after.text, "Text"},
      {before.fontName != after.fontName, "Font"},
      {before.colour != after.colour, "Color"},
      {before.size != after.size, "Size"},
      {before.xPos != after.xPos || before.yPos != after.yPos, "Position"},
      {before.bold != after.bold, "Bold"},
      {before.italic != after.italic, "Italic"},
      {before.shadow != after.shadow || before.shadowColour != after.shadowColour, "Shadow"},
  };
  std::optional<std::string> changed;
  for (const auto& [differs, name] : fields) {
    if (!differs) continue;
    if (changed) return std::nullopt;
    changed = name;
  }
  return changed;
}

int CaptionCount(const doc::Slide& slide) { return static_cast<int>(slide.captions.size()); }

base::Status CheckCaptionIndex(const doc::Slide& slide, int index) {
  if (index >= 0 && index < CaptionCount(slide)) return base::Done{};
  return base::MakeError(base::ErrorKind::kInvalidInput, "the slide has no caption " +
                                                             std::to_string(index + 1) + " of " +
                                                             std::to_string(CaptionCount(slide)));
}

doc::Caption& CaptionAt(doc::Slide& slide, int index) {
  return slide.captions[static_cast<std::size_t>(index)];
}

}  // namespace

EditResult Perform(EditContext& context, const AddCaption& edit) {
  base::Result<doc::Slide*> slide = FindSlide(context.album, edit.slide);
  if (!slide) return slide.GetError();
  context.step.KeepSlide(*slide.Value()).captions.push_back(Clamped(WithPrompt(edit.caption)));
  return EditOutcome{.label = "Add Caption"};
}

EditResult Perform(EditContext& context, const SetCaption& edit) {
  base::Result<doc::Slide*> slide = FindSlide(context.album, edit.slide);
  if (!slide) return slide.GetError();
  if (base::Status found = CheckCaptionIndex(*slide.Value(), edit.index); !found) {
    return found.GetError();
  }
  doc::Caption& caption = CaptionAt(context.step.KeepSlide(*slide.Value()), edit.index);
  doc::Caption changed = WithPrompt(edit.caption);
  // Numbers out of range leave the value, as the page's fields refuse them.
  if (!xml::kCaptionSizeRange.Holds(changed.size)) changed.size = caption.size;
  if (!xml::kCaptionPositionRange.Holds(changed.xPos)) changed.xPos = caption.xPos;
  if (!xml::kCaptionPositionRange.Holds(changed.yPos)) changed.yPos = caption.yPos;
  std::optional<MergeKey> key;
  if (std::optional<std::string> field = ChangedField(caption, changed)) {
    key = MergeKey{"Caption " + *field, edit.slide, edit.index};
  }
  caption = std::move(changed);
  return EditOutcome{.label = "Caption", .mergeKey = std::move(key)};
}

EditResult Perform(EditContext& context, const RemoveCaption& edit) {
  base::Result<doc::Slide*> slide = FindSlide(context.album, edit.slide);
  if (!slide) return slide.GetError();
  if (base::Status found = CheckCaptionIndex(*slide.Value(), edit.index); !found) {
    return found.GetError();
  }
  auto& captions = context.step.KeepSlide(*slide.Value()).captions;
  captions.erase(captions.begin() + edit.index);
  return EditOutcome{.label = "Remove Caption"};
}

EditResult Perform(EditContext& context, const MoveCaption& edit) {
  base::Result<doc::Slide*> slide = FindSlide(context.album, edit.slide);
  if (!slide) return slide.GetError();
  const int count = CaptionCount(*slide.Value());
  // Row 0 shows the last caption, so a row up is a place later in the slide's list.
  const int index = count - 1 - edit.row;
  if (base::Status found = CheckCaptionIndex(*slide.Value(), index); !found) {
    return found.GetError();
  }
  const int other = edit.direction == MoveCaption::Direction::kUp ? index + 1 : index - 1;
  if (other < 0 || other >= count) return EditOutcome{};
  doc::Slide& writable = context.step.KeepSlide(*slide.Value());
  std::swap(CaptionAt(writable, index), CaptionAt(writable, other));
  return EditOutcome{.label = "Move Caption"};
}

EditResult Perform(EditContext& context, const FillFileName& edit) {
  for (const auto& slide : context.album.MutableSlides()) {
    doc::Caption caption = edit.style;
    caption.text = std::filesystem::path(slide->path.Str()).stem().string();
    caption.xPos = kFileNameCaptionPosition;
    caption.yPos = kFileNameCaptionPosition;
    context.step.KeepSlide(*slide).captions.push_back(Clamped(std::move(caption)));
  }
  return EditOutcome{.label = "Fill File Name"};
}

}  // namespace lumiframe::editing
