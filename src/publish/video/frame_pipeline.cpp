// Painting a video's frames on several threads and encoding them in order.
#include "publish/video/frame_pipeline.h"

#include <utility>

namespace lumiframe::publish {
namespace {

// Frames queued beyond one for each painter: enough that neither the painters nor the encoder
// wait on the other's unevenness, few enough that memory stays small.
constexpr int kFramesAhead = 2;

}  // namespace

FramePipeline::FramePipeline(const swf::Movie& movie, int width, int height,
                             render::BitmapSource& bitmaps, video::VideoEncoder& encoder,
                             int workers)
    : movie_(movie),
      width_(width),
      height_(height),
      bitmaps_(bitmaps),
      encoder_(encoder),
      maxUnderWay_(workers + kFramesAhead) {
  // The threads start in the body, when the members they use exist. At least one worker is needed:
  // without a painter no frame reaches the encoder, and Add ends up waiting forever.
  for (int i = 0; i < workers; ++i) {
    painters_.emplace_back([this](std::stop_token stop) { PaintFrames(stop); });
  }
  encoding_ = std::jthread([this](std::stop_token stop) { EncodeFrames(stop); });
}

FramePipeline::~FramePipeline() {
  // All are asked to stop before the members' destructors join them one by one; a frame being
  // painted or encoded is still finished first.
  encoding_.request_stop();
  for (std::jthread& painter : painters_) painter.request_stop();
}

base::Status FramePipeline::Add(std::unique_ptr<const render::ClipInstance> shown,
                                std::vector<float> samples) {
  std::unique_lock lock(mutex_);
  // The difference counts frames at every stage, from waiting for a painter to being encoded: with
  // 4 workers, up to 6.
  changed_.wait(lock, [&] { return added_ - encoded_ < maxUnderWay_ || error_; });
  if (error_) return *error_;
  played_.push_back({added_++, std::move(shown), std::move(samples)});
  changed_.notify_all();
  return base::Done{};
}

base::Status FramePipeline::Drain() {
  {
    std::lock_guard lock(mutex_);
    // Lets the painters leave once played_ is empty and the encoding thread once encoded_ reaches
    // added_. No Add may follow.
    closing_ = true;
    changed_.notify_all();
  }
  for (std::jthread& painter : painters_) {
    if (painter.joinable()) painter.join();
  }
  if (encoding_.joinable()) encoding_.join();
  std::lock_guard lock(mutex_);
  if (error_) return *error_;
  return base::Done{};
}

void FramePipeline::PaintFrames(std::stop_token stop) {
  render::FrameCanvas canvas(movie_, width_, height_, bitmaps_);
  std::unique_lock lock(mutex_);
  const auto ready = [&] { return !played_.empty() || closing_ || error_; };
  while (changed_.wait(lock, stop, ready) && !stop.stop_requested()) {
    if (played_.empty() || error_) return;
    Played played = std::move(played_.front());
    played_.pop_front();
    std::optional<video::YuvPicture> picture;
    if (!spare_.empty()) {
      picture = std::move(spare_.back());
      spare_.pop_back();
    }
    lock.unlock();
    Painted painted = PaintOne(canvas, played, std::move(picture));
    lock.lock();
    // Painters can finish out of order: frame 7 waits here under its index until frame 6 has been
    // encoded.
    painted_.insert_or_assign(played.index, std::move(painted));
    changed_.notify_all();
  }
}

// A failure travels in the frame's status instead of going straight into error_, so that an
// earlier frame's failure is reported first.
FramePipeline::Painted FramePipeline::PaintOne(render::FrameCanvas& canvas, Played& played,
                                               std::optional<video::YuvPicture> picture) {
  Painted painted{.picture = std::nullopt,
                  .samples = std::move(played.samples),
                  .status = canvas.Paint(*played.shown)};
  played.shown.reset();  // the copy is of no more use; the picture is
  if (!painted.status) return painted;
  if (!picture) {
    auto created = video::YuvPicture::Create(width_, height_);
    if (!created) {
      painted.status = created.GetError();
      return painted;
    }
    picture.emplace(std::move(created).Value());
  }
  painted.status =
      picture->ConvertFrom({canvas.Data(), canvas.Width(), canvas.Height(), canvas.Stride()});
  painted.picture = std::move(picture);
  return painted;
}

void FramePipeline::EncodeFrames(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // encoded_ is both the number of frames done and the index of the next one, so looking it up
  // keeps the order.
  const auto ready = [&] {
    return painted_.contains(encoded_) || error_ || (closing_ && encoded_ == added_);
  };
  while (changed_.wait(lock, stop, ready) && !stop.stop_requested()) {
    const auto next = painted_.find(encoded_);
    if (next == painted_.end() || error_) return;
    Painted painted = std::move(next->second);
    painted_.erase(next);
    lock.unlock();
    const base::Status encoded = EncodeOne(painted);
    lock.lock();
    // The next turn of the loop sees error_ and ends this thread, and notify_all wakes Add and the
    // painters to give up too.
    if (!encoded) error_ = encoded.GetError();
    if (painted.picture) spare_.push_back(std::move(*painted.picture));
    ++encoded_;
    changed_.notify_all();
  }
}

base::Status FramePipeline::EncodeOne(Painted& painted) {
  // Comes first, as a frame that failed to paint has no picture to encode.
  if (!painted.status) return painted.status;
  if (auto added = encoder_.AddFrame(*painted.picture); !added) return added;
  if (painted.samples.empty()) return base::Done{};
  return encoder_.AddAudio(painted.samples);
}

}  // namespace lumiframe::publish
