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

// The timeline of a reader's exercises and reading tests: the runs of a period
// averaged into one point at their mean time, the reading tests as they are,
// the range from the first to the last of either, and the most trained
// variants when there are more than a legend can show.
TEST(Timeline, AveragesEachVariantPerPeriodAndKeepsTheMostTrained) {
  std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-timeline-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  {
    HistoryStore store(dir / kHistoryFileName);
    const std::int64_t day = 24LL * 3600 * 1000;
    const std::int64_t start = 1780000000000;
    auto run = [&](int reader, Variant v, std::int64_t at, double correct) {
      RunRecord r;
      r.started = {at, 3600};
      r.reader = reader;
      r.variant = v;
      r.answers = 10;
      r.correct = correct;
      store.record(r);
    };
    // Three runs of one afternoon fall into one period (30 days / 300 periods).
    run(1, {2, 1}, start, 5);
    run(1, {2, 1}, start + 3600000, 7);
    run(1, {2, 1}, start + 7200000, 9);
    run(1, {12, 2}, start + 30 * day, 4);
    run(2, {12, 2}, start + 40 * day, 10);  // another reader's
    ReadingTestRecord test;
    test.started = {start + 15 * day, 3600};
    test.reader = 1;
    test.words = 500;
    test.readingMs = 120000;
    test.questions = 8;
    test.correct = 6;
    store.recordReadingTest(test);

    const Timeline line = timeline(store, 1);
    EXPECT_EQ(line.firstUtcMs, start);
    EXPECT_EQ(line.lastUtcMs, start + 30 * day);
    ASSERT_EQ(line.drills.size(), 2u);
    EXPECT_EQ(line.drills[0].variant, (Variant{2, 1}));
    EXPECT_EQ(line.drills[0].runs, 3);
    ASSERT_EQ(line.drills[0].points.size(), 1u);
    EXPECT_DOUBLE_EQ(line.drills[0].points[0].first, start + 3600000.0);
    EXPECT_DOUBLE_EQ(line.drills[0].points[0].second, 70);
    EXPECT_EQ(line.drills[1].variant, (Variant{12, 2}));
    EXPECT_DOUBLE_EQ(line.drills[1].points[0].second, 40);
    ASSERT_EQ(line.tests.size(), 1u);
    EXPECT_DOUBLE_EQ(line.tests[0].wpm, 250);
    EXPECT_DOUBLE_EQ(line.tests[0].effectiveWpm, 187.5);
    EXPECT_EQ(line.variantsLeftOut, 0u);

    // Nine variants of reader 3: the six with the most runs stay, in score-table order.
    for (int row = 1; row <= 9; ++row)
      for (int i = 0; i < (row == 4 || row == 7 || row == 8 ? 1 : 2); ++i) run(3, {row, 1}, start + i * day, 5);
    const Timeline many = timeline(store, 3);
    EXPECT_EQ(many.variantsLeftOut, 3u);
    std::vector<int> rows;
    for (const TimelineSeries& s : many.drills) rows.push_back(s.variant.scoreRow);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 5, 6, 9}));
    EXPECT_TRUE(timeline(store, 2).tests.empty());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sk::history
