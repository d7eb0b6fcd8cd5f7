// The pool of helper threads: every job of a batch runs exactly once and has finished, its writes
// seen, when PfRunJobs returns, with or without helpers and over many batches in a row
// (a helper waking late must never run a job of a batch that has moved on).
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#ifdef __linux__
#include <sched.h>
#include <unistd.h>
#endif

namespace {

TEST(Jobs, EveryJobRunsOnceAndIsDoneOnReturn) {
  const int helpers = PfJobHelpers();
  constexpr int kMost = 70;
  for (int h : {0, 1, 3}) {
    PfSetJobHelpers(h);
    ASSERT_EQ(PfJobHelpers(), h);
    for (int batch = 0; batch < 3000; ++batch) {
      const int count = batch % (kMost + 1);
      std::array<int, kMost> runs{};
      struct Context {
        std::array<int, kMost>* runs;
        int mark;
      } context{&runs, batch + 1};
      PfRunJobs(
          count,
          [](int i, void* c) {
            auto& [all, mark] = *static_cast<Context*>(c);
            (*all)[static_cast<size_t>(i)] += mark;
          },
          &context);
      for (int i = 0; i < kMost; ++i)
        ASSERT_EQ(runs[static_cast<size_t>(i)], i < count ? batch + 1 : 0)
            << h << " helpers, batch " << batch << ", job " << i;
    }
  }
  PfSetJobHelpers(99);
  EXPECT_EQ(PfJobHelpers(), 3);
  PfSetJobHelpers(-1);
  EXPECT_EQ(PfJobHelpers(), 0);
  PfSetJobHelpers(helpers);
}

#ifdef __linux__
// The first use of the pool sizes it by the cores the process may run on (taskset),
// one fewer than those, at most 3. The child is a fresh run of this program, so the
// pool is made there after the mask is set.
TEST(Jobs, DefaultHelpersFollowTheProcessCpuMask) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &mine)) cpus.push_back(c);
  for (size_t n : {size_t{1}, size_t{2}, size_t{5}}) {
    if (n > cpus.size()) continue;
    EXPECT_EXIT(
        {
          cpu_set_t set;
          CPU_ZERO(&set);
          for (size_t i = 0; i < n; ++i) CPU_SET(cpus[i], &set);
          if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(100);
          _exit(PfJobHelpers());
        },
        ::testing::ExitedWithCode(std::min(static_cast<int>(n) - 1, 3)), "")
        << n << " cores";
  }
}
#endif

}  // namespace
