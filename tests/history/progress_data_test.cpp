// What the Progress window plots: percentages, average times and the running
// average of the last five runs.
#include "history/progress_data.h"

#include <gtest/gtest.h>

namespace sk::history {
namespace {

TEST(ProgressPoints, RunningAverageCoversTheLastFiveRuns) {
  std::vector<RunRecord> runs;
  // Shares 10 %, 20 %, ... 70 %; average times 1 s ... 7 s.
  for (int i = 1; i <= 7; ++i) {
    RunRecord r;
    r.started = {i * 1000LL, 3600};
    r.answers = 10;
    r.correct = i;
    r.totalTime = 10.0 * i;
    runs.push_back(r);
  }
  const auto points = progressPoints(runs);
  ASSERT_EQ(points.size(), 7u);
  const double expectedShareAverages[] = {10, 15, 20, 25, 30, 40, 50};
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(points[i].localMs, (i + 1) * 1000.0 + 3600000);
    EXPECT_DOUBLE_EQ(points[i].sharePercent, 10.0 * (i + 1));
    EXPECT_DOUBLE_EQ(points[i].averageTime, i + 1.0);
    EXPECT_DOUBLE_EQ(points[i].shareRunningAverage, expectedShareAverages[i]);
    EXPECT_DOUBLE_EQ(points[i].timeRunningAverage, expectedShareAverages[i] / 10);
  }
  EXPECT_TRUE(progressPoints({}).empty());
}

}  // namespace
}  // namespace sk::history
