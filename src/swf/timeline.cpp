// Timeline: frames of placements, removals, labels, actions and sound starts; shared by the
// movie and its movie clips.
#include "swf/timeline.h"

#include <algorithm>

namespace lumiframe::swf {
namespace {

// Collects calls into frames: each call appends to open_, and NextFrame converts that list into a
// closed Frame. A placement is held as a pointer to the live ItemState and gets its snapshot only
// at conversion, so property changes made later in the same frame still count. Items from earlier
// frames yield a ModifyEvent when they have changes. Frames runs the same conversion on the open
// frame without altering the timeline, so it can be called midway.
ItemSnapshot Snapshot(const ItemState& item, ItemChanges changes) {
  return {item.depth, item.ToMatrix(), item.ToColorTransform(), item.name, item.clipDepth, changes};
}

}  // namespace

DisplayItem Timeline::Add(Character character) {
  if (!CharacterIdentity(character)) return {};
  auto item = std::make_shared<ItemState>();
  item->owner = this;
  item->character = std::move(character);
  // Depths are not reused: after three additions and one removal, the next item gets depth 4.
  item->depth = ++placedCount_;
  live_.push_back(item);
  open_.emplace_back(PendingPlace{item});
  return DisplayItem(item);
}

void Timeline::Remove(const DisplayItem& item) {
  const auto& state = item.State();
  // The removed check makes a second Remove do nothing, so an item gets one RemoveEvent at most.
  if (!state || state->owner != this || state->removed) return;
  state->removed = true;
  open_.emplace_back(RemoveEvent{state});
}

void Timeline::LabelFrame(std::string name) { open_.emplace_back(LabelEvent{std::move(name)}); }

void Timeline::AddAction(ActionCode code) { open_.emplace_back(ActionEvent{std::move(code)}); }

SoundInstance Timeline::StartSound(std::shared_ptr<const Sound> sound) {
  if (!sound) return {};
  auto settings = std::make_shared<SoundStartSettings>();
  // The event and the returned handle share the settings, so loop changes made after the frame
  // closes still reach it.
  open_.emplace_back(SoundEvent{std::move(sound), settings, false});
  return SoundInstance(settings);
}

void Timeline::StopSound(std::shared_ptr<const Sound> sound) {
  if (!sound) return;
  open_.emplace_back(SoundEvent{std::move(sound), std::make_shared<SoundStartSettings>(), true});
}

void Timeline::NextFrame() {
  closed_.push_back(CloseOpenFrame());
  open_.clear();
  // Must follow CloseOpenFrame, which reads these changes; left set, they would be written again
  // in the next frame.
  for (const auto& item : live_) item->changes = {};
  std::erase_if(live_, [](const auto& item) { return item->removed; });
}

std::vector<Frame> Timeline::Frames() const {
  std::vector<Frame> frames = closed_;
  Frame open = CloseOpenFrame();
  // An empty list also satisfies all_of, so a trailing frame with no events is dropped too.
  const bool onlyRemovals = std::all_of(open.events.begin(), open.events.end(), [](const auto& e) {
    return std::holds_alternative<RemoveEvent>(e);
  });
  if (!onlyRemovals) frames.push_back(std::move(open));
  return frames;
}

bool Timeline::PlacedInOpenFrame(const ItemState* item) const {
  return std::any_of(open_.begin(), open_.end(), [&](const PendingEvent& e) {
    const auto* place = std::get_if<PendingPlace>(&e);
    return place && place->item.get() == item;
  });
}

Frame Timeline::CloseOpenFrame() const {
  Frame frame;
  // A new instance is written with its state at the end of the frame that placed it.
  for (const PendingEvent& pending : open_) {
    if (const auto* place = std::get_if<PendingPlace>(&pending)) {
      frame.events.emplace_back(PlaceEvent{place->item, Snapshot(*place->item, ItemChanges{})});
      continue;
    }
    std::visit(
        [&](const auto& e) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, PendingPlace>) {
            frame.events.emplace_back(e);
          }
        },
        pending);
  }
  for (const auto& item : live_) {
    // An item placed in this frame is skipped because its PlaceEvent already carries the final
    // state.
    if (item->removed || !item->changes.Any() || PlacedInOpenFrame(item.get())) continue;
    frame.events.emplace_back(ModifyEvent{item, Snapshot(*item, item->changes)});
  }
  return frame;
}

}  // namespace lumiframe::swf
