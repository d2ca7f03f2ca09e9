// The percentage a progress display puts in its title, and the title text itself.
#pragma once

#include <string>
#include <string_view>

namespace lumiframe::base {

// The whole percent that position stands for within lower..upper, halves rounded up
// (1 of 0..3 is 33, 2 of 0..3 is 67). An empty or reversed range gives 0, never a division by 0.
int TitlePercent(int position, int lower, int upper);

// "<title> [<percent>%]", the window title while an operation runs.
std::string ProgressTitle(std::string_view title, int percent);

}  // namespace lumiframe::base
