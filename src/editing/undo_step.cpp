// Recording an edit's earlier values and exchanging them on undo and redo.
#include "editing/undo_step.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace lumiframe::editing {
namespace {

// Records what an edit changes and swaps it with the album on undo and redo. The Keep calls come
// before each change, Finish after the edit, where records that ended up equal to the album are
// dropped. Exchange leaves the album's former values in the step, so calling it again reverses it.
// Records and orders identify slides by address, so a slide out of the album must stay owned by
// detached_ for those pointers to remain valid.
std::vector<const doc::Slide*> OrderOf(const doc::Album& album) {
  std::vector<const doc::Slide*> order;
  order.reserve(static_cast<std::size_t>(album.SlideCount()));
  for (const doc::Slide& slide : album.Slides()) order.push_back(&slide);
  return order;
}

// Brings the album's slides into `target` order: slides not in it go to `pool`, the slides of it
// that are out come back from `pool`.
void Reorder(doc::Album& album, std::vector<std::unique_ptr<doc::Slide>>& pool,
             const std::vector<const doc::Slide*>& target) {
  const std::unordered_set<const doc::Slide*> wanted(target.begin(), target.end());
  // Runs from the end, so taking a slide out does not shift the positions still to be visited.
  for (int i = album.SlideCount() - 1; i >= 0; --i) {
    if (!wanted.contains(&album.SlideAt(i))) pool.push_back(album.TakeSlide(i));
  }
  std::unordered_map<const doc::Slide*, int> position;
  for (int i = 0; i < album.SlideCount(); ++i) position[&album.SlideAt(i)] = i;
  for (const doc::Slide* slide : target) {
    if (position.contains(slide)) continue;
    const auto found =
        std::ranges::find_if(pool, [&](const auto& out) { return out.get() == slide; });
    assert(found != pool.end() && "a slide of the other side is in the album or held by its step");
    // The count before appending is the index the slide is about to get.
    position[slide] = album.SlideCount();
    album.AppendSlide(std::move(*found));
    pool.erase(found);
  }
  // The album now holds exactly the target's slides, and each pass swaps the right one into place
  // i. From A B C to C A B: i = 0 swaps A and C, giving C B A; i = 1 swaps B and A, giving C A B;
  // i = 2 is already right.
  for (int i = 0; i < static_cast<int>(target.size()); ++i) {
    const int from = position.at(target[i]);
    if (from == i) continue;
    // The map is updated before the swap, while SlideAt(i) still returns the slide that is moving
    // away.
    position[&album.SlideAt(i)] = from;
    position[target[i]] = i;
    album.SwapSlides(i, from);
  }
}

}  // namespace

doc::Slide& UndoStep::KeepSlide(doc::Slide& slide) {
  const bool kept = std::ranges::any_of(
      slides_, [&](const SlideRecord& record) { return record.slide == &slide; });
  if (!kept) slides_.push_back({&slide, ValuesOf(slide)});
  return slide;
}

void UndoStep::KeepSettings(const doc::Album& album) {
  if (!settings_) settings_ = album.Settings();
}

void UndoStep::KeepOrder(const doc::Album& album) {
  if (!order_) order_ = OrderOf(album);
}

void UndoStep::KeepDetached(std::unique_ptr<doc::Slide> slide) {
  detached_.push_back(std::move(slide));
}

void UndoStep::Finish(const doc::Album& album, std::string label, std::optional<MergeKey> mergeKey,
                      SelectionState after) {
  label_ = std::move(label);
  mergeKey_ = std::move(mergeKey);
  after_ = std::move(after);
  DropUnchanged(album);
}

void UndoStep::DropUnchanged(const doc::Album& album) {
  std::erase_if(slides_,
                [](const SlideRecord& record) { return ValuesOf(*record.slide) == record.values; });
  if (settings_ && *settings_ == album.Settings()) settings_.reset();
  // Exchange reaches detached_ only through order_, so the order stays as long as the step holds a
  // slide.
  if (order_ && detached_.empty() && *order_ == OrderOf(album)) order_.reset();
}

void UndoStep::Absorb(UndoStep later, const doc::Album& album) {
  for (SlideRecord& record : later.slides_) {
    // For a slide both steps recorded, this step's values are the older ones and win. A slide only
    // the later step recorded brings its values along.
    const bool kept = std::ranges::any_of(
        slides_, [&](const SlideRecord& mine) { return mine.slide == record.slide; });
    if (!kept) slides_.push_back(std::move(record));
  }
  if (!settings_) settings_ = std::move(later.settings_);
  if (!order_) order_ = std::move(later.order_);
  for (auto& slide : later.detached_) detached_.push_back(std::move(slide));
  after_ = std::move(later.after_);
  // Merged typing can return to where it began: a duration going from 5 to 7 and back to 5 loses
  // its record here, which may leave the step empty.
  DropUnchanged(album);
}

void UndoStep::Exchange(doc::Album& album) {
  // Values are swapped through the slide pointers, so this works for slides in the album and for
  // those in detached_ alike.
  for (SlideRecord& record : slides_) {
    SlideValues current = ValuesOf(*record.slide);
    AssignValues(*record.slide, std::move(record.values));
    record.values = std::move(current);
  }
  if (settings_) {
    doc::MovieSettings current = album.Settings();
    album.SetSettings(std::move(*settings_));
    settings_ = std::move(current);
  }
  if (order_) {
    // Taken before Reorder, as this is the order the opposite exchange must bring back.
    std::vector<const doc::Slide*> current = OrderOf(album);
    Reorder(album, detached_, *order_);
    order_ = std::move(current);
  }
}

Change UndoStep::Changes() const {
  Change change;
  for (const SlideRecord& record : slides_) change.slides.push_back(record.slide);
  change.settings = settings_.has_value();
  change.structure = order_.has_value();
  return change;
}

}  // namespace lumiframe::editing
