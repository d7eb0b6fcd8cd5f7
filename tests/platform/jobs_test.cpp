// The pool of helper threads: every job of a batch runs exactly once and has finished, its writes
// seen, when PfRunJobs returns, with or without helpers and over many batches in a row
// (a helper waking late must never run a job of a batch that has moved on).
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <array>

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

}  // namespace
