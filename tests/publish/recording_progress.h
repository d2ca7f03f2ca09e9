// RecordingProgress: a progress display for tests that records what it was told and asks the stop
// at a chosen step.
#pragma once

#include <climits>
#include <stop_token>
#include <string>

#include "base/progress.h"

namespace lumiframe::publish::testing {

class RecordingProgress final : public base::Progress {
 public:
  // Asks the stop once Advance has been called this many times (0: before any work).
  int cancelAfter = INT_MAX;

  int lower = -1, upper = -1, step = -1;
  int rangeCalls = 0;
  int advances = 0;
  std::string message;

  void SetRange(int newLower, int newUpper, int newStep) override {
    lower = newLower;
    upper = newUpper;
    step = newStep;
    ++rangeCalls;
  }
  void ShowMessage(std::string_view text) override { message = text; }
  int MoveTo(int position) override { return position; }
  int Advance() override {
    ++advances;
    StopWhenDue();
    return advances;
  }
  std::stop_token StopToken() const override {
    StopWhenDue();
    return stop_.get_token();
  }

 private:
  void StopWhenDue() const {
    if (advances >= cancelAfter) stop_.request_stop();
  }

  mutable std::stop_source stop_;
};

}  // namespace lumiframe::publish::testing
