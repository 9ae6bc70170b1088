// What the Progress window plots: percentages, average times and the running
// average of the last five runs.
#include "history/progress_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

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

namespace sk::history {
namespace {

TEST(ChartedRuns, AVeryLongHistoryShowsTheLatestRunsWithTheirRunningAverage) {
  std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-chart-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  {
    HistoryStore store(dir / kHistoryFileName);
    const std::size_t total = kMaxChartedRuns + 3;
    for (std::size_t i = 0; i < total; ++i) {
      RunRecord r;
      r.started = {static_cast<std::int64_t>(i) * 1000, 0};
      r.variant = {1, 1};
      r.answers = 10;
      r.correct = static_cast<double>(i % 10);
      store.record(r);
    }
    const ChartedRuns charted = chartedRuns(store, 1, {1, 1});
    EXPECT_EQ(charted.total, static_cast<long long>(total));
    ASSERT_EQ(charted.points.size(), kMaxChartedRuns);
    EXPECT_EQ(charted.points.front().utcMs, 3000) << "the three oldest runs are left out";
    EXPECT_EQ(charted.points.back().utcMs, static_cast<double>(total - 1) * 1000);
    // The first run shown (30 %) averages with the runs before it (0 %, 10 %, 20 %).
    EXPECT_DOUBLE_EQ(charted.points.front().shareRunningAverage, (0 + 10 + 20 + 30) / 4.0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sk::history
