// Action records: bounds-checked reading of the records of a script and of their fields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "render/action_value.h"
#include "swf/bit_reader.h"

namespace lumiframe::render {

using ActionBytes = std::span<const std::uint8_t>;

struct ActionRecord {
  std::uint8_t code = 0;
  ActionBytes payload;
  std::size_t next = 0;  // offset of the record that follows
};

// The record at `offset`; nothing when it starts at or runs past the end of the code.
std::optional<ActionRecord> ReadActionRecord(ActionBytes code, std::size_t offset);

// Reads the fields of one record's payload. A read past its end gives 0 or an empty value and
// leaves the reader failed for good, so a step can read all its fields and check Ok() once.
class PayloadReader {
 public:
  explicit PayloadReader(ActionBytes payload) : payload_(payload), reader_(payload) {}

  std::uint8_t ReadU8() { return reader_.ReadU8(); }
  std::uint16_t ReadU16() { return reader_.ReadU16(); }
  std::int16_t ReadS16() { return reader_.ReadS16(); }
  // A NUL-terminated string; the reader fails when the NUL is missing.
  std::string ReadString();
  // One value of a Push record, a register's value read from `registers`; nothing for a type our
  // code never writes (constants need a constant pool, which it never sets up).
  std::optional<ActionValue> ReadPushValue(std::span<const ActionValue> registers);

  bool Ok() const { return reader_.Ok(); }
  std::size_t Remaining() const { return reader_.Remaining(); }

 private:
  ActionBytes payload_;
  swf::BitReader reader_;
};

}  // namespace lumiframe::render
