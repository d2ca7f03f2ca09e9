// ProgressDisplay: a long operation's progress on standard error, as a bar or percentage lines.
#pragma once

#include <ostream>
#include <string>

#include "base/progress.h"
#include "cli/held_signals.h"

namespace lumiframe::cli {

enum class ProgressStyle {
  kBar,    // one line redrawn in place, for a terminal
  kLines,  // a line "NN%" whenever the percentage changes, for logs and pipes
  kQuiet,  // nothing
};

// The command line's progress: it counts like the program's progress window (same percentage
// rule); a signal that `interrupts` takes asks its stop, when given.
class ProgressDisplay final : public base::Progress {
 public:
  ProgressDisplay(std::ostream& out, ProgressStyle style, std::string label,
                  const HeldSignals* interrupts = nullptr);

  void SetRange(int lower, int upper, int step) override { bar_.SetRange(lower, upper, step); }
  void ShowMessage(std::string_view) override {}  // the label says what runs
  int MoveTo(int position) override;
  int Advance() override;
  std::stop_token StopToken() const override { return stop_; }

  // Ends a bar's line, so what is written next starts on a line of its own.
  void Finish();

 private:
  void Draw(int percent);

  std::ostream& out_;
  ProgressStyle style_;
  std::string label_;
  base::ProgressBarState bar_;
  std::stop_token stop_;
};

// The style for a command: nothing with --quiet, a bar on a terminal, lines otherwise.
ProgressStyle StyleFor(bool quiet, bool errIsTerminal);

}  // namespace lumiframe::cli
