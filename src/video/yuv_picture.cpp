// Converting cairo's pixels to the encoders' colour format.
#include "video/yuv_picture.h"

#include <string>
#include <utility>

#include "video/ffmpeg_text.h"
#include "video/yuv_picture_buffers.h"

namespace lumiframe::video {

using base::ErrorKind;
using base::MakeError;

// Turns packed BGRA pixels into yuv420p through one libswscale context and one AVFrame, both held
// in Buffers. Create checks the size, builds the pair and returns only a finished picture;
// ConvertFrom then refills the same frame on each call. The size is fixed at creation, so pixels
// of another size are refused rather than scaled.
YuvPicture::YuvPicture(std::unique_ptr<Buffers> buffers) : buffers_(std::move(buffers)) {}
// A move hands over the Buffers pointer and leaves the source without one, so a moved-from picture
// may only be assigned to or destroyed; even Width would dereference null.
YuvPicture::YuvPicture(YuvPicture&& other) noexcept = default;
YuvPicture& YuvPicture::operator=(YuvPicture&& other) noexcept = default;
YuvPicture::~YuvPicture() = default;

base::Result<YuvPicture> YuvPicture::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0) {
    return MakeError(ErrorKind::kInvalidInput, "A video picture's sides must be even and positive");
  }
  auto buffers = std::make_unique<Buffers>();
  buffers->scaler.reset(sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height,
                                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                       nullptr));
  // The frame was allocated by its member initializer in Buffers, so its failure first shows here.
  if (!buffers->scaler || !buffers->frame) {
    return MakeError(ErrorKind::kIo, "Out of memory converting a video picture");
  }
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  // The 1 marks the source as full range and the following 0 the result as limited, so black 0
  // becomes luma 16 and white 255 becomes 235. Brightness stays 0, and 1 << 16 is 1.0 for contrast
  // and saturation.
  sws_setColorspaceDetails(buffers->scaler.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  AVFrame& frame = *buffers->frame;
  // Format and size must be set first, since av_frame_get_buffer works out the planes from them.
  frame.format = AV_PIX_FMT_YUV420P;
  frame.width = width;
  frame.height = height;
  if (const int code = av_frame_get_buffer(&frame, 0); code < 0) {
    return MakeError(ErrorKind::kIo,
                     "Out of memory converting a video picture: " + ffmpeg::ErrorText(code));
  }
  return YuvPicture(std::move(buffers));
}

int YuvPicture::Width() const { return buffers_->frame->width; }
int YuvPicture::Height() const { return buffers_->frame->height; }

base::Status YuvPicture::ConvertFrom(const FramePixels& frame) {
  AVFrame& picture = *buffers_->frame;
  if (!frame.data || frame.width != picture.width || frame.height != picture.height ||
      frame.stride < frame.width * 4) {
    return MakeError(ErrorKind::kInvalidInput, "A frame of the wrong size for the video");
  }
  // An encoder that kept a reference to the last picture gets to keep it unchanged.
  if (const int code = av_frame_make_writable(&picture); code < 0) {
    return MakeError(ErrorKind::kIo,
                     "Out of memory converting a video picture: " + ffmpeg::ErrorText(code));
  }
  const std::uint8_t* const planes[] = {frame.data};
  const int strides[] = {frame.stride};
  sws_scale(buffers_->scaler.get(), planes, strides, 0, frame.height, picture.data,
            picture.linesize);
  return base::Done{};
}

}  // namespace lumiframe::video
