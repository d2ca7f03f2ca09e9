// FFmpeg's objects owned by unique_ptr, each freed with the function FFmpeg pairs with it.
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace lumiframe::video::ffmpeg {

// For the free functions that take the pointer's address and null it.
template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* handle) const {
    Free(&handle);
  }
};

using CodecContext = std::unique_ptr<AVCodecContext, FreeWith<avcodec_free_context>>;
using Frame = std::unique_ptr<AVFrame, FreeWith<av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, FreeWith<av_packet_free>>;
using Resampler = std::unique_ptr<SwrContext, FreeWith<swr_free>>;

// A file being read.
using Input = std::unique_ptr<AVFormatContext, FreeWith<avformat_close_input>>;

// A file being written: the muxer's context and the file it opened, if it did.
struct CloseOutput {
  void operator()(AVFormatContext* output) const {
    avio_closep(&output->pb);
    avformat_free_context(output);
  }
};
using Output = std::unique_ptr<AVFormatContext, CloseOutput>;

struct FreeScaler {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using Scaler = std::unique_ptr<SwsContext, FreeScaler>;

}  // namespace lumiframe::video::ffmpeg
