// RecordingProgress: a progress display for tests that records what it was told and can cancel
// or close at a chosen step.
#pragma once

#include <climits>
#include <string>

#include "base/progress.h"

namespace lumiframe::publish::testing {

class RecordingProgress final : public base::Progress {
 public:
  // Cancels (or closes) once Advance has been called this many times.
  int cancelAfter = INT_MAX;
  int closeAfter = INT_MAX;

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
  int Advance() override { return ++advances; }
  void Pump() override {}
  bool WasCancelled() const override { return advances >= cancelAfter; }
  bool Exists() const override { return advances < closeAfter; }
};

}  // namespace lumiframe::publish::testing
