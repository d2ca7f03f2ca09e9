// DisassembleActions: SWF action records as readable lines, for tests.
#include "swf/action/action_disassembler.h"

#include <bit>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "swf/action/action_opcode.h"

namespace lumiframe::swf {
namespace {

// Turns a block of SWF action bytes into one text line per record and rejects blocks whose
// structure does not hold together. DisassembleActions walks the records in order: a code below
// 0x80 is a single byte named from a table, while a higher code is followed by a two-byte length
// and a payload that PayloadRecord decodes through a PayloadReader. Branches and With bodies
// report where they end, and those targets are checked after the walk, once the start of every
// record is known. Any error discards the lines gathered so far.
struct NamedCode {
  ActionOpcode opcode;
  std::string_view name;
};

// Holds only codes below 0x80, which carry no payload. End is listed like the rest, so it prints a
// line and does not stop the walk. A code absent from here is still shown, as Unknown with its hex
// value.
constexpr NamedCode kPlainActions[] = {
    {ActionOpcode::kEnd, "End"},
    {ActionOpcode::kPlay, "Play"},
    {ActionOpcode::kStop, "Stop"},
    {ActionOpcode::kAdd, "Add"},
    {ActionOpcode::kSubtract, "Subtract"},
    {ActionOpcode::kMultiply, "Multiply"},
    {ActionOpcode::kDivide, "Divide"},
    {ActionOpcode::kEquals, "Equals"},
    {ActionOpcode::kLess, "Less"},
    {ActionOpcode::kNot, "Not"},
    {ActionOpcode::kPop, "Pop"},
    {ActionOpcode::kToInteger, "ToInteger"},
    {ActionOpcode::kGetVariable, "GetVariable"},
    {ActionOpcode::kSetVariable, "SetVariable"},
    {ActionOpcode::kStringAdd, "StringAdd"},
    {ActionOpcode::kGetProperty, "GetProperty"},
    {ActionOpcode::kSetProperty, "SetProperty"},
    {ActionOpcode::kTrace, "Trace"},
    {ActionOpcode::kCallFunction, "CallFunction"},
    {ActionOpcode::kTypeOf, "TypeOf"},
    {ActionOpcode::kAdd2, "Add2"},
    {ActionOpcode::kLess2, "Less2"},
    {ActionOpcode::kEquals2, "Equals2"},
    {ActionOpcode::kGetMember, "GetMember"},
    {ActionOpcode::kSetMember, "SetMember"},
    {ActionOpcode::kCallMethod, "CallMethod"},
};

// Callers pass the offset where the faulty record starts, not the byte at which decoding gave up.
base::Error Malformed(std::string_view what, std::size_t offset) {
  return base::MakeError(base::ErrorKind::kInvalidInput,
                         std::string(what) + " at byte " + std::to_string(offset));
}

// Reads the fields of one record's payload.
class PayloadReader {
 public:
  explicit PayloadReader(std::span<const std::uint8_t> payload) : payload_(payload) {}

  // Lets the caller insist that a payload was used up exactly; leftover bytes count as an error
  // just like missing ones.
  bool AtEnd() const { return offset_ == payload_.size(); }
  std::optional<std::uint8_t> Byte() {
    if (offset_ + 1 > payload_.size()) return std::nullopt;
    return payload_[offset_++];
  }
  // Little-endian: bytes 30 00 give 0x0030, or 48. A failed read may already have consumed the low
  // byte, so a reader is not usable for a retry after nullopt.
  std::optional<std::uint16_t> Uint16() {
    auto low = Byte();
    auto high = Byte();
    if (!low || !high) return std::nullopt;
    return static_cast<std::uint16_t>(*low | (*high << 8));
  }
  std::optional<std::uint32_t> Uint32() {
    auto low = Uint16();
    auto high = Uint16();
    if (!low || !high) return std::nullopt;
    return *low | (static_cast<std::uint32_t>(*high) << 16);
  }
  // The terminating zero is consumed but not returned. Reaching the end of the payload without one
  // is a failure, not a shorter string.
  std::optional<std::string> String() {
    std::string text;
    while (auto c = Byte()) {
      if (*c == 0) return text;
      text += static_cast<char>(*c);
    }
    return std::nullopt;
  }

 private:
  // A view into the caller's bytes, so the reader must not outlive them.
  std::span<const std::uint8_t> payload_;
  std::size_t offset_ = 0;
};

std::string FormatNumber(double value) {
  std::ostringstream out;
  // Seventeen significant digits are enough to tell any two doubles apart, at the price of 0.1
  // printing as 0.10000000000000001. They also keep 2147483648 out of exponent form.
  out.precision(17);
  out << value;
  return out.str();
}

// Reads one type byte and the value it announces. The prefixes keep types apart in the output: a
// string is quoted, float and double are spelled out, and a bare number is a 32-bit integer.
std::optional<std::string> PushValue(PayloadReader& reader) {
  auto type = reader.Byte();
  if (!type) return std::nullopt;
  switch (static_cast<PushType>(*type)) {
    case PushType::kString: {
      auto text = reader.String();
      if (!text) return std::nullopt;
      return "'" + *text + "'";
    }
    case PushType::kFloat: {
      auto bits = reader.Uint32();
      if (!bits) return std::nullopt;
      return "float " + FormatNumber(std::bit_cast<float>(*bits));
    }
    case PushType::kNull:
      return "null";
    case PushType::kUndefined:
      return "undefined";
    case PushType::kRegister: {
      auto index = reader.Byte();
      if (!index) return std::nullopt;
      return "register " + std::to_string(*index);
    }
    case PushType::kBoolean: {
      auto value = reader.Byte();
      if (!value) return std::nullopt;
      return *value ? "true" : "false";
    }
    // The high 32-bit word comes first, though each word is itself little-endian. For -1.5 the
    // bytes are 00 00 F8 BF 00 00 00 00, giving high 0xBFF80000 and low 0.
    case PushType::kDouble: {
      auto high = reader.Uint32();
      auto low = reader.Uint32();
      if (!high || !low) return std::nullopt;
      const std::uint64_t bits = (static_cast<std::uint64_t>(*high) << 32) | *low;
      return "double " + FormatNumber(std::bit_cast<double>(bits));
    }
    case PushType::kInteger: {
      auto value = reader.Uint32();
      if (!value) return std::nullopt;
      return std::to_string(static_cast<std::int32_t>(*value));
    }
    // Prints the pool index only; the constant is not looked up. The 16-bit form prints the same
    // way, so the text does not show which was used.
    case PushType::kConstant8: {
      auto index = reader.Byte();
      if (!index) return std::nullopt;
      return "constant " + std::to_string(*index);
    }
    case PushType::kConstant16: {
      auto index = reader.Uint16();
      if (!index) return std::nullopt;
      return "constant " + std::to_string(*index);
    }
  }
  // Reached for a type byte that matches no case. Its size is unknown, so nothing after it in the
  // payload could be read either.
  return std::nullopt;
}

std::optional<std::string> PushLine(PayloadReader& reader) {
  std::string line = "Push ";
  // One Push record may carry several values, printed as Push 'x', 1. The body runs before the end
  // test, so an empty payload fails on its missing type byte.
  do {
    auto value = PushValue(reader);
    if (!value) return std::nullopt;
    // The prefix "Push " is 5 characters long, so a longer line already holds a value and needs a
    // separator.
    if (line.size() > 5) line += ", ";
    line += *value;
  } while (!reader.AtEnd());
  return line;
}

// The explicit plus, also used for zero, marks the number as a relative offset.
std::string Signed(std::int16_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

struct Record {
  std::string line;
  std::optional<std::size_t> landsAt;  // where a branch or a With body ends
};

// Decodes the payload of a record of code 0x80 or above; `next` is the offset after the record.
std::optional<Record> PayloadRecord(ActionOpcode opcode, PayloadReader& reader, std::size_t next) {
  auto quoted = [](const std::string& text) { return "'" + text + "'"; };
  switch (opcode) {
    case ActionOpcode::kPush: {
      auto line = PushLine(reader);
      if (!line) return std::nullopt;
      return Record{*line, std::nullopt};
    }
    case ActionOpcode::kGotoFrame: {
      auto frame = reader.Uint16();
      if (!frame) return std::nullopt;
      return Record{"GotoFrame " + std::to_string(*frame), std::nullopt};
    }
    case ActionOpcode::kGetUrl: {
      auto url = reader.String();
      auto target = reader.String();
      if (!url || !target) return std::nullopt;
      return Record{"GetURL " + quoted(*url) + " " + quoted(*target), std::nullopt};
    }
    case ActionOpcode::kStoreRegister: {
      auto index = reader.Byte();
      if (!index) return std::nullopt;
      return Record{"StoreRegister " + std::to_string(*index), std::nullopt};
    }
    case ActionOpcode::kSetTarget:
    case ActionOpcode::kGotoLabel: {
      auto text = reader.String();
      if (!text) return std::nullopt;
      const std::string name = opcode == ActionOpcode::kSetTarget ? "SetTarget " : "GotoLabel ";
      return Record{name + quoted(*text), std::nullopt};
    }
    // The size counts from the end of this record. The body is not skipped: its records follow as
    // ordinary lines, and only the end of the body is kept for checking.
    case ActionOpcode::kWith: {
      auto size = reader.Uint16();
      if (!size) return std::nullopt;
      return Record{"With " + std::to_string(*size), next + *size};
    }
    case ActionOpcode::kJump:
    case ActionOpcode::kIf: {
      auto offset = reader.Uint16();
      if (!offset) return std::nullopt;
      // Offsets are stored in two's complement, so FE FF reads as 65534 and becomes -2, a backward
      // branch.
      const auto signedOffset = static_cast<std::int16_t>(*offset);
      const std::string name = opcode == ActionOpcode::kIf ? "If " : "Jump ";
      // The sum is done in signed arithmetic so that a backward branch works: next 20 with offset
      // -8 gives 12. A target before the first byte wraps to a huge value, which matches no record
      // start and is therefore rejected.
      return Record{name + Signed(signedOffset),
                    static_cast<std::size_t>(static_cast<std::ptrdiff_t>(next) + signedOffset)};
    }
    case ActionOpcode::kGetUrl2: {
      auto flags = reader.Byte();
      if (!flags) return std::nullopt;
      return Record{"GetURL2 " + std::to_string(*flags), std::nullopt};
    }
    case ActionOpcode::kGotoFrame2: {
      auto flags = reader.Byte();
      if (!flags) return std::nullopt;
      std::string line = (*flags & 1) ? "GotoFrame2 play" : "GotoFrame2 stop";
      // The bias field is present only when this bit is set. If the flag and the payload length
      // disagree, either this read fails or bytes are left over.
      if (*flags & 2) {
        auto bias = reader.Uint16();
        if (!bias) return std::nullopt;
        line += " bias " + std::to_string(*bias);
      }
      return Record{line, std::nullopt};
    }
    // DisassembleActions filters codes with IsDecodedPayloadCode first, so the two lists of cases
    // must stay equal. A case added only here would print as Unknown, and one added only there
    // would be reported as a bad payload.
    default:
      return std::nullopt;
  }
}

std::string UnknownLine(std::uint8_t code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("Unknown 0x") + kHex[code >> 4] + kHex[code & 0x0F];
}

// The returned view refers to a string literal in the table, so it stays valid.
std::optional<std::string_view> PlainActionName(std::uint8_t code) {
  for (const NamedCode& named : kPlainActions) {
    if (static_cast<std::uint8_t>(named.opcode) == code) return named.name;
  }
  return std::nullopt;
}

// Separates a code that is merely unfamiliar, which can be stepped over by its length, from a
// known one whose payload must decode fully.
bool IsDecodedPayloadCode(ActionOpcode opcode) {
  switch (opcode) {
    case ActionOpcode::kPush:
    case ActionOpcode::kGotoFrame:
    case ActionOpcode::kGetUrl:
    case ActionOpcode::kStoreRegister:
    case ActionOpcode::kSetTarget:
    case ActionOpcode::kGotoLabel:
    case ActionOpcode::kWith:
    case ActionOpcode::kJump:
    case ActionOpcode::kIf:
    case ActionOpcode::kGetUrl2:
    case ActionOpcode::kGotoFrame2:
      return true;
    default:
      return false;
  }
}

}  // namespace

base::Result<std::vector<std::string>> DisassembleActions(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines;
  std::set<std::size_t> boundaries;
  // Kept until the walk is over because a forward branch names a record that has not been reached
  // yet.
  std::vector<std::pair<std::size_t, std::size_t>> landings;  // (record offset, target)
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    boundaries.insert(offset);
    const std::uint8_t code = bytes[offset];
    if (code < 0x80) {
      auto name = PlainActionName(code);
      lines.push_back(name ? std::string(*name) : UnknownLine(code));
      ++offset;
      continue;
    }
    if (offset + 3 > bytes.size()) return Malformed("truncated record header", offset);
    // The length excludes the three header bytes, hence the 3 added to reach the next record.
    const std::size_t length = bytes[offset + 1] | (bytes[offset + 2] << 8);
    const std::size_t next = offset + 3 + length;
    if (next > bytes.size()) return Malformed("truncated payload", offset);
    const auto opcode = static_cast<ActionOpcode>(code);
    if (!IsDecodedPayloadCode(opcode)) {
      lines.push_back(UnknownLine(code));
      offset = next;
      continue;
    }
    PayloadReader reader(bytes.subspan(offset + 3, length));
    auto record = PayloadRecord(opcode, reader, next);
    if (!record || !reader.AtEnd()) return Malformed("payload does not match its length", offset);
    lines.push_back(record->line);
    if (record->landsAt) landings.emplace_back(offset, *record->landsAt);
    offset = next;
  }
  // Ending exactly at the end of the block is valid. For if (a) {} else ; the closing Jump +0
  // occupies bytes 13 to 17 and lands on 18, the size of the block.
  boundaries.insert(bytes.size());
  for (const auto& [from, target] : landings) {
    if (!boundaries.contains(target))
      return Malformed("branch or With body ends inside a record", from);
  }
  return lines;
}

}  // namespace lumiframe::swf
