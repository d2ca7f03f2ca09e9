// URL link: a transparent button over the picture area that opens the description's link.
#include "builder/url_link.h"

#include "builder/description_reading.h"
#include "builder/rectangle_shape.h"
#include "swf/action/action_compiler.h"
#include "swf/action/action_string_literal.h"
#include "swf/button.h"
#include "xml/description_names.h"

namespace lumiframe::builder {

// Turns the description's link element into a clickable area on the movie. The link's attributes
// become a one-line script, the script is compiled to button code, the button goes into a clip,
// and the clip into the movie. The movie is touched only in the last step, so an early return
// leaves it as it was.
void PlaceUrlLink(BuilderState& state, const xml::XmlNode& root) {
  const xml::XmlNode* link = root.FindChild(xml::element::kLink);
  if (!link) return;
  const std::string script =
      "getURL(" + swf::QuoteActionScriptString(TextAttribute(*link, xml::attribute::kUrl)) + "," +
      swf::QuoteActionScriptString(TextAttribute(*link, xml::attribute::kTarget)) + ");";
  auto code = swf::CompileActionScript(script, [&](std::string_view m) { state.sinks.Warn(m); });
  if (!code) return;  // reported; a button that opens nothing would only swallow clicks
  auto button = std::make_shared<swf::Button>();
  using namespace swf::button_state;
  // A zero alpha keeps the fill invisible, while kHit makes the same rectangle the area that
  // reacts to the mouse.
  button->AddShape(MakeRectangleShape(state.values.frameWidth, state.values.frameHeight,
                                      swf::Rgba{0, 0, 0, 0}, std::nullopt),
                   kUp | kOver | kDown | kHit);
  button->AddAction(std::move(*code), swf::button_condition::kPress);
  auto clip = std::make_shared<swf::MovieClip>();
  clip->Add(std::shared_ptr<const swf::Button>(std::move(button)));
  // Closes the clip's single frame, so the button must be added before this.
  clip->NextFrame();
  state.movie.Add(std::shared_ptr<const swf::MovieClip>(std::move(clip))).SetName("Link");
}

}  // namespace lumiframe::builder
