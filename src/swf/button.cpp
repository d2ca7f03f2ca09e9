// Button: characters for the up, over, down and hit states, and actions run on mouse events
// (DefineButton2).
#include "swf/button.h"

namespace lumiframe::swf {
namespace {
constexpr std::uint8_t kStateBits = 0x0F;
}  // namespace

void Button::AddCharacter(Character character, std::uint8_t states) {
  if (!CharacterIdentity(character) || records_.size() >= 65535) return;
  const auto depth = static_cast<std::uint16_t>(records_.size() + 1);
  records_.push_back({std::move(character), static_cast<std::uint8_t>(states & kStateBits), depth});
}

void Button::AddAction(ActionCode code, std::uint16_t conditions) {
  actions_.push_back({std::move(code), conditions});
}

}  // namespace lumiframe::swf
