// FfmpegVersion: the FFmpeg this program runs with, for those who report a fault.
#pragma once

#include <string>

namespace lumiframe::video {

// The running libraries' version as FFmpeg states it ("5.1.6-0+deb12u1").
std::string FfmpegVersion();

}  // namespace lumiframe::video
