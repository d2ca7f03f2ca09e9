// The title percentage rule of progress displays.
#include "base/progress_title.h"

namespace lumiframe::base {

int TitlePercent(int position, int lower, int upper) {
  if (lower >= upper) return 0;  // nothing to measure against
  // Doubles throughout: the differences of two ints can overflow an int.
  const double share =
      (static_cast<double>(position) - lower) * 100.0 / (static_cast<double>(upper) - lower);
  return static_cast<int>(share + 0.5);  // truncated toward zero, as a cast does
}

std::string ProgressTitle(std::string_view title, int percent) {
  return std::string(title) + " [" + std::to_string(percent) + "%]";
}

}  // namespace lumiframe::base
