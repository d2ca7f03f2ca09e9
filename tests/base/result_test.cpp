/*
 * Checks that a result holds either a value that can only be moved or an error with its kind and
 * message.
 */
#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumiframe::base {
namespace {

Result<std::unique_ptr<int>> MakeOwned(bool succeed) {
  if (!succeed) return MakeError(ErrorKind::kInvalidInput, "no value wanted");
  return std::make_unique<int>(5);
}

TEST(Result, CarriesAMoveOnlyValueOrAnError) {
  auto good = MakeOwned(true);
  ASSERT_TRUE(good.Ok());
  // A unique_ptr cannot be copied, so the result is given up to move it out.
  std::unique_ptr<int> value = std::move(good).Value();
  EXPECT_EQ(*value, 5);

  auto bad = MakeOwned(false);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.GetError().kind, ErrorKind::kInvalidInput);
  EXPECT_EQ(bad.GetError().message, "no value wanted");
}

}  // namespace
}  // namespace lumiframe::base
