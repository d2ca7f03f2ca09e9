// ReadFdbLayout (test only): splits an FDB file into its fields, so tests can check each table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumiframe::fonts::test {

// Walks the file once from front to back and copies its fields into a plain struct that tests can
// compare. The reading helpers share one cursor and one failure flag, so fields have to be read in
// file order, and a read past the end shows only when the flag is next checked. The offsets don't
// steer the reading; they are checked against the cursor, so shapes must lie back to back.
struct FdbKerning {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::int16_t amount = 0;
  friend bool operator==(const FdbKerning&, const FdbKerning&) = default;
};

struct FdbLayout {
  std::uint8_t flags = 0;
  std::uint8_t language = 0;
  std::string name;
  std::vector<std::uint32_t> offsets;  // from the start of the offset table
  std::uint32_t codeTableOffset = 0;
  std::vector<std::vector<std::uint8_t>> shapes;
  std::vector<std::uint16_t> codes;
  std::uint16_t ascent = 0, descent = 0;
  std::int16_t leading = 0;
  std::vector<std::int16_t> advances;
  std::vector<std::vector<std::uint8_t>> bounds;  // 7 bytes each
  std::vector<FdbKerning> kerning;
};

// Nothing when the file is not laid out as expected or has bytes left over.
inline std::optional<FdbLayout> ReadFdbLayout(std::span<const std::uint8_t> file) {
  std::size_t at = 0;
  bool ok = true;
  // Once a read runs past the end, the flag stays false and the cursor stays at the end. Later
  // reads then give empty spans and the number helpers return zero, so callers can check once
  // after a group of reads.
  const auto take = [&](std::size_t n) {
    if (at + n > file.size()) ok = false;
    const std::size_t start = ok ? at : file.size();
    at = ok ? at + n : file.size();
    return file.subspan(start, ok ? n : 0);
  };
  const auto u8 = [&] {
    const auto b = take(1);
    return b.empty() ? std::uint8_t{0} : b[0];
  };
  const auto u16 = [&] {
    const auto b = take(2);
    // Low byte first: the bytes 34 12 in hex read as 0x1234.
    return b.empty() ? std::uint16_t{0} : static_cast<std::uint16_t>(b[0] | b[1] << 8);
  };
  const auto u32 = [&] {
    // The low half is read in its own statement because the operands of | have no fixed order of
    // evaluation.
    const std::uint32_t low = u16();
    return low | std::uint32_t{u16()} << 16;
  };
  const auto signature = take(4);
  if (!ok || std::string(signature.begin(), signature.end()) != "fdb ") return std::nullopt;
  FdbLayout layout;
  layout.flags = u8();
  layout.language = u8();
  const auto name = take(u8());
  layout.name.assign(name.begin(), name.end());
  const std::size_t glyphs = u16();
  const bool wide = (layout.flags & 0x08) != 0;
  const std::size_t tableStart = at;
  // Reads one entry more than there are glyphs, the last being the code table's offset. With two
  // glyphs and 16-bit entries the table takes 6 bytes, so the first shape's offset must be 6.
  for (std::size_t i = 0; i <= glyphs; ++i) layout.offsets.push_back(wide ? u32() : u16());
  if (!ok) return std::nullopt;
  layout.codeTableOffset = layout.offsets.back();
  layout.offsets.pop_back();
  for (std::size_t i = 0; i < glyphs; ++i) {
    const std::uint32_t end = i + 1 < glyphs ? layout.offsets[i + 1] : layout.codeTableOffset;
    // The second test keeps the unsigned subtraction below from wrapping round to a huge length.
    if (at != tableStart + layout.offsets[i] || end < layout.offsets[i]) return std::nullopt;
    const auto shape = take(end - layout.offsets[i]);
    layout.shapes.emplace_back(shape.begin(), shape.end());
  }
  if (!ok || at != tableStart + layout.codeTableOffset) return std::nullopt;
  for (std::size_t i = 0; i < glyphs; ++i) layout.codes.push_back(u16());
  layout.ascent = u16();
  layout.descent = u16();
  layout.leading = static_cast<std::int16_t>(u16());
  for (std::size_t i = 0; i < glyphs; ++i)
    layout.advances.push_back(static_cast<std::int16_t>(u16()));
  for (std::size_t i = 0; i < glyphs; ++i) {
    const auto rect = take(7);
    layout.bounds.emplace_back(rect.begin(), rect.end());
  }
  const std::size_t pairs = u16();
  for (std::size_t i = 0; i < pairs; ++i) {
    FdbKerning k;
    k.first = u16();
    k.second = u16();
    k.amount = static_cast<std::int16_t>(u16());
    layout.kerning.push_back(k);
  }
  if (!ok || at != file.size()) return std::nullopt;
  return layout;
}

}  // namespace lumiframe::fonts::test
