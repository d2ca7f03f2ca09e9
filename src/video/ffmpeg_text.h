// Text to and from FFmpeg: its error codes as words, our paths as its URLs.
#pragma once

#include <filesystem>
#include <string>

namespace lumiframe::video::ffmpeg {

// What an AVERROR code means, as FFmpeg words it ("No such file or directory").
std::string ErrorText(int code);

// The URL FFmpeg opens `path` by: absolute, with "file:" in front so that a colon in the name is
// not read as a protocol.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace lumiframe::video::ffmpeg
