// VideoEncoder: frames and mixed sound written as an MP4 (H.264, AAC) or WebM (VP9, Opus) file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "base/result.h"

namespace lumiframe::video {

enum class Container { kMp4, kWebm };

// How long the encoder may spend on each frame: a faster one makes a larger file of about the same
// picture quality, the best a smaller and slightly sharper one.
enum class Quality { kFast, kGood, kBest };

struct VideoFormat {
  Container container = Container::kMp4;
  int width = 0;  // even, as yuv420p needs
  int height = 0;
  // Frames per second as a fraction: the movie's 8.8 fixed-point rate is rateNumerator / 256.
  int rateNumerator = 12;
  int rateDenominator = 1;
  bool withAudio = true;
  Quality quality = Quality::kGood;
};

// One frame's pixels: cairo's ARGB32 (B, G, R, A bytes on this machine), opaque.
struct FramePixels {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Writes yuv420p video at the format's rate, and kMixRate stereo audio; MP4s get their index at
// the front, so they play while they download.
class YuvPicture;

class VideoEncoder {
 public:
  // Fails (kIo, naming the file) when the file cannot be created or the codecs are missing.
  static base::Result<std::unique_ptr<VideoEncoder>> Open(const std::filesystem::path& path,
                                                          const VideoFormat& format);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // The next frame, of the format's size. Fails on a write error (a full disk).
  base::Status AddFrame(const FramePixels& frame);
  // The same, converted already (on another thread); stamps it with its time. The encoder keeps
  // no hold on it: it may be converted into again as soon as this returns.
  base::Status AddFrame(YuvPicture& picture);
  // More interleaved mix-format samples (kMixChannels floats a frame).
  base::Status AddAudio(std::span<const float> samples);
  // Flushes the codecs and writes the trailer; the file is complete only after this succeeds.
  base::Status Finish();

 private:
  struct State;
  explicit VideoEncoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace lumiframe::video
