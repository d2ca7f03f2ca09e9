// Test helpers: compile a script collecting its warnings, and show the result as lines.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "swf/action/action_code.h"
#include "swf/action/action_compiler.h"
#include "swf/action/action_disassembler.h"

namespace lumiframe::swf {

struct CompileOutcome {
  std::optional<ActionCode> code;
  std::vector<std::string> warnings;
};

inline CompileOutcome CompileCollectingWarnings(std::string_view source) {
  CompileOutcome outcome;
  outcome.code = CompileActionScript(
      source, [&](std::string_view warning) { outcome.warnings.emplace_back(warning); });
  return outcome;
}

// The disassembly of a script that must compile without warnings; a failure is reported and
// gives no lines.
inline std::vector<std::string> CompileToLines(std::string_view source) {
  const CompileOutcome outcome = CompileCollectingWarnings(source);
  EXPECT_TRUE(outcome.code.has_value()) << source;
  EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings.front();
  if (!outcome.code) return {};
  auto lines = DisassembleActions(outcome.code->bytes);
  EXPECT_TRUE(lines.Ok()) << (lines.Ok() ? "" : lines.GetError().message);
  if (!lines.Ok()) return {};
  return std::move(lines).Value();
}

}  // namespace lumiframe::swf
