// SceneWriter: saves scene movies with their player checks, and the pieces scenes share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "swf/action/action_code.h"
#include "swf/button.h"
#include "swf/movie.h"
#include "swf/shape.h"

namespace lumiframe::scenes {

inline constexpr swf::Rgb kRed{255, 0, 0};
inline constexpr swf::Rgb kGreen{0, 255, 0};
inline constexpr swf::Rgb kBlue{0, 0, 255};
inline constexpr swf::Rgb kYellow{255, 255, 0};
inline constexpr swf::Rgb kCyan{0, 255, 255};
inline constexpr swf::Rgb kMagenta{255, 0, 255};
inline constexpr swf::Rgb kBlack{0, 0, 0};
inline constexpr swf::Rgb kWhite{255, 255, 255};

// The checks the player runs on a scene, in order (see tests/e2e/scenes.mjs for their meaning).
class Steps {
 public:
  Steps& Expect(int x, int y, swf::Rgb colour, int tolerance = 0);
  Steps& Click(int x, int y);
  Steps& MouseMove(int x, int y);
  Steps& WaitFrames(int frames);
  Steps& ExpectTrace(std::string_view text);

  // {"steps": [...]}
  std::string Json() const;

 private:
  std::vector<std::string> steps_;
};

// Every scene movie has this stage and rate unless it says otherwise.
void SetUpStage(swf::Movie& movie, swf::Rgb background);

// A width by height rectangle with its top-left corner at the origin, in one solid colour.
std::shared_ptr<const swf::Shape> Rectangle(double width, double height, swf::Rgba colour);
std::shared_ptr<const swf::Shape> Rectangle(double width, double height, swf::Rgb colour);

// The indicator: an 80 by 60 rectangle at (10, 10) whose colour tells which frame a timeline
// shows; kIndicatorX, kIndicatorY is its centre.
inline constexpr int kIndicatorX = 50;
inline constexpr int kIndicatorY = 40;
// Replaces `shown` (which may be null) with an indicator of the colour from the open frame on.
void ShowIndicator(swf::Timeline& timeline, swf::DisplayItem& shown, swf::Rgb colour);

// A square button showing the colour in every state, the square also its hit area.
std::shared_ptr<swf::Button> SquareButton(double size, swf::Rgb colour);

class SceneWriter {
 public:
  explicit SceneWriter(std::filesystem::path outDir);

  // Reports problems on standard error and remembers them.
  const swf::Sinks& Sinks() const { return sinks_; }
  // Writes a fixture file under the output folder's media folder; returns its path.
  std::filesystem::path MediaFile(std::string_view name, std::span<const std::uint8_t> bytes);
  // The compiled script; a script that does not compile is a failure and gives no actions.
  swf::ActionCode Script(std::string_view source);
  // Writes NAME.swf and, with any steps, NAME.json.
  void Save(std::string_view name, const swf::Movie& movie, const Steps& steps);
  // Closes a frame of the timeline that shows the colour in the indicator, with the label and
  // the script when they are not empty.
  void AddFrame(swf::Timeline& timeline, swf::DisplayItem& shown, swf::Rgb colour,
                std::string_view label = {}, std::string_view script = {});

  bool Failed() const { return *failed_; }

 private:
  std::filesystem::path outDir_;
  std::shared_ptr<bool> failed_ = std::make_shared<bool>(false);
  swf::Sinks sinks_;
};

void WriteWriterScenes(SceneWriter& writer);
void WriteScriptScenes(SceneWriter& writer);

}  // namespace lumiframe::scenes
