// DisassembleActions: SWF action records as readable lines, for tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"

namespace lumiframe::swf {

// One line per record: "Push 'Slide_'", "Push 3", "Push double 1.5", "GetVariable",
// "GotoLabel 'x'", "GotoFrame 4", "GotoFrame2 play", "GetURL 'u' 't'", "If +12", "Jump -5",
// "With 39", "StoreRegister 0", "End"; a Push of several values lists them comma-separated.
// Unknown codes read "Unknown 0xNN". Fails on a truncated record, a payload that does not
// match its length, or a branch or With body that does not end on a record boundary.
base::Result<std::vector<std::string>> DisassembleActions(std::span<const std::uint8_t> bytes);

}  // namespace lumiframe::swf
