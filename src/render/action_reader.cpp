// Action records: bounds-checked reading of the records of a script and of their fields.
#include "render/action_reader.h"

#include <algorithm>
#include <bit>

#include "swf/action/action_opcode.h"

namespace lumiframe::render {

std::optional<ActionRecord> ReadActionRecord(ActionBytes code, std::size_t offset) {
  if (offset >= code.size()) return std::nullopt;
  swf::BitReader reader(code.subspan(offset));
  ActionRecord record;
  record.code = reader.ReadU8();
  // Only these codes are followed by a 16-bit length and that many bytes; other records are the
  // code byte alone. With a 5-byte payload at offset 10, `next` is 10 + 1 + 2 + 5 = 18.
  if (swf::HasPayload(static_cast<swf::ActionOpcode>(record.code))) {
    record.payload = reader.ReadBytes(reader.ReadU16());
  }
  if (!reader.Ok()) return std::nullopt;
  record.next = offset + reader.Position();
  return record;
}

std::string PayloadReader::ReadString() {
  const ActionBytes rest = payload_.subspan(std::min(reader_.Position(), payload_.size()));
  // Without a NUL, `length` is all that remains, so asking for one byte more makes the reader
  // fail.
  const auto length = static_cast<std::size_t>(std::ranges::find(rest, 0) - rest.begin());
  const ActionBytes text = reader_.ReadBytes(length + 1);
  // Even an empty string reads its NUL, so no bytes here means a failed read, and `end() - 1`
  // would be invalid.
  if (text.empty()) return {};
  return std::string(text.begin(), text.end() - 1);
}

// A truncated value still comes back as a value, so callers must check Ok() as well as the
// optional.
std::optional<ActionValue> PayloadReader::ReadPushValue(std::span<const ActionValue> registers) {
  switch (static_cast<swf::PushType>(ReadU8())) {
    case swf::PushType::kString:
      return ReadString();
    case swf::PushType::kFloat:
      return static_cast<double>(std::bit_cast<float>(reader_.ReadU32()));
    case swf::PushType::kNull:
      return NullValue{};
    case swf::PushType::kUndefined:
      return UndefinedValue{};
    case swf::PushType::kRegister: {
      const std::uint8_t index = ReadU8();
      if (index < registers.size()) return registers[index];
      return UndefinedValue{};
    }
    case swf::PushType::kBoolean:
      return ReadU8() != 0;
    case swf::PushType::kDouble: {
      // Two little-endian words, the high word first.
      const std::uint64_t high = reader_.ReadU32();
      const std::uint64_t low = reader_.ReadU32();
      // The words are held in 64 bits because shifting a 32-bit one by 32 is undefined. 1.0
      // arrives as 0x3FF00000, then 0.
      return std::bit_cast<double>(high << 32 | low);
    }
    case swf::PushType::kInteger:
      // Goes through the signed type so that 0xFFFFFFFF becomes -1, not 4294967295.
      return static_cast<double>(static_cast<std::int32_t>(reader_.ReadU32()));
    case swf::PushType::kConstant8:
    case swf::PushType::kConstant16:
      return std::nullopt;
  }
  return std::nullopt;  // a type byte no player knows
}

}  // namespace lumiframe::render
