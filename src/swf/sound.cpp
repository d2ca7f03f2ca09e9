// Sound: an MP3 event sound embedded from a file (DefineSound), and the settings of one start.
#include "swf/sound.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "swf/mp3_scan.h"

namespace lumiframe::swf {

std::shared_ptr<const Sound> LoadMp3Sound(const std::filesystem::path& path, std::uint8_t flags,
                                          const Sinks& sinks) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    sinks.Error("sound: cannot open " + path.string());
    return nullptr;
  }
  // The whole file is read once to walk its frame headers; only their summary is kept.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const auto frames = ScanMp3(bytes);
  if (!frames) {
    sinks.Error("sound: " + path.string() + ": " + frames.GetError().message);
    return nullptr;
  }
  const Mp3Frames& f = frames.Value();
  return std::make_shared<const Sound>(path, flags, f.dataOffset, f.dataSize, f.sampleCount);
}

}  // namespace lumiframe::swf
