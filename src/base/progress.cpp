// The steps every long operation takes, and the progress display that shows nothing.
#include "base/progress.h"

namespace lumiframe::base {
namespace {

// A stop asked before the move leaves the bar where it is; one asked during it ends the work too.
template <typename Move>
bool MoveUnlessStopped(const Progress& progress, const Move& move) {
  if (progress.StopRequested()) return false;
  move();
  return !progress.StopRequested();
}

}  // namespace

bool Progress::Step() {
  return MoveUnlessStopped(*this, [this] { Advance(); });
}

bool Progress::StepTo(int position) {
  return MoveUnlessStopped(*this, [this, position] { MoveTo(position); });
}

void NullProgress::SetRange(int lower, int upper, int step) { bar_.SetRange(lower, upper, step); }

int NullProgress::MoveTo(int position) {
  bar_.MoveTo(position);
  return bar_.Position();
}

int NullProgress::Advance() {
  bar_.Advance();
  return bar_.Position();
}

}  // namespace lumiframe::base
