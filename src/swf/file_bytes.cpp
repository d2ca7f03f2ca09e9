// ReadFileBytes: the whole content of a small file (fonts, and MP3s while their frames are found).
#include "swf/file_bytes.h"

#include <fstream>
#include <iterator>

namespace lumiframe::swf {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace lumiframe::swf
