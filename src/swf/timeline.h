// Timeline: frames of placements, removals, labels, actions and sound starts; shared by the
// movie and its movie clips.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "swf/action/action_code.h"
#include "swf/display_item.h"
#include "swf/sound.h"

namespace lumiframe::swf {

// An item's state as written for one frame: every set property for a new instance, the changed
// ones (in `changes`) for an instance placed earlier.
struct ItemSnapshot {
  int depth = 0;
  Matrix matrix;
  std::optional<ColorTransform> colour;
  std::optional<std::string> name;
  std::optional<int> clipDepth;
  ItemChanges changes;
};

struct PlaceEvent {
  std::shared_ptr<const ItemState> item;
  ItemSnapshot state;
};
struct ModifyEvent {
  std::shared_ptr<const ItemState> item;
  ItemSnapshot state;
};
struct RemoveEvent {
  std::shared_ptr<const ItemState> item;
};
struct LabelEvent {
  std::string name;
};
struct ActionEvent {
  ActionCode code;
};
struct SoundEvent {
  std::shared_ptr<const Sound> sound;
  std::shared_ptr<const SoundStartSettings> settings;
  bool stop = false;
};

using FrameEvent =
    std::variant<PlaceEvent, ModifyEvent, RemoveEvent, LabelEvent, ActionEvent, SoundEvent>;

struct Frame {
  std::vector<FrameEvent> events;  // in call order; changes of earlier items come last
};

// Everything added, removed, labelled or changed before NextFrame belongs to the frame that call
// closes. The open frame is written too when it holds anything but removals: removals alone, with
// no frame after them, would only add an empty frame that shows nothing anyone asked for.
class Timeline {
 public:
  Timeline() = default;
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  // Places a character at the next depth of this timeline's count of placed items (1, 2, 3...).
  // A null character places nothing and returns a null item.
  DisplayItem Add(Character character);
  // Removes an item this timeline placed; other items are ignored.
  void Remove(const DisplayItem& item);
  void LabelFrame(std::string name);
  void AddAction(ActionCode code);
  // Starts a sound; a null sound starts nothing and returns a null instance.
  SoundInstance StartSound(std::shared_ptr<const Sound> sound);
  void StopSound(std::shared_ptr<const Sound> sound);
  void NextFrame();

  // The closed frames, then the open frame when it holds anything but removals.
  std::vector<Frame> Frames() const;

 private:
  struct PendingPlace {
    std::shared_ptr<ItemState> item;
  };
  using PendingEvent = std::variant<PendingPlace, RemoveEvent, LabelEvent, ActionEvent, SoundEvent>;

  Frame CloseOpenFrame() const;
  bool PlacedInOpenFrame(const ItemState* item) const;

  std::vector<Frame> closed_;
  std::vector<PendingEvent> open_;
  std::vector<std::shared_ptr<ItemState>> live_;  // placed and not removed
  int placedCount_ = 0;
};

// A movie clip (DefineSprite): a timeline of its own that can be placed like any character.
class MovieClip : public Timeline {};

}  // namespace lumiframe::swf
