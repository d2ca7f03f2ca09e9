// fuzz_mp3_scan: scans any bytes as an MP3 file for the sound flags; a success must name a rate
// an MPEG Layer III header can give and leave the file at its start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "builder/mp3_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<int> kRates = {8000,  11025, 12000, 16000, 22050,
                                       24000, 32000, 44100, 48000};
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  const auto format = lumiframe::builder::ScanMp3Format(file);
  if (!format) return 0;
  if (!kRates.contains(format.Value().sampleRate)) std::abort();
  if (file.tellg() != 0) std::abort();
  return 0;
}
