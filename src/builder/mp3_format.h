// ScanMp3Format: the sample rate and channels an MP3 file's frames ask for, and the SWF sound
// flags that follow from them.
#pragma once

#include <cstdint>
#include <istream>

#include "base/result.h"

namespace lumiframe::builder {

struct Mp3Format {
  int sampleRate = 0;   // the highest of any frame, Hz
  bool stereo = false;  // one frame that is not mono is enough
};

// Walks the whole file from its start, jumping from one Layer III frame header to the next and
// moving on byte by byte where there is none (leading tags, damaged stretches). A frame that runs
// past the end still counts. Fails when no header is found or the file cannot be read; on
// success the file is positioned back at its start.
base::Result<Mp3Format> ScanMp3Format(std::istream& file);

// MP3, 16-bit, the SWF rate code at or below the sample rate, and stereo when it is.
std::uint8_t Mp3SoundFlags(const Mp3Format& format);

}  // namespace lumiframe::builder
