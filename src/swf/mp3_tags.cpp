// MP3 tags: the metadata blocks music files carry before, between and after their frames (ID3v2,
// with or without a footer; APE tags; ID3v1), found so that the frame search steps over them.
#include "swf/mp3_tags.h"

#include <algorithm>
#include <string_view>

namespace lumiframe::swf {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::string_view kId3v2HeaderMagic = "ID3";
constexpr std::string_view kId3v2FooterMagic = "3DI";
constexpr std::size_t kId3v2HeaderSize = 10;  // the footer's size too
constexpr std::uint8_t kId3v2FooterFlag = 0x10;
constexpr std::string_view kId3v1Magic = "TAG";
constexpr std::size_t kId3v1Size = 128;
constexpr std::string_view kApeMagic = "APETAGEX";
constexpr std::size_t kApeHeaderSize = 32;  // the footer's size too
constexpr std::uint32_t kApeHasHeader = 1u << 31;
constexpr std::uint32_t kApeIsHeader = 1u << 29;

bool StartsWith(Bytes bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

std::uint32_t LittleEndian32(Bytes bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
}

// Whole length of the ID3v2 tag whose header ("ID3") or footer ("3DI") `bytes` start with: the
// version bytes are never 0xFF and the size is four bytes of 7 bits (syncsafe), so that no sync
// word can appear in them.
std::optional<std::size_t> Id3v2Length(Bytes bytes, std::string_view magic) {
  if (bytes.size() < kId3v2HeaderSize || !StartsWith(bytes, magic) || bytes[3] == 0xFF ||
      bytes[4] == 0xFF) {
    return std::nullopt;
  }
  std::size_t size = 0;
  for (std::size_t i = 6; i < kId3v2HeaderSize; ++i) {
    if (bytes[i] & 0x80) return std::nullopt;
    size = (size << 7) | bytes[i];
  }
  const bool footer = (bytes[5] & kId3v2FooterFlag) != 0;
  if (magic == kId3v2FooterMagic && !footer) return std::nullopt;  // a footer has its flag set
  return kId3v2HeaderSize + size + (footer ? kId3v2HeaderSize : 0);
}

// An APE tag's header or footer: both say the size of the items and footer, and flags.
struct ApeBlock {
  std::uint32_t itemsAndFooter;
  std::uint32_t flags;
};

std::optional<ApeBlock> ReadApeBlock(Bytes bytes) {
  if (bytes.size() < kApeHeaderSize || !StartsWith(bytes, kApeMagic)) return std::nullopt;
  const ApeBlock block{LittleEndian32(bytes.subspan(12)), LittleEndian32(bytes.subspan(20))};
  if (block.itemsAndFooter < kApeHeaderSize) return std::nullopt;
  return block;
}

// A tag's length when it fits in what is left; nothing otherwise.
std::optional<std::size_t> Within(std::optional<std::size_t> length, std::size_t left) {
  if (!length || *length > left) return std::nullopt;
  return length;
}

// Length of the tag that `audio` ends with.
std::optional<std::size_t> ClosingTagLength(Bytes audio) {
  if (audio.size() >= kId3v1Size && StartsWith(audio.last(kId3v1Size), kId3v1Magic))
    return kId3v1Size;
  if (audio.size() >= kApeHeaderSize) {
    const auto ape = ReadApeBlock(audio.last(kApeHeaderSize));
    if (ape && (ape->flags & kApeIsHeader) == 0) {
      const bool header = (ape->flags & kApeHasHeader) != 0;
      return Within(std::size_t{ape->itemsAndFooter} + (header ? kApeHeaderSize : 0), audio.size());
    }
  }
  if (audio.size() >= kId3v2HeaderSize) {
    return Within(Id3v2Length(audio.last(kId3v2HeaderSize), kId3v2FooterMagic), audio.size());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> TagLengthAt(Bytes bytes) {
  if (const auto id3v2 = Id3v2Length(bytes, kId3v2HeaderMagic)) return Within(id3v2, bytes.size());
  if (const auto ape = ReadApeBlock(bytes)) {
    if ((ape->flags & kApeIsHeader) == 0) return kApeHeaderSize;
    return Within(kApeHeaderSize + ape->itemsAndFooter, bytes.size());
  }
  if (StartsWith(bytes, kId3v1Magic) && bytes.size() >= kId3v1Size) return kId3v1Size;
  return std::nullopt;
}

std::size_t AudioEnd(Bytes file) {
  std::size_t end = file.size();
  while (const auto tag = ClosingTagLength(file.first(end))) end -= *tag;
  return end;
}

}  // namespace lumiframe::swf
