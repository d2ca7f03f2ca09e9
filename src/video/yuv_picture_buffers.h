// What a YuvPicture holds, for the encoder that sends it on.
#pragma once

#include "video/ffmpeg_handles.h"
#include "video/yuv_picture.h"

namespace lumiframe::video {

struct YuvPicture::Buffers {
  ffmpeg::Scaler scaler;
  ffmpeg::Frame frame{av_frame_alloc()};
};

}  // namespace lumiframe::video
