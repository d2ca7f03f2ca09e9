// ProgressDisplay: a build's progress on standard error, as a bar or as percentage lines.
#pragma once

#include <ostream>
#include <string>

namespace lumiframe::cli {

enum class ProgressStyle {
  kBar,    // one line redrawn in place, for a terminal
  kLines,  // a line "NN%" whenever the percentage changes, for logs and pipes
  kQuiet,  // nothing
};

class ProgressDisplay {
 public:
  // totalSteps: how many times Step will be called when nothing stops the work.
  ProgressDisplay(std::ostream& out, ProgressStyle style, int totalSteps, std::string label);

  void Step();
  // Ends a bar's line, so what is written next starts on a line of its own.
  void Finish();

 private:
  void DrawBar(int percent);

  std::ostream& out_;
  ProgressStyle style_;
  int totalSteps_;
  std::string label_;
  int steps_ = 0;
  int shownPercent_ = -1;
};

}  // namespace lumiframe::cli
