// Media fixtures (tests and benchmarks): small valid JPEG, MP3 and FDB files made in code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace lumiframe::test {

// A baseline greyscale JPEG of the given size, mid-grey all over; `padding` extra bytes of APP15
// segments make it as large as a photo without changing the picture.
std::vector<std::uint8_t> MakeGreyJpeg(int width, int height, std::size_t padding = 0);

enum class Mp3Kind {
  kMpeg1Mono44k,    // 1152 samples a frame, 417-byte frames
  kMpeg2Stereo22k,  // 576 samples a frame, 208-byte frames
};

struct Mp3Options {
  Mp3Kind kind = Mp3Kind::kMpeg1Mono44k;
  int frames = 10;
  std::size_t id3v2Size = 0;             // tag payload bytes before the audio (0: no tag)
  bool id3v1 = false;                    // a 128-byte "TAG" block after the audio
  std::size_t trailingPartialFrame = 0;  // bytes of a cut-off frame at the end
};

// Frames with valid headers and silent (zero) payloads.
std::vector<std::uint8_t> MakeMp3(const Mp3Options& options);
// Size of one frame of the kind, header included.
std::size_t Mp3FrameSize(Mp3Kind kind);

struct FdbGlyph {
  char16_t code;
  std::int16_t advance;  // em units
  bool square = true;    // a 512-unit square on the baseline; false: an empty glyph
};

// "fdb " and a DefineFont2 body (wide codes, layout, no kerning) holding the glyphs in the given
// order; codes must be ascending.
std::vector<std::uint8_t> MakeFdb(const std::string& name, const std::vector<FdbGlyph>& glyphs);

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace lumiframe::test
