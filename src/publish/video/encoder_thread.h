// EncoderThread: a video's frames encoded on a thread of their own, so that the next frame is
// drawn while the last one is encoded.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/result.h"
#include "video/video_encoder.h"

namespace lumiframe::publish {

class EncoderThread {
 public:
  // The encoder must outlive this.
  explicit EncoderThread(video::VideoEncoder& encoder);
  ~EncoderThread();
  EncoderThread(const EncoderThread&) = delete;
  EncoderThread& operator=(const EncoderThread&) = delete;

  // Queues a copy of the frame with the sound that goes with it (mix-format samples), waiting
  // while two frames are queued already. Fails with the encoder's first error.
  base::Status Add(const video::FramePixels& frame, const std::vector<float>& samples);
  // Waits until every queued frame is encoded and ends the thread: the encoder's first error.
  base::Status Drain();

 private:
  struct Piece {
    std::vector<std::uint8_t> pixels;
    video::FramePixels frame;  // its data points into pixels
    std::vector<float> samples;
  };

  void Run();
  base::Status Encode(const Piece& piece);
  std::optional<base::Error> FirstError();

  video::VideoEncoder& encoder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> queued_;
  std::vector<Piece> spare_;  // encoded pieces, reused so that no frame's memory is new
  bool closing_ = false;
  std::optional<base::Error> error_;
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace lumiframe::publish
