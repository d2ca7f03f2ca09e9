// ScanMp3: finds the MPEG audio frames of an MP3 file and counts their samples.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"
#include "swf/byte_range.h"

namespace lumiframe::swf {

struct Mp3Frames {
  // Where the frames lie in the file, in order; frames that follow each other share one range.
  // Tags, junk and a partial last frame lie outside them.
  std::vector<ByteRange> ranges;
  std::uint32_t frameCount = 0;
  std::uint32_t sampleCount = 0;  // per channel: frames × 1152 (MPEG-1) or × 576 (MPEG-2, 2.5)
  int sampleRate = 0;             // of the first frame, in Hz
  bool stereo = false;            // of the first frame
};

// Walks the whole file for Layer III frames, stepping over tags (ID3v2, APE, ID3v1) wherever they
// are and searching byte by byte through anything else. Fails when no whole frame is found.
base::Result<Mp3Frames> ScanMp3(std::span<const std::uint8_t> file);

}  // namespace lumiframe::swf
