// UndoHistory: the steps that can be undone and redone, and which state was saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "editing/undo_step.h"

namespace lumiframe::editing {

// The oldest steps are forgotten beyond this many, so a long session keeps its memory modest.
inline constexpr std::size_t kMaxUndoSteps = 200;

// Every state the history can reach has a number: 0 for where it started, then the number of the
// step that led to it. Saving remembers the number of the current state, so undoing or redoing
// back to it is known to be the saved album.
class UndoHistory {
 public:
  // A new step after the current state; the steps that could be redone are dropped.
  void Record(UndoStep step);
  // The step that led to the current state, or nothing.
  UndoStep* Last();
  // Forgets the last step; for a merged step that ended up changing nothing.
  void DropLast();

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The step an undo or a redo would exchange; only when CanUndo or CanRedo.
  UndoStep& ToUndo() { return steps_[done_ - 1].step; }
  UndoStep& ToRedo() { return steps_[done_].step; }
  const UndoStep& ToUndo() const { return steps_[done_ - 1].step; }
  const UndoStep& ToRedo() const { return steps_[done_].step; }
  void StepBack() { --done_; }
  void StepForward() { ++done_; }

  void MarkSaved() { saved_ = CurrentState(); }
  // The saved state cannot be reached any more (or was never known).
  void ForgetSaved() { saved_ = kUnreachable; }
  bool AtSaved() const { return saved_ == CurrentState(); }

  void Clear();

 private:
  static constexpr std::uint64_t kUnreachable = UINT64_MAX;
  struct Numbered {
    std::uint64_t number;
    UndoStep step;
  };

  std::uint64_t CurrentState() const { return done_ == 0 ? base_ : steps_[done_ - 1].number; }

  std::deque<Numbered> steps_;
  std::size_t done_ = 0;    // steps_[0..done_) are done, the rest can be redone
  std::uint64_t base_ = 0;  // the state before steps_[0]
  std::uint64_t next_ = 1;  // the number of the next step
  std::uint64_t saved_ = 0;
};

}  // namespace lumiframe::editing
