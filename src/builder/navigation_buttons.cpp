// Navigation buttons: the strip of round first, previous, play or pause, next and last buttons.
#include "builder/navigation_buttons.h"

#include <span>
#include <vector>

#include "builder/navigation_scripts.h"
#include "swf/button.h"

namespace lumiframe::builder {
namespace {

// Turns a fixed table of positions and glyph outlines into buttons and arranges them in a clip.
// BuildButtonStrip runs MakeButton on each entry of Designs(); the shapes come from Circle and
// Face, the scripts from the navigation scripts, compiled through the builder state. The table's
// order matters, because BuildButtonStrip picks the finished buttons by index.
struct Point {
  double x, y;
};
using Polygon = std::vector<Point>;

struct ButtonDesign {
  NavButton button;
  double centreX;
  std::vector<Polygon> glyph;  // white, closed
};

constexpr double kCircleRadius = 12;
constexpr double kCircleY = 16;
constexpr swf::Rgba kFace{64, 64, 64, 255};
constexpr swf::Rgba kGlyph{255, 255, 255, 255};
constexpr swf::Rgba kHitArea{0, 0, 0, 255};

// In the order they are made.
const std::vector<ButtonDesign>& Designs() {
  // Entries 0 to 3 show in both frames, while 4 must stay play and 5 pause. Glyph points are strip
  // coordinates, not relative to centreX, so moving a button means shifting both: previous is
  // centred at 42 and its glyph spans 35 to 47.
  static const std::vector<ButtonDesign> designs = {
      {NavButton::kFirst,
       16,
       {{{11, 16},
         {17, 8},
         {17, 16},
         {23, 8},
         {23, 16},
         {23, 24},
         {17, 16},
         {17, 24},
         {11, 16},
         {11, 24},
         {9, 24},
         {9, 8},
         {11, 8},
         {11, 16}}}},
      {NavButton::kPrevious,
       42,
       {{{35, 16}, {41, 8}, {41, 16}, {47, 8}, {47, 16}, {47, 24}, {41, 16}, {41, 24}, {35, 16}}}},
      {NavButton::kNext,
       94,
       {{{101, 16},
         {95, 8},
         {95, 16},
         {89, 8},
         {89, 16},
         {89, 24},
         {95, 16},
         {95, 24},
         {101, 16}}}},
      {NavButton::kLast,
       120,
       {{{125, 16},
         {119, 8},
         {119, 16},
         {113, 8},
         {113, 16},
         {113, 24},
         {119, 16},
         {119, 24},
         {125, 16},
         {125, 24},
         {127, 24},
         {127, 8},
         {125, 8},
         {125, 16}}}},
      {NavButton::kPlay, 68, {{{76, 16}, {64, 24}, {64, 8}, {76, 16}}}},
      {NavButton::kPause,
       68,
       {{{63, 8}, {63, 24}, {66, 24}, {66, 8}, {63, 8}},
        {{70, 8}, {70, 24}, {73, 24}, {73, 8}, {70, 8}}}},
  };
  return designs;
}

// Returned non-const so that Face can go on drawing the glyph into the same shape.
std::shared_ptr<swf::Shape> Circle(double centreX, double offset, swf::Rgba colour) {
  auto shape = std::make_shared<swf::Shape>();
  shape->SetRightFill(shape->AddSolidFill(colour));
  shape->MovePenTo(centreX + offset, kCircleY + offset);
  shape->DrawCircle(kCircleRadius);
  return shape;
}

// The grey face with the white glyph on it, every point moved by offset in x and y.
std::shared_ptr<const swf::Shape> Face(const ButtonDesign& design, double offset) {
  auto shape = Circle(design.centreX, offset, kFace);
  shape->SetRightFill(shape->AddSolidFill(kGlyph));
  for (const Polygon& polygon : design.glyph) {
    // The pen starts on the first point, so the loop skips it. No closing line is added, which is
    // why each polygon repeats its first point at the end; an empty polygon is not allowed here.
    shape->MovePenTo(polygon.front().x + offset, polygon.front().y + offset);
    for (const Point& p : std::span(polygon).subspan(1)) {
      shape->DrawLineTo(p.x + offset, p.y + offset);
    }
  }
  return shape;
}

void AddScript(const BuilderState& state, swf::Button& button, const std::string& script,
               std::uint16_t condition) {
  // A script that yields no code leaves the button without that action, and the rest of the strip
  // is still built.
  if (auto code = state.CompileScript(script)) button.AddAction(std::move(*code), condition);
}

std::shared_ptr<const swf::Button> MakeButton(const BuilderState& state,
                                              const ButtonDesign& design) {
  using namespace swf::button_state;
  auto button = std::make_shared<swf::Button>();
  // The hit shape is not displayed; it sets where the mouse counts as on the button. It stays
  // unshifted while the over face moves.
  button->AddShape(Circle(design.centreX, 0, kHitArea), kHit);
  button->AddShape(Face(design, 0), kUp | kDown);
  // Shifted one unit left and up, so the button seems to rise under the mouse.
  button->AddShape(Face(design, -1), kOver);
  AddScript(state, *button, NavigationPressScript(design.button, state.loop),
            swf::button_condition::kPress);
  const std::string release = NavigationReleaseScript(design.button);
  // Only play and pause have a release script.
  if (!release.empty()) AddScript(state, *button, release, swf::button_condition::kRelease);
  return button;
}

void AddStop(const BuilderState& state, swf::MovieClip& clip) {
  if (auto code = state.CompileScript("stop();")) clip.AddAction(std::move(*code));
}

}  // namespace

std::shared_ptr<const swf::MovieClip> BuildButtonStrip(const BuilderState& state) {
  std::vector<std::shared_ptr<const swf::Button>> buttons;
  for (const ButtonDesign& design : Designs()) buttons.push_back(MakeButton(state, design));
  const auto& play = buttons[4];
  const auto& pause = buttons[5];

  auto clip = std::make_shared<swf::MovieClip>();
  for (int i = 0; i < 4; ++i) clip->Add(buttons[i]);
  AddStop(state, *clip);
  // The item is kept because frame 2 needs it to take pause off again; the four buttons above are
  // not removed and carry over.
  const swf::DisplayItem pauseItem = clip->Add(pause);
  clip->NextFrame();
  clip->Remove(pauseItem);
  // Actions belong to the frame that is open, so each of the two frames needs its own stop.
  AddStop(state, *clip);
  clip->Add(play);
  clip->NextFrame();
  return clip;
}

}  // namespace lumiframe::builder
