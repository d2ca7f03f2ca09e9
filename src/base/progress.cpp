// The progress display that shows nothing.
#include "base/progress.h"

namespace lumiframe::base {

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
