// MoviePlayer: a movie played frame by frame as a viewer who never touches it sees it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/action_machine.h"
#include "render/clip_instance.h"
#include "render/timeline_index.h"
#include "swf/movie.h"

namespace lumiframe::render {

// A sound started or stopped during one frame.
struct SoundCue {
  std::shared_ptr<const swf::Sound> sound;
  swf::SoundStartSettings settings;
  bool stop = false;
};

// Plays the root timeline and every clip in it at the player's clock, runs their frame scripts
// and collects their sounds. The movie must outlive the player.
class MoviePlayer : private ScriptHost {
 public:
  explicit MoviePlayer(const swf::Movie& movie);
  ~MoviePlayer() override;

  // Enters the next frame (the first on the first call). False when the movie has ended instead:
  // the root stayed stopped on the frame shown last, or jumped back to a frame already shown, as
  // a looping movie does at its end; from there on it would only repeat itself.
  bool Step();

  const ClipInstance& RootClip() const { return *root_; }
  // The sounds the last step started and stopped, in order.
  const std::vector<SoundCue>& SoundCues() const { return cues_; }

 private:
  struct QueuedScript {
    ClipId clip;
    const swf::ActionCode* code;
  };

  // Entering frames.
  void EnterFrame(ClipInstance& clip, int frame, bool withScripts);
  void ApplyDisplayEvents(ClipInstance& clip, const swf::Frame& frame);
  void ApplyScriptsAndSounds(ClipInstance& clip, const swf::Frame& frame);
  void Place(ClipInstance& clip, const swf::PlaceEvent& place);
  void Modify(ClipInstance& clip, const swf::ModifyEvent& modify);
  void RemoveItem(ClipInstance& clip, std::map<int, ShownItem>::iterator item);
  std::unique_ptr<ClipInstance> NewClip(const swf::Timeline& timeline, ClipInstance* parent);
  void Forget(ClipInstance& clip);
  void Goto(ClipInstance& clip, int frame, bool play);
  void Rewind(ClipInstance& clip, int frame);
  void AdvanceAll();
  void RunQueuedScripts();
  ClipInstance* Find(ClipId id) const;
  ShownItem* ItemOf(ClipId id) const;

  // ScriptHost
  ClipId Root() const override { return root_->id; }
  ClipId Child(ClipId parent, std::string_view name) const override;
  ClipId Parent(ClipId clip) const override;
  void Play(ClipId clip) override;
  void Stop(ClipId clip) override;
  void GotoFrame(ClipId clip, int frame, bool play) override;
  void GotoLabel(ClipId clip, std::string_view label, bool play) override;
  std::optional<double> NumberProperty(ClipId clip, std::string_view name) const override;
  void SetNumberProperty(ClipId clip, std::string_view name, double value) override;
  double BytesTotal() const override { return 1; }

  TimelineIndex timelines_;
  std::unique_ptr<ClipInstance> root_;
  std::unordered_map<int, ClipInstance*> clips_;  // every live clip by id
  int nextClipId_ = 1;
  ActionMachine scripts_;
  std::deque<QueuedScript> queue_;
  std::vector<SoundCue> cues_;
  bool rootJumpedBack_ = false;
};

}  // namespace lumiframe::render
