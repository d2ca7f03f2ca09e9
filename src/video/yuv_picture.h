// YuvPicture: a frame in the encoders' own colour format, converted on the thread that drew it.
#pragma once

#include <memory>

#include "base/result.h"
#include "video/video_encoder.h"

namespace lumiframe::video {

// yuv420p in BT.709's colours and limited range, as the video streams are tagged. Converting is a
// good part of a frame's cost, so it is done beside the drawing of other frames rather than on the
// encoder's thread; a picture is reused from frame to frame.
class YuvPicture {
 public:
  // Sides even and positive, as yuv420p needs; kInvalidInput otherwise, kIo when out of memory.
  static base::Result<YuvPicture> Create(int width, int height);
  YuvPicture(YuvPicture&& other) noexcept;
  YuvPicture& operator=(YuvPicture&& other) noexcept;
  ~YuvPicture();

  int Width() const;
  int Height() const;
  // Converts cairo's pixels into this picture, overwriting it; kInvalidInput for a frame of
  // another size.
  base::Status ConvertFrom(const FramePixels& frame);

 private:
  friend class VideoEncoder;
  struct Buffers;
  explicit YuvPicture(std::unique_ptr<Buffers> buffers);
  std::unique_ptr<Buffers> buffers_;
};

}  // namespace lumiframe::video
