// SceneWriter: saves scene movies with their player checks, and the pieces scenes share.
#include "scene_writer.h"

#include <cstdio>
#include <fstream>

#include "media_fixtures.h"
#include "swf/action/action_compiler.h"

namespace lumiframe::scenes {
namespace {

// Gives the two members without braces, so that callers can wrap them in an object of their own
// and, as Expect does, add more members after them.
std::string Point(int x, int y) {
  return "\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
}

// The buffer holds exactly '#', six digits and the terminating null: red 255, green 128, blue 0
// gives "#ff8000".
std::string HexColour(swf::Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

void Report(std::string_view kind, std::string_view message) {
  // A string_view need not end in a null, so each length goes along as the precision, which printf
  // takes as an int.
  std::fprintf(stderr, "%.*s: %.*s\n", int(kind.size()), kind.data(), int(message.size()),
               message.data());
}

}  // namespace

Steps& Steps::Expect(int x, int y, swf::Rgb colour, int tolerance) {
  steps_.push_back("{\"expect\": {" + Point(x, y) + ", \"color\": \"" + HexColour(colour) +
                   "\", \"tolerance\": " + std::to_string(tolerance) + "}}");
  return *this;
}

Steps& Steps::Click(int x, int y) {
  steps_.push_back("{\"click\": {" + Point(x, y) + "}}");
  return *this;
}

Steps& Steps::MouseMove(int x, int y) {
  steps_.push_back("{\"mouseMove\": {" + Point(x, y) + "}}");
  return *this;
}

Steps& Steps::WaitFrames(int frames) {
  steps_.push_back("{\"waitFrames\": " + std::to_string(frames) + "}");
  return *this;
}

// Traces checked here are plain words: no character needs escaping.
Steps& Steps::ExpectTrace(std::string_view text) {
  steps_.push_back("{\"expectTrace\": \"" + std::string(text) + "\"}");
  return *this;
}

std::string Steps::Json() const {
  std::string json = "{\"steps\": [";
  // The comma goes before every step but the first, since JSON allows none after the last; without
  // steps the array is simply empty.
  for (std::size_t i = 0; i < steps_.size(); ++i) json += (i ? ",\n  " : "\n  ") + steps_[i];
  return json + "\n]}\n";
}

void SetUpStage(swf::Movie& movie, swf::Rgb background) {
  movie.SetDimension(200, 150);
  movie.SetRate(24);
  movie.SetBackground(background);
}

std::shared_ptr<const swf::Shape> Rectangle(double width, double height, swf::Rgba colour) {
  auto shape = std::make_shared<swf::Shape>();
  // The outline below runs clockwise with y pointing down, which keeps the inside on the right of
  // each edge, the side this fill is on.
  shape->SetRightFill(shape->AddSolidFill(colour));
  shape->MovePenTo(0, 0);
  shape->DrawLineTo(width, 0);
  shape->DrawLineTo(width, height);
  shape->DrawLineTo(0, height);
  shape->DrawLineTo(0, 0);
  return shape;
}

std::shared_ptr<const swf::Shape> Rectangle(double width, double height, swf::Rgb colour) {
  return Rectangle(width, height, swf::Rgba{colour.red, colour.green, colour.blue, 255});
}

// Writes the new item back through `shown`, so the next call removes this one rather than piling
// rectangles up. The indicator covers x 10 to 90 and y 10 to 70.
void ShowIndicator(swf::Timeline& timeline, swf::DisplayItem& shown, swf::Rgb colour) {
  timeline.Remove(shown);
  shown = timeline.Add(Rectangle(80, 60, colour));
  shown.MoveTo(10, 10);
}

std::shared_ptr<swf::Button> SquareButton(double size, swf::Rgb colour) {
  auto button = std::make_shared<swf::Button>();
  // One shape serves all four states, so the button looks the same throughout and its hit area is
  // the square that is seen.
  button->AddShape(Rectangle(size, size, colour),
                   swf::button_state::kUp | swf::button_state::kOver | swf::button_state::kDown |
                       swf::button_state::kHit);
  return button;
}

SceneWriter::SceneWriter(std::filesystem::path outDir) : outDir_(std::move(outDir)) {
  // Both sinks hold their own copy of the pointer and set the same flag, so a mere warning marks
  // the run as failed just as an error does.
  sinks_.warning = [failed = failed_](std::string_view message) {
    Report("warning", message);
    *failed = true;
  };
  sinks_.error = [failed = failed_](std::string_view message) {
    Report("error", message);
    *failed = true;
  };
}

std::filesystem::path SceneWriter::MediaFile(std::string_view name,
                                             std::span<const std::uint8_t> bytes) {
  const std::filesystem::path folder = outDir_ / "media";
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / name;
  test::WriteFile(path, bytes);
  return path;
}

swf::ActionCode SceneWriter::Script(std::string_view source) {
  auto code = swf::CompileActionScript(source, sinks_.warning);
  return code ? *std::move(code) : swf::ActionCode{};
}

void SceneWriter::Save(std::string_view name, const swf::Movie& movie, const Steps& steps) {
  const std::string base(name);
  // The steps are written only once the movie is saved, so a failed save writes no checks for it.
  if (!movie.Save(outDir_ / (base + ".swf"), sinks_)) return;
  std::ofstream json(outDir_ / (base + ".json"));
  json << steps.Json();
  // A stream that failed to open stays failed through the write, so this one test covers that too.
  if (!json) sinks_.Error("cannot write " + base + ".json");
}

void SceneWriter::AddFrame(swf::Timeline& timeline, swf::DisplayItem& shown, swf::Rgb colour,
                           std::string_view label, std::string_view script) {
  // Indicator, label and script must all be added before NextFrame, which moves the timeline on;
  // an empty label or script adds nothing.
  ShowIndicator(timeline, shown, colour);
  if (!label.empty()) timeline.LabelFrame(std::string(label));
  if (!script.empty()) timeline.AddAction(Script(script));
  timeline.NextFrame();
}

}  // namespace lumiframe::scenes
