// FramePipeline: a video's frames painted and converted on worker threads while the movie plays
// on, and encoded strictly in the order they were played.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "base/result.h"
#include "render/bitmap_source.h"
#include "render/clip_instance.h"
#include "render/frame_canvas.h"
#include "swf/movie.h"
#include "video/video_encoder.h"
#include "video/yuv_picture.h"

namespace lumiframe::publish {

// Only the player's stepping must happen in order; each frame is then painted from a copy of what
// it shows, so several can be painted at once while the encoder works on earlier ones. A few frames
// at most are under way, so memory stays flat however long the movie. Every frame is painted and
// converted exactly as it would be alone, so the video is the same whatever the number of workers.
class FramePipeline {
 public:
  // Paints on `workers` threads, each with a canvas of the movie at the encoder's size, and takes
  // the pictures from `bitmaps`, which must therefore be safe to call from several threads. The
  // movie, the bitmaps and the encoder must outlive this.
  FramePipeline(const swf::Movie& movie, int width, int height, render::BitmapSource& bitmaps,
                video::VideoEncoder& encoder, int workers);
  // Stops the threads; frames not encoded yet are dropped.
  ~FramePipeline();
  FramePipeline(const FramePipeline&) = delete;
  FramePipeline& operator=(const FramePipeline&) = delete;

  // Queues the next frame, a copy of what the movie shows (its player must outlive this), with the
  // sound that goes with it (mix-format samples), waiting while a few frames are under way. Fails
  // with the first failure of an earlier frame, in the order they were queued: a picture that could
  // not be read, or the encoder's.
  base::Status Add(std::unique_ptr<const render::ClipInstance> shown, std::vector<float> samples);
  // Waits until every queued frame is encoded and ends the threads: the first failure.
  base::Status Drain();

 private:
  struct Played {
    std::int64_t index;
    std::unique_ptr<const render::ClipInstance> shown;
    std::vector<float> samples;
  };
  struct Painted {
    std::optional<video::YuvPicture> picture;  // none when painting failed
    std::vector<float> samples;
    base::Status status;
  };

  void PaintFrames(std::stop_token stop);
  Painted PaintOne(render::FrameCanvas& canvas, Played& played,
                   std::optional<video::YuvPicture> picture);
  void EncodeFrames(std::stop_token stop);
  base::Status EncodeOne(Painted& painted);

  const swf::Movie& movie_;
  const int width_;
  const int height_;
  render::BitmapSource& bitmaps_;
  video::VideoEncoder& encoder_;
  const std::int64_t maxUnderWay_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<Played> played_;                // waiting for a painter
  std::map<std::int64_t, Painted> painted_;  // waiting for their turn at the encoder
  std::vector<video::YuvPicture> spare_;     // encoded, to be painted into again
  std::int64_t added_ = 0;
  std::int64_t encoded_ = 0;
  bool closing_ = false;
  std::optional<base::Error> error_;
  // Last: started once everything above exists, and stopped before it goes.
  std::vector<std::jthread> painters_;
  std::jthread encoding_;
};

}  // namespace lumiframe::publish
