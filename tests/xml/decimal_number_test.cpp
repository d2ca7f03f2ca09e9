// Tests of ReadLong: numbers in files read the way atol reads them, saturating at 32 bits.
#include "xml/decimal_number.h"

#include <gtest/gtest.h>

namespace lumiframe::xml {
namespace {

struct Case {
  const char* text;
  std::int32_t expected;
};

TEST(ReadLongTest, ReadsLeadingDigitsOnly) {
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {"15", 15},
      {"  42", 42},
      {"\t\n7", 7},
      {"-300", -300},
      {"+8", 8},
      {"12px", 12},
      {"1G0", 1},
      {"- 5", 0},
      {"--5", 0},
      {"007", 7},
      {"3.9", 3},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadLong(c.text), c.expected);
  }
}

}  // namespace
}  // namespace lumiframe::xml
