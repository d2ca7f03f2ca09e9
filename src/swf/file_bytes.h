// ReadFileBytes: the whole content of a small file (fonts, and MP3s while their frames are found).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace lumiframe::swf {

// Nothing when the file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

}  // namespace lumiframe::swf
