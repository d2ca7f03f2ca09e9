// ActionOpcode: the SWF 5 action codes this compiler writes, named once.
#pragma once

#include <cstdint>

namespace lumiframe::swf {

// Codes of 0x80 and above are followed by a UI16 payload length.
enum class ActionOpcode : std::uint8_t {
  kEnd = 0x00,
  kPlay = 0x06,
  kStop = 0x07,
  kAdd = 0x0A,
  kSubtract = 0x0B,
  kMultiply = 0x0C,
  kDivide = 0x0D,
  kEquals = 0x0E,
  kLess = 0x0F,
  kNot = 0x12,
  kPop = 0x17,
  kToInteger = 0x18,
  kGetVariable = 0x1C,
  kSetVariable = 0x1D,
  kStringAdd = 0x21,
  kGetProperty = 0x22,
  kSetProperty = 0x23,
  kTrace = 0x26,
  kCallFunction = 0x3D,
  kTypeOf = 0x44,
  kAdd2 = 0x47,
  kLess2 = 0x48,
  kEquals2 = 0x49,
  kGetMember = 0x4E,
  kSetMember = 0x4F,
  kCallMethod = 0x52,
  kGotoFrame = 0x81,
  kGetUrl = 0x83,
  kStoreRegister = 0x87,
  kSetTarget = 0x8B,
  kGotoLabel = 0x8C,
  kWith = 0x94,
  kPush = 0x96,
  kJump = 0x99,
  kGetUrl2 = 0x9A,
  kIf = 0x9D,
  kGotoFrame2 = 0x9F,
};

// Push value types.
enum class PushType : std::uint8_t {
  kString = 0,
  kFloat = 1,
  kNull = 2,
  kUndefined = 3,
  kRegister = 4,
  kBoolean = 5,
  kDouble = 6,
  kInteger = 7,
  kConstant8 = 8,
  kConstant16 = 9,
};

constexpr bool HasPayload(ActionOpcode opcode) { return static_cast<std::uint8_t>(opcode) >= 0x80; }

}  // namespace lumiframe::swf
