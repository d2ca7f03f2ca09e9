// Moving a progress bar and tracking the percentage its title shows.
#include "base/progress_bar_state.h"

#include "base/progress_title.h"

namespace lumiframe::base {

void ProgressBarState::SetRange(int lower, int upper, int step) {
  lower_ = lower;
  upper_ = upper;
  step_ = step;
}

bool ProgressBarState::MoveTo(int position) {
  position_ = position;
  const int percent = TitlePercent(position, lower_, upper_);
  if (percent == shownPercent_) return false;
  shownPercent_ = percent;
  return true;
}

}  // namespace lumiframe::base
