// The FFmpeg version, asked of the library itself.
#include "video/ffmpeg_version.h"

extern "C" {
#include <libavutil/avutil.h>
}

namespace lumiframe::video {

std::string FfmpegVersion() { return av_version_info(); }

}  // namespace lumiframe::video
