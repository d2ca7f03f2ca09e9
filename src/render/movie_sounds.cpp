// Finding the sounds of a movie.
#include "render/movie_sounds.h"

#include <set>

namespace lumiframe::render {
namespace {

// Searches depth first through a timeline's frames and the clips they place, ending at the first
// sound start.
bool HasSound(const swf::Timeline& timeline, std::set<const swf::Timeline*>& seen) {
  // A timeline met again was searched already or is still being searched, so false loses nothing
  // and ends cycles.
  if (!seen.insert(&timeline).second) return false;
  for (const swf::Frame& frame : timeline.Frames()) {
    for (const swf::FrameEvent& event : frame.events) {
      // A stop event alone does not count.
      if (const auto* sound = std::get_if<swf::SoundEvent>(&event); sound && !sound->stop) {
        return true;
      }
      const auto* place = std::get_if<swf::PlaceEvent>(&event);
      if (!place) continue;
      const auto* clip =
          std::get_if<std::shared_ptr<const swf::MovieClip>>(&place->item->character);
      if (clip && HasSound(**clip, seen)) return true;
    }
  }
  return false;
}

}  // namespace

bool MovieHasSound(const swf::Timeline& timeline) {
  std::set<const swf::Timeline*> seen;
  return HasSound(timeline, seen);
}

}  // namespace lumiframe::render
