// QuietCodecLogs: FFmpeg's messages on stderr cut down to errors.
#pragma once

namespace lumiframe::video {

// Sets FFmpeg's log level to errors only, silencing its notes and warnings on stderr (the x264
// statistics after each encode, "Estimating duration from bitrate" for every MP3 opened). The
// level is process-wide, FFmpeg's own, and affects every thread: a program calls this once at
// start-up, before any decoding or encoding begins; the video layer itself never changes it.
void QuietCodecLogs();

}  // namespace lumiframe::video
