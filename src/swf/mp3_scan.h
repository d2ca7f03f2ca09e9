// ScanMp3: finds the MPEG audio frames of an MP3 file and counts their samples.
#pragma once

#include <cstdint>
#include <span>

#include "base/result.h"

namespace lumiframe::swf {

struct Mp3Frames {
  std::uint64_t dataOffset = 0;  // first byte of the first frame (after any ID3v2 tag)
  std::uint64_t dataSize = 0;    // whole frames only: no ID3v1 tag, no partial last frame
  std::uint32_t frameCount = 0;
  std::uint32_t sampleCount = 0;  // per channel: frames × 1152 (MPEG-1) or × 576 (MPEG-2, 2.5)
  int sampleRate = 0;             // of the first frame, in Hz
  bool stereo = false;            // of the first frame
};

// Walks the Layer III frame headers from the start of the audio and stops at the first place
// that does not start a whole frame. Fails when no whole frame is found.
base::Result<Mp3Frames> ScanMp3(std::span<const std::uint8_t> file);

}  // namespace lumiframe::swf
