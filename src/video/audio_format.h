// The one audio format the video's sound is mixed in.
#pragma once

namespace lumiframe::video {

// Interleaved stereo float samples at 48 kHz, what AAC and Opus both take.
inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;

}  // namespace lumiframe::video
