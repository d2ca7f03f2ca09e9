// Playing a movie's timelines, scripts and sounds frame by frame.
#include "render/movie_player.h"

#include <algorithm>
#include <cmath>

#include "render/action_names.h"

namespace lumiframe::render {
namespace {

// A runaway script that keeps jumping cannot keep a frame from ending.
constexpr std::size_t kMaxScriptsPerFrame = 10000;

const swf::MovieClip* ClipOf(const swf::Character& character) {
  const auto* clip = std::get_if<std::shared_ptr<const swf::MovieClip>>(&character);
  return clip ? clip->get() : nullptr;
}

// Copies what a snapshot sets into a shown item: everything, or only what changed.
void Update(ShownItem& item, const swf::ItemSnapshot& state, bool onlyChanges) {
  const swf::ItemChanges all{true, true, true, true, true};
  const swf::ItemChanges& set = onlyChanges ? state.changes : all;
  // An item a script has moved keeps its matrix even when everything else is copied, as in a
  // rewind.
  if (set.matrix && !item.scriptedMatrix) item.matrix = state.matrix;
  if (set.colour) item.colour = state.colour;
  if (set.name) item.name = state.name.value_or("");
  if (set.clipDepth) item.clipDepth = state.clipDepth;
}

double ScaleOf(swf::Fixed16 a, swf::Fixed16 b) { return std::hypot(a.ToReal(), b.ToReal()); }

// Sets the length of a matrix column, keeping its direction.
void SetScale(swf::Fixed16& a, swf::Fixed16& b, double scale) {
  const double old = ScaleOf(a, b);
  // A column of length 0 has no direction to keep and would mean dividing by zero, so the scale
  // goes into the first term alone.
  if (old == 0) {
    a = swf::Fixed16::FromReal(scale);
    b = {};
    return;
  }
  // The column (0.6, 0.8) has length 1, so a scale of 2 makes it (1.2, 1.6).
  a = swf::Fixed16::FromReal(a.ToReal() * scale / old);
  b = swf::Fixed16::FromReal(b.ToReal() * scale / old);
}

// The display list a timeline shows at a frame, worked out from its first frame.
struct PlannedItem {
  const swf::PlaceEvent* place;
  swf::ItemSnapshot state;
};
using Plan = std::map<int, PlannedItem>;

Plan::iterator FindPlanned(Plan& plan, const swf::ItemState* item) {
  return std::find_if(plan.begin(), plan.end(),
                      [&](const auto& entry) { return entry.second.place->item.get() == item; });
}

void PlanFrame(Plan& plan, const swf::Frame& frame) {
  for (const swf::FrameEvent& event : frame.events) {
    if (const auto* place = std::get_if<swf::PlaceEvent>(&event)) {
      plan.insert_or_assign(place->state.depth, PlannedItem{place, place->state});
    } else if (const auto* modify = std::get_if<swf::ModifyEvent>(&event)) {
      auto found = FindPlanned(plan, modify->item.get());
      if (found == plan.end()) continue;
      // Copied before the erase, which destroys the entry. The plan is keyed by depth, so a modify
      // that changes the depth has to move the entry, and it replaces any item already there.
      PlannedItem planned = found->second;
      plan.erase(found);
      planned.state = modify->state;
      plan.insert_or_assign(modify->state.depth, planned);
    } else if (const auto* remove = std::get_if<swf::RemoveEvent>(&event)) {
      if (auto found = FindPlanned(plan, remove->item.get()); found != plan.end())
        plan.erase(found);
    }
  }
}

}  // namespace

// Only creates the root, still at frame 0; the first Step enters frame 1.
MoviePlayer::MoviePlayer(const swf::Movie& movie) : scripts_(*this) {
  root_ = NewClip(movie, nullptr);
}

MoviePlayer::~MoviePlayer() = default;

// Moves the movie on by one frame, then runs the scripts this queued. The first call enters frame
// 1 and reports whether the root has any frames. A later call answers false when the root jumped
// back during it, by looping or by script, or when the root was already stopped and stayed on its
// frame.
bool MoviePlayer::Step() {
  cues_.clear();
  if (root_->frame == 0) {
    EnterFrame(*root_, 1, true);
    RunQueuedScripts();
    return root_->timeline->Count() > 0;
  }
  const int before = root_->frame;
  const bool wasPlaying = root_->playing;
  rootJumpedBack_ = false;
  AdvanceAll();
  RunQueuedScripts();
  if (rootJumpedBack_) return false;
  return wasPlaying || root_->frame != before;
}

std::unique_ptr<ClipInstance> MoviePlayer::NewClip(const swf::Timeline& timeline,
                                                   ClipInstance* parent) {
  auto clip = std::make_unique<ClipInstance>();
  // Ids count up, so a script queued for a removed clip finds nothing rather than a newer clip.
  clip->id = ClipId{nextClipId_++};
  clip->parent = parent;
  clip->timeline = &timelines_.Of(timeline);
  // clips_ only borrows the pointer; the returned unique_ptr owns the clip.
  clips_[clip->id.value] = clip.get();
  return clip;
}

void MoviePlayer::Forget(ClipInstance& clip) {
  for (auto& [depth, item] : clip.items) {
    if (item.clip) Forget(*item.clip);
  }
  clips_.erase(clip.id.value);
}

void MoviePlayer::EnterFrame(ClipInstance& clip, int frame, bool withScripts) {
  // A timeline without frames leaves its clip at frame 0.
  if (frame < 1 || frame > clip.timeline->Count()) return;
  clip.frame = frame;
  const swf::Frame& events = clip.timeline->frames[frame - 1];
  ApplyDisplayEvents(clip, events);
  if (withScripts) ApplyScriptsAndSounds(clip, events);
}

void MoviePlayer::ApplyDisplayEvents(ClipInstance& clip, const swf::Frame& frame) {
  for (const swf::FrameEvent& event : frame.events) {
    if (const auto* place = std::get_if<swf::PlaceEvent>(&event)) {
      Place(clip, *place);
    } else if (const auto* modify = std::get_if<swf::ModifyEvent>(&event)) {
      Modify(clip, *modify);
    } else if (const auto* remove = std::get_if<swf::RemoveEvent>(&event)) {
      auto found = std::find_if(clip.items.begin(), clip.items.end(), [&](const auto& entry) {
        return entry.second.placement == remove->item.get();
      });
      if (found != clip.items.end()) RemoveItem(clip, found);
    }
  }
}

// Scripts are queued, not run, since running one here could change display lists that a caller is
// still walking. The queue holds the clip's id rather than a pointer, so RunQueuedScripts can tell
// when the clip has gone.
void MoviePlayer::ApplyScriptsAndSounds(ClipInstance& clip, const swf::Frame& frame) {
  for (const swf::FrameEvent& event : frame.events) {
    if (const auto* action = std::get_if<swf::ActionEvent>(&event)) {
      queue_.push_back({clip.id, &action->code});
    } else if (const auto* sound = std::get_if<swf::SoundEvent>(&event)) {
      cues_.push_back({sound->sound, *sound->settings, sound->stop});
    }
  }
}

void MoviePlayer::Place(ClipInstance& clip, const swf::PlaceEvent& place) {
  const int depth = place.state.depth;
  // A depth holds one item, so a new placement evicts the old one together with its clip.
  if (auto taken = clip.items.find(depth); taken != clip.items.end()) RemoveItem(clip, taken);
  ShownItem& item = clip.items[depth];
  // The placement's address is the item's identity, by which Modify, removals and Rewind recognise
  // it.
  item.placement = place.item.get();
  item.character = place.item->character;
  Update(item, place.state, false);
  if (const swf::MovieClip* timeline = ClipOf(item.character)) {
    item.clip = NewClip(*timeline, &clip);
    EnterFrame(*item.clip, 1, true);
  }
}

void MoviePlayer::Modify(ClipInstance& clip, const swf::ModifyEvent& modify) {
  auto found = std::find_if(clip.items.begin(), clip.items.end(), [&](const auto& entry) {
    return entry.second.placement == modify.item.get();
  });
  if (found == clip.items.end()) return;
  if (modify.state.changes.depth && found->first != modify.state.depth) {
    // Written as a removal and a new placement, so the item starts afresh at its new depth.
    RemoveItem(clip, found);
    Place(clip, swf::PlaceEvent{modify.item, modify.state});
    return;
  }
  Update(found->second, modify.state, true);
}

void MoviePlayer::RemoveItem(ClipInstance& clip, std::map<int, ShownItem>::iterator item) {
  // Has to come before the erase, which destroys the clip that Forget walks.
  if (item->second.clip) Forget(*item->second.clip);
  clip.items.erase(item);
}

// A forward jump applies the display events of the frames between, but not those frames' own
// scripts or sounds; a backward one goes through Rewind. From 3 to 6, frames 4 and 5 only change
// the display list, then 6 is entered in full. A frame out of range is clamped, and the current
// frame is not entered again, though play still takes effect.
void MoviePlayer::Goto(ClipInstance& clip, int frame, bool play) {
  clip.playing = play;
  frame = std::clamp(frame, 1, std::max(1, clip.timeline->Count()));
  if (frame == clip.frame) return;
  if (frame < clip.frame) {
    if (&clip == root_.get()) rootJumpedBack_ = true;
    Rewind(clip, frame);
    return;
  }
  for (int passed = clip.frame + 1; passed < frame; ++passed) {
    ApplyDisplayEvents(clip, clip.timeline->frames[passed - 1]);
  }
  EnterFrame(clip, frame, true);
}

// Items placed by the same placement stay (clips keep playing where they were); the others go,
// and what the frame shows but is missing is placed afresh.
void MoviePlayer::Rewind(ClipInstance& clip, int frame) {
  // Display events cannot be undone, so the target's list is worked out from frame 1 without
  // touching the live one.
  Plan plan;
  for (int k = 1; k <= frame; ++k) PlanFrame(plan, clip.timeline->frames[k - 1]);
  for (auto item = clip.items.begin(); item != clip.items.end();) {
    const auto planned = plan.find(item->first);
    if (planned != plan.end() && planned->second.place->item.get() == item->second.placement) {
      // The full state is copied, as changes made after the target frame have to be taken back.
      Update(item->second, planned->second.state, false);
      plan.erase(planned);
      ++item;
    } else {
      auto next = std::next(item);
      RemoveItem(clip, item);
      item = next;
    }
  }
  for (const auto& [depth, planned] : plan) {
    Place(clip, swf::PlaceEvent{planned.place->item, planned.state});
  }
  clip.frame = frame;
  // EnterFrame would apply the display events again; the plan already includes them, so only
  // scripts and sounds remain.
  ApplyScriptsAndSounds(clip, clip.timeline->frames[frame - 1]);
}

// Every clip on stage moves on, the root first and then each clip before those above it.
void MoviePlayer::AdvanceAll() {
  // Ids are collected before anything moves, because entering a frame can add or remove clips.
  // Clips added during the pass wait on their first frame for the next step, and removed ones are
  // no longer found.
  std::vector<ClipId> order;
  const auto collect = [&](const auto& self, const ClipInstance& clip) -> void {
    order.push_back(clip.id);
    for (const auto& [depth, item] : clip.items) {
      if (item.clip) self(self, *item.clip);
    }
  };
  collect(collect, *root_);
  for (const ClipId id : order) {
    ClipInstance* clip = Find(id);
    if (!clip || !clip->playing) continue;
    const int count = clip->timeline->Count();
    if (clip->frame < count) {
      EnterFrame(*clip, clip->frame + 1, true);
    } else if (count > 1) {
      Goto(*clip, 1, true);  // a timeline plays on from its first frame after its last
    }
  }
}

void MoviePlayer::RunQueuedScripts() {
  // A script that jumps can queue more scripts, which run in this same step, in order, until the
  // queue is empty or the limit is reached; what is left is dropped.
  for (std::size_t run = 0; !queue_.empty() && run < kMaxScriptsPerFrame; ++run) {
    const QueuedScript script = queue_.front();
    queue_.pop_front();
    if (Find(script.clip)) scripts_.Run(*script.code, script.clip);
  }
  queue_.clear();
}

ClipInstance* MoviePlayer::Find(ClipId id) const {
  const auto found = clips_.find(id.value);
  return found == clips_.end() ? nullptr : found->second;
}

// Finds the item that shows a clip by searching its parent's list. The root has no such item, so
// SetNumberProperty leaves it unchanged.
ShownItem* MoviePlayer::ItemOf(ClipId id) const {
  ClipInstance* clip = Find(id);
  if (!clip || !clip->parent) return nullptr;
  for (auto& [depth, item] : clip->parent->items) {
    if (item.clip.get() == clip) return &item;
  }
  return nullptr;
}

// Searches from the lowest depth up, so of two clips with the same name the lower one answers.
ClipId MoviePlayer::Child(ClipId parent, std::string_view name) const {
  const ClipInstance* clip = Find(parent);
  if (!clip) return {};
  for (const auto& [depth, item] : clip->items) {
    if (item.clip && SameName(item.name, name)) return item.clip->id;
  }
  return {};
}

ClipId MoviePlayer::Parent(ClipId clip) const {
  const ClipInstance* found = Find(clip);
  return found && found->parent ? found->parent->id : ClipId{};
}

void MoviePlayer::Play(ClipId clip) {
  if (ClipInstance* found = Find(clip)) found->playing = true;
}

void MoviePlayer::Stop(ClipId clip) {
  if (ClipInstance* found = Find(clip)) found->playing = false;
}

void MoviePlayer::GotoFrame(ClipId clip, int frame, bool play) {
  if (ClipInstance* found = Find(clip)) Goto(*found, frame, play);
}

void MoviePlayer::GotoLabel(ClipId clip, std::string_view label, bool play) {
  ClipInstance* found = Find(clip);
  if (!found) return;
  if (const auto frame = found->timeline->FrameOfLabel(label)) {
    Goto(*found, *frame, play);
  } else {
    // An unknown label does not move the clip but still starts or stops it.
    found->playing = play;
  }
}

std::optional<double> MoviePlayer::NumberProperty(ClipId id, std::string_view name) const {
  const ClipInstance* clip = Find(id);
  if (!clip) return std::nullopt;
  if (SameName(name, "_currentframe")) return clip->frame;
  if (SameName(name, "_totalframes") || SameName(name, "_framesloaded")) {
    return clip->timeline->Count();
  }
  const ShownItem* item = ItemOf(id);
  const swf::Matrix matrix = item ? item->matrix : swf::Matrix{};
  if (SameName(name, "_x")) return matrix.translateX.ToPixels();
  if (SameName(name, "_y")) return matrix.translateY.ToPixels();
  if (SameName(name, "_xscale")) return ScaleOf(matrix.scaleX, matrix.rotateSkew0) * 100;
  if (SameName(name, "_yscale")) return ScaleOf(matrix.scaleY, matrix.rotateSkew1) * 100;
  if (SameName(name, "_alpha")) {
    // Without a multiplier the clip reads as 100; a stored 128 reads as 128 * 100 / 256 = 50.
    const bool multiplied = item && item->colour && item->colour->mult;
    return multiplied ? item->colour->mult->alpha * 100.0 / 256.0 : 100.0;
  }
  return std::nullopt;
}

void MoviePlayer::SetNumberProperty(ClipId id, std::string_view name, double value) {
  ShownItem* item = ItemOf(id);
  if (!item || !std::isfinite(value)) return;
  swf::Matrix& matrix = item->matrix;
  if (SameName(name, "_x")) {
    matrix.translateX = swf::Twips::FromPixels(value);
  } else if (SameName(name, "_y")) {
    matrix.translateY = swf::Twips::FromPixels(value);
  } else if (SameName(name, "_xscale")) {
    SetScale(matrix.scaleX, matrix.rotateSkew0, value / 100);
  } else if (SameName(name, "_yscale")) {
    SetScale(matrix.scaleY, matrix.rotateSkew1, value / 100);
  } else if (SameName(name, "_alpha")) {
    // Starting from the current transform keeps its offsets and its other multipliers. A value of
    // 50 becomes 0.5, stored as 128.
    swf::ColorTransform colour = item->colour.value_or(swf::ColorTransform{});
    swf::ColorTransform::Terms mult =
        colour.mult.value_or(swf::ColorTransform::Terms{256, 256, 256, 256});
    mult.alpha = swf::Fixed8::FromReal(value / 100).raw;
    colour.mult = mult;
    item->colour = colour;
    // Returns before scriptedMatrix is set: a scripted alpha does not stop the timeline's matrix
    // changes, and the timeline's next colour change replaces it.
    return;
  } else {
    return;
  }
  item->scriptedMatrix = true;
}

}  // namespace lumiframe::render
