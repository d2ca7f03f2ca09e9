// Progress: what a long operation reports to and asks of the window (or bar) that shows it.
#pragma once

#include <string_view>

#include "base/progress_bar_state.h"

namespace lumiframe::base {

// Long operations (opening a project, adding photos, publishing, previewing) run on the caller's
// thread and take one of these. Per unit of work they call Advance and Pump, then stop when
// WasCancelled says so. The GUI's progress window and the command line's bar implement it.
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
  // Lets the user interface react (repaint, Cancel, Escape) between units of work.
  virtual void Pump() = 0;
  virtual bool WasCancelled() const = 0;
  // False once the display was closed; every other call then does nothing.
  virtual bool Exists() const = 0;
};

// A Progress for callers that show none: it counts, never cancels, and always exists.
class NullProgress final : public Progress {
 public:
  void SetRange(int lower, int upper, int step) override;
  void ShowMessage(std::string_view) override {}
  int MoveTo(int position) override;
  int Advance() override;
  void Pump() override {}
  bool WasCancelled() const override { return false; }
  bool Exists() const override { return true; }

 private:
  ProgressBarState bar_;
};

}  // namespace lumiframe::base
