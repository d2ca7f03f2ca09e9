// ProgressBarState: the range, step, position and shown percentage every progress display keeps.
#pragma once

namespace lumiframe::base {

// The counting half of a progress display, kept apart from drawing so the window and the
// command-line bar count alike and tests need no screen.
class ProgressBarState {
 public:
  // The position is left where it is, as a bar does when its range changes.
  void SetRange(int lower, int upper, int step);
  // Moves to position; true when the title's percentage changed and the title needs redrawing.
  bool MoveTo(int position);
  bool Advance() { return MoveTo(position_ + step_); }

  int Lower() const { return lower_; }
  int Upper() const { return upper_; }
  int Position() const { return position_; }
  int ShownPercent() const { return shownPercent_; }

 private:
  int lower_ = 0;
  int upper_ = 100;
  int step_ = 1;
  int position_ = 0;
  int shownPercent_ = 0;
};

}  // namespace lumiframe::base
