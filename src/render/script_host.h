// ScriptHost: what the movie's frame scripts may ask of the playing movie.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumiframe::render {

// A timeline instance scripts address: the root or a placed movie clip. Ids are never reused,
// so a script that kept one of a removed clip reaches nothing.
struct ClipId {
  int value = 0;  // 0: none
  bool Valid() const { return value != 0; }
  friend auto operator<=>(const ClipId&, const ClipId&) = default;
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  virtual ClipId Root() const = 0;
  // The clip placed under `name` on the clip's display list; none when there is no such clip.
  virtual ClipId Child(ClipId parent, std::string_view name) const = 0;
  virtual ClipId Parent(ClipId clip) const = 0;

  virtual void Play(ClipId clip) = 0;
  virtual void Stop(ClipId clip) = 0;
  // Frames count from 1. A frame or label the clip lacks leaves it where it is (and, as players
  // do, still applies `play`).
  virtual void GotoFrame(ClipId clip, int frame, bool play) = 0;
  virtual void GotoLabel(ClipId clip, std::string_view label, bool play) = 0;

  // Clip properties by their script names ("_currentframe", "_totalframes", "_framesloaded",
  // "_xscale", "_yscale", "_alpha", "_visible", "_x", "_y", "_name"...), matched without regard to
  // case. Unknown names read as nothing and are not written.
  virtual std::optional<double> NumberProperty(ClipId clip, std::string_view name) const = 0;
  virtual void SetNumberProperty(ClipId clip, std::string_view name, double value) = 0;

  // The whole movie is always loaded here, so loaded and total are the same.
  virtual double BytesTotal() const = 0;
};

}  // namespace lumiframe::render
