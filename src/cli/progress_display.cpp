// ProgressDisplay: a build's progress on standard error, as a bar or as percentage lines.
#include "cli/progress_display.h"

#include <algorithm>

namespace lumiframe::cli {
namespace {

constexpr int kBarWidth = 30;

}  // namespace

ProgressDisplay::ProgressDisplay(std::ostream& out, ProgressStyle style, int totalSteps,
                                 std::string label)
    : out_(out), style_(style), totalSteps_(std::max(totalSteps, 1)), label_(std::move(label)) {
  if (style_ == ProgressStyle::kBar) DrawBar(0);
}

void ProgressDisplay::Step() {
  steps_ = std::min(steps_ + 1, totalSteps_);
  const int percent = static_cast<int>(100LL * steps_ / totalSteps_);
  if (percent == shownPercent_) return;
  if (style_ == ProgressStyle::kBar) DrawBar(percent);
  if (style_ == ProgressStyle::kLines) out_ << percent << "%\n" << std::flush;
  shownPercent_ = percent;
}

void ProgressDisplay::Finish() {
  if (style_ == ProgressStyle::kBar) out_ << '\n' << std::flush;
}

void ProgressDisplay::DrawBar(int percent) {
  const int filled = percent * kBarWidth / 100;
  out_ << '\r' << label_ << " [" << std::string(filled, '#') << std::string(kBarWidth - filled, '-')
       << "] " << percent << '%' << std::flush;
}

}  // namespace lumiframe::cli
