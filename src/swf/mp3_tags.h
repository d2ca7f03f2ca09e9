// MP3 tags: the metadata blocks music files carry before, between and after their frames (ID3v2,
// with or without a footer; APE tags; ID3v1), found so that the frame search steps over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lumiframe::swf {

// Length of the tag that starts at the first byte and lies whole within `bytes`: an ID3v2 tag,
// footer included; an APE tag from its header, or an APE footer alone (its items lie before it);
// a 128-byte ID3v1 tag. Nothing when no whole tag starts there.
std::optional<std::size_t> TagLengthAt(std::span<const std::uint8_t> bytes);

// Where the audio ends: before the tags that close the file, stacked in any order: ID3v1, an APE
// tag found from its footer, an ID3v2 tag appended with a footer.
std::size_t AudioEnd(std::span<const std::uint8_t> file);

}  // namespace lumiframe::swf
