// Tests of running numbered jobs on several threads and taking the results in job order.
#include "base/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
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
    const auto result = work.Take(i);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, i * i);
  }
  EXPECT_LE(mostAtOnce, 4);
  EXPECT_GE(mostAtOnce, 2) << "the jobs ran one at a time";
}

// Jobs that hold on until released, counting how many started.
struct HeldJobs {
  std::atomic<int> started = 0;
  std::atomic<bool> release = false;

  int operator()(std::size_t i) {
    ++started;
    while (!release) std::this_thread::sleep_for(1ms);
    return static_cast<int>(i);
  }
  void WaitForStarted(int count) const {
    while (started < count) std::this_thread::yield();
  }
};

TEST(OrderedWork, StoppingLetsTheJobsUnderWayFinishAndStartsNoMore) {
  HeldJobs jobs;
  {
    OrderedWork<int> work(100, 2, std::ref(jobs));
    jobs.WaitForStarted(2);
    work.Stop();
    jobs.release = true;
    EXPECT_EQ(work.Take(0), 0);  // under way when stopped: it finishes
    EXPECT_FALSE(work.Take(99).has_value());
  }
  EXPECT_EQ(jobs.started, 2);
}

TEST(OrderedWork, AStopAskedThroughTheTokenEndsTheWaitAndStartsNoMoreJobs) {
  HeldJobs jobs;
  std::stop_source stop;
  {
    OrderedWork<int> work(100, 2, std::ref(jobs), stop.get_token());
    std::jthread user([&] {
      jobs.WaitForStarted(2);
      stop.request_stop();
    });
    EXPECT_FALSE(work.Take(0).has_value());  // woken while job 0 still runs
    jobs.release = true;
  }
  EXPECT_EQ(jobs.started, 2);

  // Asked before the work starts: no job runs at all.
  HeldJobs never;
  {
    OrderedWork<int> work(10, 2, std::ref(never), stop.get_token());
    EXPECT_FALSE(work.Take(0).has_value());
  }
  EXPECT_EQ(never.started, 0);
}

TEST(OrderedWork, NoJobsIsFine) {
  OrderedWork<int> work(0, 8, [](std::size_t) { return 1; });
}

}  // namespace
}  // namespace lumiframe::base
