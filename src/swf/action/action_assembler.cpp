// ActionAssembler: writes action records into an ActionCode and patches branch offsets.
#include "swf/action/action_assembler.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace lumiframe::swf {
namespace {

// A record's length field is 16 bits wide, so a payload holds at most 65535 bytes. A With body
// stores its size in the same width and shares the limit.
constexpr std::size_t kMaxPayload = std::numeric_limits<std::uint16_t>::max();
constexpr std::size_t kBranchRecordSize = 5;  // code, length, SI16 offset
constexpr std::size_t kWithRecordSize = 5;    // code, length, UI16 body size

// Guards the cast in PushNumber, since converting a double outside the integer's range is
// undefined. NaN fails the first comparison, infinities fail the range, and negative zero is
// refused because an integer would lose its sign. So 3.0 passes, while 2.5 and 2147483648 do not.
bool IsInt32(double value) {
  return value == std::trunc(value) && value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max() && !(value == 0 && std::signbit(value));
}

}  // namespace

void ActionAssembler::Emit(ActionOpcode opcode) {
  assert(!HasPayload(opcode) && "records of 0x80 and above carry a length");
  PutByte(static_cast<std::uint8_t>(opcode));
}

bool ActionAssembler::PushString(std::string_view text) {
  // The payload is the type byte, the text and its closing NUL, which leaves 65533 bytes for the
  // text.
  if (!BeginRecord(ActionOpcode::kPush, 1 + text.size() + 1)) return false;
  PutByte(static_cast<std::uint8_t>(PushType::kString));
  PutString(text);
  return true;
}

// BeginRecord's result can be dropped here and in the other records of fixed size, as their few
// bytes cannot exceed the limit.
void ActionAssembler::PushNumber(double value) {
  if (IsInt32(value)) {
    (void)BeginRecord(ActionOpcode::kPush, 5);
    PutByte(static_cast<std::uint8_t>(PushType::kInteger));
    // The signed step in between gives negative numbers their two's complement form: -1 is written
    // as FF FF FF FF.
    PutUint32(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    return;
  }
  // Players read a pushed double as two little-endian words, the high word first.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  (void)BeginRecord(ActionOpcode::kPush, 9);
  PutByte(static_cast<std::uint8_t>(PushType::kDouble));
  // For 1.5, whose bits are 3FF8000000000000 in hex, this writes 00 00 F8 3F and the next line
  // four zero bytes.
  PutUint32(static_cast<std::uint32_t>(bits >> 32));
  PutUint32(static_cast<std::uint32_t>(bits));
}

void ActionAssembler::PushBoolean(bool value) {
  (void)BeginRecord(ActionOpcode::kPush, 2);
  PutByte(static_cast<std::uint8_t>(PushType::kBoolean));
  PutByte(value ? 1 : 0);
}

void ActionAssembler::PushNull() {
  (void)BeginRecord(ActionOpcode::kPush, 1);
  PutByte(static_cast<std::uint8_t>(PushType::kNull));
}

void ActionAssembler::PushUndefined() {
  (void)BeginRecord(ActionOpcode::kPush, 1);
  PutByte(static_cast<std::uint8_t>(PushType::kUndefined));
}

void ActionAssembler::PushRegister(std::uint8_t index) {
  (void)BeginRecord(ActionOpcode::kPush, 2);
  PutByte(static_cast<std::uint8_t>(PushType::kRegister));
  PutByte(index);
}

void ActionAssembler::StoreRegister(std::uint8_t index) {
  (void)BeginRecord(ActionOpcode::kStoreRegister, 1);
  PutByte(index);
}

void ActionAssembler::GotoFrame(std::uint16_t zeroBasedFrame) {
  (void)BeginRecord(ActionOpcode::kGotoFrame, 2);
  PutUint16(zeroBasedFrame);
}

bool ActionAssembler::GotoLabel(std::string_view label) {
  if (!BeginRecord(ActionOpcode::kGotoLabel, label.size() + 1)) return false;
  PutString(label);
  return true;
}

void ActionAssembler::GotoFrame2(bool play) {
  (void)BeginRecord(ActionOpcode::kGotoFrame2, 1);
  PutByte(play ? 1 : 0);  // bit 0 plays; no scene bias
}

bool ActionAssembler::GetUrl(std::string_view url, std::string_view target) {
  // Both strings and their NULs share one payload, so the limit applies to their sum.
  if (!BeginRecord(ActionOpcode::kGetUrl, url.size() + 1 + target.size() + 1)) return false;
  PutString(url);
  PutString(target);
  return true;
}

void ActionAssembler::GetUrl2() {
  (void)BeginRecord(ActionOpcode::kGetUrl2, 1);
  PutByte(0);  // no variables sent, load into a window
}

std::size_t ActionAssembler::EmitBranch(ActionOpcode ifOrJump) {
  assert((ifOrJump == ActionOpcode::kIf || ifOrJump == ActionOpcode::kJump) &&
         "only If and Jump branch");
  // The handle is an offset rather than a pointer, so it stays valid when the vector reallocates.
  const std::size_t start = code_.bytes.size();
  (void)BeginRecord(ifOrJump, 2);
  PutUint16(0);
  return start;
}

bool ActionAssembler::PatchBranchHere(std::size_t branch) {
  // The offset counts from the end of the branch record.
  const std::size_t distance = code_.bytes.size() - (branch + kBranchRecordSize);
  // A branch at offset 10 patched when the code is 40 bytes long gets 40 - 15 = 25. The target is
  // the current end, so the distance is never negative and only half of the signed range is used,
  // up to 32767.
  if (distance > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) return false;
  // Skips the code byte and the two length bytes to reach the offset field.
  PatchUint16(branch + 3, static_cast<std::uint16_t>(distance));
  return true;
}

std::size_t ActionAssembler::EmitWith() {
  const std::size_t start = code_.bytes.size();
  (void)BeginRecord(ActionOpcode::kWith, 2);
  PutUint16(0);
  return start;
}

bool ActionAssembler::PatchWithHere(std::size_t with) {
  // The body follows the record and is not part of its length.
  const std::size_t size = code_.bytes.size() - (with + kWithRecordSize);
  // The size is unsigned, so a With body may be about twice as long as a branch can jump.
  if (size > kMaxPayload) return false;
  PatchUint16(with + 3, static_cast<std::uint16_t>(size));
  return true;
}

// Writes only the header. The caller must append exactly payloadSize bytes, because a reader finds
// the next record by this length.
bool ActionAssembler::BeginRecord(ActionOpcode opcode, std::size_t payloadSize) {
  assert(HasPayload(opcode) && "records below 0x80 carry no length");
  if (payloadSize > kMaxPayload) return false;
  PutByte(static_cast<std::uint8_t>(opcode));
  PutUint16(static_cast<std::uint16_t>(payloadSize));
  return true;
}

void ActionAssembler::PutByte(std::uint8_t value) { code_.bytes.push_back(value); }

// SWF integers are little-endian: 0x1234 goes out as 34 12.
void ActionAssembler::PutUint16(std::uint16_t value) {
  PutByte(static_cast<std::uint8_t>(value));
  PutByte(static_cast<std::uint8_t>(value >> 8));
}

void ActionAssembler::PutUint32(std::uint32_t value) {
  PutUint16(static_cast<std::uint16_t>(value));
  PutUint16(static_cast<std::uint16_t>(value >> 16));
}

// The text must hold no NUL of its own, as a reader would end the string there and take the rest
// for further payload.
void ActionAssembler::PutString(std::string_view text) {
  assert(text.find('\0') == std::string_view::npos && "SWF strings end at NUL");
  code_.bytes.insert(code_.bytes.end(), text.begin(), text.end());
  PutByte(0);
}

// Overwrites two bytes that must already exist, in the byte order of PutUint16, and leaves the
// code's length alone.
void ActionAssembler::PatchUint16(std::size_t at, std::uint16_t value) {
  code_.bytes[at] = static_cast<std::uint8_t>(value);
  code_.bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace lumiframe::swf
