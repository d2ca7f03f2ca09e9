// The test-only disassembler: what it shows, and the malformed code it refuses.
#include "swf/action/action_disassembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumiframe::swf {
namespace {

// Feeds hand-written SWF records to DisassembleActions and compares the whole result, either the
// list of lines or the exact error message. The first two tests check the text of well-formed
// code, and the last runs a table of broken inputs. Readable output depends on lengths and branch
// targets both being right.
TEST(DisassembleActions, ShowsEveryPushTypeAndEnd) {
  // The length 0x1C is 28, the sum of the values below with their type bytes: 3 + 5 + 2 + 2 + 2 +
  // 9 + 5.
  const std::vector<std::uint8_t> bytes = {0x96, 0x1C, 0x00,              // Push of eight values
                                           0x00, 'a',  0x00,              // string
                                           0x01, 0x00, 0x00, 0x80, 0x40,  // float 4
                                           0x02, 0x03,                    // null, undefined
                                           0x04, 0x02,                    // register 2
                                           0x05, 0x01,                    // true
                                           0x06, 0x00, 0x00, 0xF8, 0x3F,
                                           0x00, 0x00, 0x00, 0x00,  // double 1.5, high word first
                                           0x07, 0xFF, 0xFF, 0xFF, 0xFF,  // integer -1
                                           0x00};
  auto lines = DisassembleActions(bytes);
  ASSERT_TRUE(lines.Ok()) << lines.GetError().message;
  EXPECT_EQ(lines.Value(),
            (std::vector<std::string>{
                "Push 'a', float 4, null, undefined, register 2, true, double 1.5, -1", "End"}));
}

TEST(DisassembleActions, ShowsBranchesAndUnknownCodes) {
  // Offsets count from the end of the branch record. If ends at byte 5, so +1 skips Stop; Jump
  // ends at byte 11, so 0xFFF5, or -11, returns to byte 0.
  const std::vector<std::uint8_t> bytes = {0x9D, 0x02, 0x00, 0x01, 0x00, 0x07,
                                           0x99, 0x02, 0x00, 0xF5, 0xFF, 0x60};
  auto lines = DisassembleActions(bytes);
  ASSERT_TRUE(lines.Ok()) << lines.GetError().message;
  EXPECT_EQ(lines.Value(), (std::vector<std::string>{"If +1", "Stop", "Jump -11", "Unknown 0x60"}));
}

TEST(DisassembleActions, RefusesMalformedCode) {
  // The reported byte is where the offending record starts, not the branch target: the With ends
  // at byte 5 and claims two more, but the code stops at 6.
  const struct {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;
  } cases[] = {
      {"TruncatedHeader", {0x07, 0x96, 0x01}, "truncated record header at byte 1"},
      {"TruncatedPayload", {0x96, 0x04, 0x00, 0x00, 'a'}, "truncated payload at byte 0"},
      {"PayloadLongerThanValues",
       {0x81, 0x03, 0x00, 0x01, 0x00, 0x00},
       "payload does not match its length at byte 0"},
      {"BranchIntoARecord",
       {0x99, 0x02, 0x00, 0x01, 0x00, 0x81, 0x02, 0x00, 0x00, 0x00},
       "branch or With body ends inside a record at byte 0"},
      {"BranchBeforeTheStart",
       {0x99, 0x02, 0x00, 0xF0, 0xFF},
       "branch or With body ends inside a record at byte 0"},
      {"WithBodyPastTheEnd",
       {0x94, 0x02, 0x00, 0x02, 0x00, 0x07},
       "branch or With body ends inside a record at byte 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = DisassembleActions(c.bytes);
    ASSERT_FALSE(lines.Ok());
    EXPECT_EQ(lines.GetError().message, c.error);
  }
}

}  // namespace
}  // namespace lumiframe::swf
