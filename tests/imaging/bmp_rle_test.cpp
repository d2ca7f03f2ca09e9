// Tests of expanding RLE8 and RLE4 bitmap data into palette indexes.
#include "imaging/bmp_rle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumiframe::imaging {
namespace {

// Indexes as rows of digits, top row first: "123/777".
std::string Rows(const std::vector<std::uint8_t>& indexes, int width) {
  // The indexes are joined without separators, so cases must keep to single digits: a 12 would
  // look like two pixels.
  std::string text;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (i > 0 && i % static_cast<std::size_t>(width) == 0) text += '/';
    text += std::to_string(indexes[i]);
  }
  return text;
}

struct RleCase {
  const char* name;
  int bits, width, height;
  std::vector<std::uint8_t> data;  // bottom row first
  // Read only by the cases that succeed.
  const char* rows;
};

TEST(ExpandRle, ExpandsRunsBlocksAndEscapes) {
  // Data starts at the bottom row, so the first case's 3 x 7 is expected last. The delta 0, 2, 1,
  // 2 moves one pixel right and two rows up, which puts the 9 in the middle of the top row;
  // skipped pixels stay 0, as does the end of a line cut off early, as in "990".
  const std::vector<RleCase> cases = {
      {"rle8 runs", 8, 3, 2, {3, 7, 0, 0, 1, 1, 2, 2, 0, 0, 0, 1}, "122/777"},
      {"rle8 absolute, odd length padded",
       8,
       3,
       2,
       {0, 3, 4, 5, 6, 0, 0, 0, 2, 9, 0, 0},
       "990/456"},
      {"rle4 alternating nibbles", 4, 3, 1, {3, 0x12, 0, 1}, "121"},
      {"rle4 absolute, padded to a word", 4, 5, 1, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}, "12345"},
      {"delta skips pixels and rows", 8, 3, 3, {0, 2, 1, 2, 1, 9, 0, 1}, "090/000/000"},
      {"run past the right edge is clipped", 8, 2, 1, {5, 3, 0, 1}, "33"},
      {"no end marker after the last row", 8, 2, 1, {2, 4, 0, 0}, "44"},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto expanded = ExpandRle(c.data, c.bits, c.width, c.height);
    ASSERT_TRUE(expanded.Ok()) << expanded.GetError().message;
    EXPECT_EQ(Rows(expanded.Value(), c.width), c.rows);
  }
}

TEST(ExpandRle, DataCutShortIsAnError) {
  // Unlike a missing end marker after the last row, which is accepted above, a missing row is an
  // error. The cut block announces 4 indexes and holds 2; the cut delta lacks its row byte.
  const std::vector<RleCase> cases = {
      {"empty", 8, 2, 2, {}, ""},
      {"rows missing", 8, 2, 2, {2, 1, 0, 0}, ""},
      {"absolute block cut", 8, 4, 1, {0, 4, 1, 2}, ""},
      {"delta cut", 8, 4, 1, {0, 2, 1}, ""},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto expanded = ExpandRle(c.data, c.bits, c.width, c.height);
    // The error may only be read once the expansion is known to have failed.
    ASSERT_FALSE(expanded.Ok());
    EXPECT_EQ(expanded.GetError().kind, base::ErrorKind::kInvalidInput);
  }
}

}  // namespace
}  // namespace lumiframe::imaging
