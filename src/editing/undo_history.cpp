// The undo list: recording, dropping redo steps, and forgetting the oldest.
#include "editing/undo_history.h"

#include <utility>

namespace lumiframe::editing {

// Keeps done and redoable steps in one deque split at done_, and numbers states without reusing a
// number, so a dropped state cannot be mistaken for a new one.
void UndoHistory::Record(UndoStep step) {
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back({next_++, std::move(step)});
  if (steps_.size() > kMaxUndoSteps) {
    // Forgetting the oldest step makes the state it led to the earliest one undo can reach.
    base_ = steps_.front().number;
    steps_.pop_front();
  }
  done_ = steps_.size();
}

UndoStep* UndoHistory::Last() { return done_ == 0 ? nullptr : &steps_[done_ - 1].step; }

void UndoHistory::DropLast() {
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_) - 1, steps_.end());
  done_ = steps_.size();
}

void UndoHistory::Clear() {
  steps_.clear();
  done_ = 0;
  // A fresh number, so a state saved before the clear no longer matches.
  base_ = next_++;
}

}  // namespace lumiframe::editing
