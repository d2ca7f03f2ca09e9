// Encoding a video's frames beside the drawing of the next ones.
#include "publish/video/encoder_thread.h"

#include <algorithm>

namespace lumiframe::publish {
namespace {

// Bounds the memory held by waiting frames: with two queued, the next Add blocks until Run takes
// one.
constexpr std::size_t kMaxQueued = 2;

}  // namespace

// The thread may enter Run before this constructor ends, so the members Run uses must be declared
// before thread_.
EncoderThread::EncoderThread(video::VideoEncoder& encoder)
    : encoder_(encoder), thread_([this] { Run(); }) {}

// A caller that stops early has its own error to report; the encoder's is of no more use.
EncoderThread::~EncoderThread() { static_cast<void>(Drain()); }

base::Status EncoderThread::Add(const video::FramePixels& frame,
                                const std::vector<float>& samples) {
  std::unique_lock lock(mutex_);
  // An error must end the wait too, since Run takes no more pieces after one and room might never
  // come.
  changed_.wait(lock, [&] { return queued_.size() < kMaxQueued || error_; });
  if (error_) return *error_;
  Piece piece;
  // An encoded piece lends its buffers, sparing an allocation per frame.
  if (!spare_.empty()) {
    piece = std::move(spare_.back());
    spare_.pop_back();
  }
  // The copy is made unlocked so Run can go on meanwhile.
  lock.unlock();
  const std::size_t bytes = static_cast<std::size_t>(frame.stride) * frame.height;
  piece.pixels.assign(frame.data, frame.data + bytes);
  // This points into the piece's own pixels. Moving the piece keeps it valid; copying the piece
  // would not.
  piece.frame = {piece.pixels.data(), frame.width, frame.height, frame.stride};
  piece.samples.assign(samples.begin(), samples.end());
  lock.lock();
  queued_.push_back(std::move(piece));
  changed_.notify_all();
  return base::Done{};
}

base::Status EncoderThread::Drain() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    changed_.notify_all();
  }
  // A second call, such as the destructor's, finds nothing to join and just returns the same
  // result.
  if (thread_.joinable()) thread_.join();
  if (auto error = FirstError()) return *error;
  return base::Done{};
}

void EncoderThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !queued_.empty() || closing_; });
    // Closing alone does not end the loop: queued pieces are encoded first, unless an error
    // occurred.
    if (queued_.empty() || error_) return;
    Piece piece = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    base::Status encoded = Encode(piece);
    lock.lock();
    if (!encoded) error_ = encoded.GetError();
    spare_.push_back(std::move(piece));
    changed_.notify_all();
  }
}

base::Status EncoderThread::Encode(const Piece& piece) {
  if (auto added = encoder_.AddFrame(piece.frame); !added) return added;
  if (piece.samples.empty()) return base::Done{};
  return encoder_.AddAudio(piece.samples);
}

std::optional<base::Error> EncoderThread::FirstError() {
  std::lock_guard lock(mutex_);
  return error_;
}

}  // namespace lumiframe::publish
