// Button: characters for the up, over, down and hit states, and actions run on mouse events
// (DefineButton2).
#pragma once

#include <cstdint>
#include <vector>

#include "swf/action/action_code.h"
#include "swf/character.h"

namespace lumiframe::swf {

namespace button_state {
inline constexpr std::uint8_t kUp = 1;
inline constexpr std::uint8_t kOver = 2;
inline constexpr std::uint8_t kDown = 4;
inline constexpr std::uint8_t kHit = 8;
}  // namespace button_state

// Condition bits of a button action.
namespace button_condition {
inline constexpr std::uint16_t kRollOver = 0x0001;
inline constexpr std::uint16_t kRollOut = 0x0002;
inline constexpr std::uint16_t kPress = 0x0004;    // over-up to over-down
inline constexpr std::uint16_t kRelease = 0x0008;  // over-down to over-up
}  // namespace button_condition

struct ButtonRecord {
  Character character;
  std::uint8_t states;  // button_state bits
  std::uint16_t depth;  // order of addition, from 1
};

struct ButtonAction {
  ActionCode code;
  std::uint16_t conditions;  // button_condition bits
};

class Button {
 public:
  // Shows the character in the given states (button_state bits); a null one is ignored.
  void AddCharacter(Character character, std::uint8_t states);
  void AddShape(std::shared_ptr<const Shape> shape, std::uint8_t states) {
    AddCharacter(std::move(shape), states);
  }
  void AddAction(ActionCode code, std::uint16_t conditions);

  const std::vector<ButtonRecord>& Records() const { return records_; }
  const std::vector<ButtonAction>& Actions() const { return actions_; }

 private:
  std::vector<ButtonRecord> records_;
  std::vector<ButtonAction> actions_;
};

}  // namespace lumiframe::swf
