// ProgressDisplay: a long operation's progress on standard error, as a bar or percentage lines.
#include "cli/progress_display.h"

#include <algorithm>

namespace lumiframe::cli {
namespace {

// Turns the positions a long operation reports into text on a stream. The bar state decides
// whether a move needs redrawing, and Draw then writes in the style StyleFor chose. Finish must
// come after the work and before other output, because a bar leaves its line open.
constexpr int kBarWidth = 30;

}  // namespace

// Without interrupts the stop token is empty and never asks for a stop.
ProgressDisplay::ProgressDisplay(std::ostream& out, ProgressStyle style, std::string label,
                                 const HeldSignals* interrupts)
    : out_(out),
      style_(style),
      label_(std::move(label)),
      stop_(interrupts != nullptr ? interrupts->StopToken() : std::stop_token{}) {
  if (style_ == ProgressStyle::kBar) Draw(0);
}

int ProgressDisplay::MoveTo(int position) {
  if (bar_.MoveTo(position)) Draw(bar_.ShownPercent());
  return bar_.Position();
}

int ProgressDisplay::Advance() {
  if (bar_.Advance()) Draw(bar_.ShownPercent());
  return bar_.Position();
}

void ProgressDisplay::Finish() {
  if (style_ == ProgressStyle::kBar) out_ << '\n' << std::flush;
}

void ProgressDisplay::Draw(int percent) {
  // Keeps both string lengths below from going negative.
  percent = std::clamp(percent, 0, 100);
  if (style_ == ProgressStyle::kLines) {
    out_ << label_ << ' ' << percent << "%\n" << std::flush;
  } else if (style_ == ProgressStyle::kBar) {
    // Rounds down, so 99% fills 29 of 30 places and only 100% fills the bar.
    const int filled = percent * kBarWidth / 100;
    out_ << '\r' << label_ << " [" << std::string(filled, '#')
         << std::string(kBarWidth - filled, '-') << "] " << percent << '%' << std::flush;
  }
}

ProgressStyle StyleFor(bool quiet, bool errIsTerminal) {
  if (quiet) return ProgressStyle::kQuiet;
  return errIsTerminal ? ProgressStyle::kBar : ProgressStyle::kLines;
}

}  // namespace lumiframe::cli
