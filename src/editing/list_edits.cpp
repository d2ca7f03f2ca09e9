// Adding, removing and rearranging slides, with the selection and scrolling that follow.
#include "editing/list_edits.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "editing/selection.h"

namespace lumiframe::editing {
namespace {

constexpr int kShuffleWindow = 10;  // slides a shuffle rearranges at most
constexpr int kMaxExtraShuffles = 10;

// The standard shuffle: each position from the second on trades places with one at or before it.
void ShuffleOnce(std::vector<int>& indices, base::RandomGenerator& random) {
  for (std::size_t i = 1; i < indices.size(); ++i) {
    std::swap(indices[i], indices[static_cast<std::size_t>(random.Next()) % (i + 1)]);
  }
}

// Positions 0..count-1, shuffled once and then again a random number of times.
std::vector<int> ShuffledIndices(int count, base::RandomGenerator& random) {
  std::vector<int> indices(static_cast<std::size_t>(count));
  std::iota(indices.begin(), indices.end(), 0);
  int shuffles = 0;
  do {
    ShuffleOnce(indices, random);
    ++shuffles;
  } while (shuffles - 1 < random.Next() % kMaxExtraShuffles);
  return indices;
}

// The first selected slide, when there is one and `canMove` allows it to move.
std::optional<int> MovableSelected(const doc::Album& album, bool canMove(int index, int count)) {
  const int index = FirstSelectedIndex(album);
  if (index < 0 || !canMove(index, album.SlideCount())) return std::nullopt;
  return index;
}

// A place in the list is before one of its slides or at its end: 0 to the slide count.
base::Status CheckPlace(const doc::Album& album, int place) {
  if (place >= 0 && place <= album.SlideCount()) return base::Done{};
  const std::string count = std::to_string(album.SlideCount());
  return base::MakeError(base::ErrorKind::kInvalidInput, "place " + std::to_string(place) +
                                                             " is not in the list of " + count +
                                                             " slides (0 to " + count + ")");
}

// Takes the selected slides out of the album, in list order.
std::vector<std::unique_ptr<doc::Slide>> TakeSelected(doc::Album& album) {
  std::vector<std::unique_ptr<doc::Slide>> taken;
  for (int i = album.SlideCount() - 1; i >= 0; --i) {
    if (album.SlideAt(i).selected) taken.push_back(album.TakeSlide(i));
  }
  std::ranges::reverse(taken);
  return taken;
}

void InsertSlides(doc::Album& album, int index, std::vector<std::unique_ptr<doc::Slide>> slides) {
  for (auto& slide : slides) album.InsertSlide(index++, std::move(slide));
}

// The anchor is a position; slides that move under it take it along with the slide it names.
class AnchorKeeper {
 public:
  explicit AnchorKeeper(const EditContext& context)
      : slide_(context.anchor >= 1 && context.anchor <= context.album.SlideCount()
                   ? &context.album.SlideAt(context.anchor - 1)
                   : nullptr) {}

  void Restore(EditContext& context) const {
    if (!slide_) return;
    const doc::SlideRange slides = context.album.Slides();
    const auto found = std::find_if(slides.begin(), slides.end(),
                                    [this](const doc::Slide& s) { return &s == slide_; });
    context.anchor = static_cast<int>(found - slides.begin()) + 1;
  }

 private:
  const doc::Slide* slide_;
};

}  // namespace

EditResult Perform(EditContext& context, AddSlides& edit) {
  if (std::ranges::any_of(edit.slides, [](const auto& slide) { return slide == nullptr; })) {
    return base::MakeError(base::ErrorKind::kInvalidInput, "a slide to add is missing");
  }
  doc::Album& album = context.album;
  const int at = edit.at.value_or(album.SlideCount());
  if (base::Status place = CheckPlace(album, at); !place) return place.GetError();
  if (edit.slides.empty()) return EditOutcome{};
  const AnchorKeeper anchor(context);
  context.step.KeepOrder(album);
  for (auto& slide : edit.slides) {
    slide->selected = false;
    doc::FitSlideToFrame(*slide, album.Settings().frameWidth, album.Settings().frameHeight);
  }
  InsertSlides(album, at, std::move(edit.slides));
  anchor.Restore(context);
  if (SelectedCount(album) == 0) {
    SelectOnly(album, 0);
    context.anchor = 1;
    context.current = &album.SlideAt(0);
  }
  return EditOutcome{.label = "Add Photos"};
}

EditResult Perform(EditContext& context, const RemoveSelected& edit) {
  doc::Album& album = context.album;
  if (SelectedCount(album) == 0) return EditOutcome{};
  context.step.KeepOrder(album);
  for (auto& slide : TakeSelected(album)) context.step.KeepDetached(std::move(slide));
  const int count = album.SlideCount();
  if (count == 0) {
    context.anchor = 0;
    context.current = nullptr;
    return EditOutcome{.label = "Remove", .scrollToRow = 0};
  }
  // The list stays where it was, unless it now shows everything or has run past the end.
  const int first = std::min(edit.view.FirstVisibleRow(), edit.view.MaxFirstRow(count));
  SelectOnly(album, first);
  context.anchor = first + 1;
  context.current = &album.SlideAt(first);
  return EditOutcome{.label = "Remove", .scrollToRow = first};
}

EditResult Perform(EditContext& context, const MoveSelectedUp& edit) {
  const std::optional<int> index =
      MovableSelected(context.album, [](int index, int) { return index > 0; });
  if (!index) return EditOutcome{};
  context.step.KeepOrder(context.album);
  context.album.SwapSlides(*index, *index - 1);
  EditOutcome outcome{.label = "Move Up"};
  const int first = edit.view.FirstVisibleRow();
  if (*index == first) outcome.scrollToRow = first - 1;
  return outcome;
}

EditResult Perform(EditContext& context, const MoveSelectedDown& edit) {
  const std::optional<int> index =
      MovableSelected(context.album, [](int index, int count) { return index < count - 1; });
  if (!index) return EditOutcome{};
  context.step.KeepOrder(context.album);
  context.album.SwapSlides(*index, *index + 1);
  EditOutcome outcome{.label = "Move Down"};
  // The last item shown, even in part, moves below the list's bottom edge.
  const int first = edit.view.FirstVisibleRow();
  if (*index + 1 == first + edit.view.ShownRows()) outcome.scrollToRow = first + 1;
  return outcome;
}

// A block dropped onto itself leaves the order as it was, and the step then records nothing.
EditResult Perform(EditContext& context, const MoveSelectedTo& edit) {
  doc::Album& album = context.album;
  if (base::Status place = CheckPlace(album, edit.position); !place) return place.GetError();
  // The drop place counted without the block's own slides above it.
  const doc::SlideRange slides = album.Slides();
  const int at = edit.position - static_cast<int>(std::count_if(
                                     slides.begin(), slides.begin() + edit.position,
                                     [](const doc::Slide& slide) { return slide.selected; }));
  const AnchorKeeper anchor(context);
  context.step.KeepOrder(album);
  InsertSlides(album, at, TakeSelected(album));
  anchor.Restore(context);
  return EditOutcome{.label = "Move"};
}

EditResult Perform(EditContext& context, const ShuffleSlides& edit) {
  doc::Album& album = context.album;
  const int count = album.SlideCount();
  if (count < 2) return EditOutcome{};
  const int size = std::min(count, kShuffleWindow);
  const int windowStart = std::clamp(edit.view.FirstVisibleRow(), 0, count - size);
  const std::vector<int> indices = ShuffledIndices(size, context.random);
  context.step.KeepOrder(album);
  // Paired off, with an odd last index paired with the first, so every slide moves at least once.
  for (int i = 0; i < size; i += 2) {
    const int other = i + 1 < size ? indices[static_cast<std::size_t>(i) + 1] : indices[0];
    album.SwapSlides(windowStart + indices[static_cast<std::size_t>(i)], windowStart + other);
  }
  return EditOutcome{.label = "Shuffle"};
}

}  // namespace lumiframe::editing
