// MP3 test frames: Layer III frame headers of chosen versions, rates and channels, with silent
// payloads, so tests can write the exact files the MP3 scan must tell apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumiframe::builder {

struct TestFrameKind {
  std::uint8_t b1, b2, b3;  // the header's bytes after 0xFF
  std::size_t length;       // the whole frame, as the header's version, rates and padding give it
};

// MPEG-1, 128 kbit/s, 44100 Hz, joint stereo: 144 × 128000 / 44100 = 417 bytes.
inline constexpr TestFrameKind k44kJointStereo{0xFB, 0x90, 0x40, 417};
// The same with the padding bit and mono: one byte longer.
inline constexpr TestFrameKind k44kMonoPadded{0xFB, 0x92, 0xC0, 418};
// MPEG-1, 128 kbit/s, 48000 Hz, stereo: 384 bytes.
inline constexpr TestFrameKind k48kStereo{0xFB, 0x94, 0x00, 384};
// MPEG-2, 64 kbit/s, 22050 Hz: 72 × 64000 / 22050 = 208 bytes.
inline constexpr TestFrameKind k22kMono{0xF3, 0x80, 0xC0, 208};
inline constexpr TestFrameKind k22kStereo{0xF3, 0x80, 0x00, 208};
// MPEG-2, 64 kbit/s, 16000 Hz: 288 bytes.
inline constexpr TestFrameKind k16kMono{0xF3, 0x88, 0xC0, 288};
inline constexpr TestFrameKind k16kStereo{0xF3, 0x88, 0x00, 288};
// MPEG-2.5, 64 kbit/s, 8000 Hz: 576 bytes.
inline constexpr TestFrameKind k8kMono{0xE3, 0x88, 0xC0, 576};

// Appends count frames of the kind; truncateTo keeps only that many bytes of the last one.
inline void AppendFrames(std::vector<std::uint8_t>& file, const TestFrameKind& kind, int count = 1,
                         std::size_t truncateTo = 0) {
  for (int i = 0; i < count; ++i) {
    const std::size_t size = (i + 1 == count && truncateTo > 0) ? truncateTo : kind.length;
    const std::vector<std::uint8_t> header{0xFF, kind.b1, kind.b2, kind.b3};
    const std::size_t start = file.size();
    file.insert(file.end(), header.begin(), header.begin() + std::min<std::size_t>(4, size));
    file.resize(start + size, 0);
  }
}

inline std::vector<std::uint8_t> Frames(const TestFrameKind& kind, int count = 3) {
  std::vector<std::uint8_t> file;
  AppendFrames(file, kind, count);
  return file;
}

}  // namespace lumiframe::builder
