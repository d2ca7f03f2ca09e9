/*
 * Lowers FFmpeg's global log threshold; errors and worse still print.
 */
#include "video/codec_logs.h"

extern "C" {
#include <libavutil/log.h>
}

namespace lumiframe::video {

void QuietCodecLogs() { av_log_set_level(AV_LOG_ERROR); }

}  // namespace lumiframe::video
