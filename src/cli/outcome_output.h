// Outcome output: how a subcommand's work ended, as lines on the error stream.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/report.h"
#include "cli/command_line.h"

namespace lumiframe::cli {

// Prints each warning as "lumiframe-cli COMMAND: warning: TEXT", then the failure, if any, as
// "lumiframe-cli COMMAND: MESSAGE" ("lumiframe-cli: MESSAGE" without a command). True when there
// was no failure.
bool PrintOutcome(const Invocation& invocation, std::string_view command,
                  const std::vector<std::string>& warnings, const base::Error* failure);

template <typename T>
bool PrintOutcome(const Invocation& invocation, std::string_view command,
                  const base::Report<T>& report) {
  return PrintOutcome(invocation, command, report.warnings,
                      report.result ? nullptr : &report.result.GetError());
}

template <typename T>
bool PrintOutcome(const Invocation& invocation, std::string_view command,
                  const base::Result<T>& result) {
  return PrintOutcome(invocation, command, {}, result ? nullptr : &result.GetError());
}

}  // namespace lumiframe::cli
