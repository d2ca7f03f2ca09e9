// Progress: what a long operation reports to the window (or bar) that shows it, and the stop the
// user may ask of it.
#pragma once

#include <stop_token>
#include <string_view>

#include "base/progress_bar_state.h"

namespace lumiframe::base {

// Long operations (opening a project, adding photos, publishing, previewing) take one of these
// and run on whatever thread their caller gives them: the desktop program runs them on a worker
// while its window stays responsive, the command line on its own thread. Per unit of work they
// call Step (or StepTo) and end early once it says so. The GUI's progress window and the command
// line's bar implement it; their Cancel, Escape or Ctrl+C all ask the stop through StopToken.
class Progress {
 public:
  virtual ~Progress() = default;

  // The bar's range and the amount one Advance adds.
  virtual void SetRange(int lower, int upper, int step) = 0;
  // The operation's message, shown as it is (line breaks included).
  virtual void ShowMessage(std::string_view message) = 0;
  // Moves the bar to position; returns the position now shown.
  virtual int MoveTo(int position) = 0;
  // MoveTo(position + step); returns the position now shown.
  virtual int Advance() = 0;
  // Asked to stop once the user wants the operation to end; work that waits can wait on it.
  virtual std::stop_token StopToken() const = 0;

  bool StopRequested() const { return StopToken().stop_requested(); }
  // One unit of work done: advances the bar unless a stop was asked; true while the work should
  // go on.
  bool Step();
  // The same, moving the bar to position.
  bool StepTo(int position);
};

// A Progress for callers that show none: it counts and never stops.
class NullProgress final : public Progress {
 public:
  void SetRange(int lower, int upper, int step) override;
  void ShowMessage(std::string_view) override {}
  int MoveTo(int position) override;
  int Advance() override;
  std::stop_token StopToken() const override { return {}; }

 private:
  ProgressBarState bar_;
};

}  // namespace lumiframe::base
