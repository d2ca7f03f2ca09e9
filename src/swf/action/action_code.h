// ActionCode: compiled ActionScript, ready to be attached to a frame or a button condition.
#pragma once

#include <cstdint>
#include <vector>

namespace lumiframe::swf {

// The action records of one script, without the closing ActionEnd byte: the writer appends it
// when the code becomes a DoAction tag or a button condition.
struct ActionCode {
  std::vector<std::uint8_t> bytes;

  friend bool operator==(const ActionCode&, const ActionCode&) = default;
};

}  // namespace lumiframe::swf
