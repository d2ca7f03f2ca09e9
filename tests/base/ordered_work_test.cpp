// Tests of running numbered jobs on several threads and taking the results in job order.
#include "base/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace lumiframe::base {
namespace {

using namespace std::chrono_literals;

TEST(OrderedWork, HandsResultsBackInJobOrderWhateverFinishesFirst) {
  constexpr std::size_t kJobs = 12;
  std::atomic<int> running = 0;
  std::atomic<int> mostAtOnce = 0;
  OrderedWork<std::size_t> work(kJobs, 4, [&](std::size_t i) {
    const int now = ++running;
    for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * (kJobs - i)));  // early jobs last
    --running;
    return i * i;
  });
  for (std::size_t i = 0; i < kJobs; ++i) {
    const auto result = work.Take(i, {});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, i * i);
  }
  EXPECT_LE(mostAtOnce, 4);
  EXPECT_GE(mostAtOnce, 2) << "the jobs ran one at a time";
}

TEST(OrderedWork, GivingUpOrStoppingYieldsNothingAndStartsNoMoreJobs) {
  std::atomic<int> started = 0;
  std::atomic<bool> release = false;
  OrderedWork<int> work(100, 2, [&](std::size_t i) {
    ++started;
    while (!release) std::this_thread::sleep_for(1ms);
    return static_cast<int>(i);
  });
  int waits = 0;
  EXPECT_FALSE(work.Take(0, [&] { return ++waits < 3; }).has_value());
  EXPECT_EQ(waits, 3);
  work.Stop();
  release = true;
  EXPECT_EQ(work.Take(0, {}), 0);  // under way when stopped: it finishes
  EXPECT_FALSE(work.Take(99, {}).has_value());
  EXPECT_LE(started, 4);
}

TEST(OrderedWork, NoJobsIsFine) {
  OrderedWork<int> work(0, 8, [](std::size_t) { return 1; });
}

}  // namespace
}  // namespace lumiframe::base
