/*
 * Turns stored runs and reading tests into the numbers the Progress window plots. progressPoints
 * gives each run a point plus the trailing means of up to kRunningAverageRuns runs. chartedRuns
 * fetches the runs that come before the charted window so that its first point's average is
 * complete, then trims to kMaxChartedRuns. timeline puts each variant's run shares into equal time
 * periods spanning all runs and tests, and keeps the kTimelineVariants variants with the most
 * runs.
 */
#include "history/progress_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace sk::history {

std::vector<ProgressPoint> progressPoints(const std::vector<RunRecord>& runs) {
  std::vector<ProgressPoint> points;
  points.reserve(runs.size());
  for (const RunRecord& run : runs) {
    ProgressPoint p;
    p.runId = run.id;
    p.utcMs = static_cast<double>(run.started.utcMs);
    p.localMs = static_cast<double>(run.started.localMs());
    p.sharePercent = run.shareCorrect() * 100;
    p.averageTime = run.averageTime();
    points.push_back(p);
    // Summed afresh over the window rather than kept as a running sum, so no
    // rounding drift builds up over a long history.
    const std::size_t from = points.size() - std::min<std::size_t>(points.size(), kRunningAverageRuns);
    double shareSum = 0;
    double timeSum = 0;
    for (std::size_t i = from; i < points.size(); ++i) {
      shareSum += points[i].sharePercent;
      timeSum += points[i].averageTime;
    }
    // n is at least 1 because the current point was just added.
    const double n = static_cast<double>(points.size() - from);
    points.back().shareRunningAverage = shareSum / n;
    points.back().timeRunningAverage = timeSum / n;
  }
  return points;
}

ChartedRuns chartedRuns(HistoryStore& store, int reader, Variant variant) {
  ChartedRuns charted;
  // Asking for 1004 runs gives the oldest of the last 1000 its 4 predecessors for the running
  // average.
  charted.points = progressPoints(store.runs(reader, variant, kMaxChartedRuns + kRunningAverageRuns - 1));
  // Drops the oldest extra points; with 1004 fetched, the first 4 go.
  if (charted.points.size() > kMaxChartedRuns)
    charted.points.erase(charted.points.begin(),
                         charted.points.begin() + static_cast<std::ptrdiff_t>(charted.points.size() - kMaxChartedRuns));
  charted.total = static_cast<long long>(charted.points.size());
  // Fewer than 1000 points means every run was fetched. Exactly 1000 may mean more exist, so the
  // store is asked for the true count.
  if (charted.points.size() == kMaxChartedRuns) charted.total = store.runCount(reader, variant);
  return charted;
}

std::vector<ReadingPoint> readingPoints(HistoryStore& store, int reader) {
  std::vector<ReadingPoint> points;
  for (const ReadingTestRecord& t : store.readingTests(reader, kMaxChartedRuns))
    points.push_back({static_cast<double>(t.started.utcMs), static_cast<double>(t.started.localMs()), t.wpm(),
                      t.effectiveWpm(), t.shareCorrect() * 100, t.title});
  return points;
}

Timeline timeline(HistoryStore& store, int reader) {
  Timeline line;
  const std::vector<HistoryStore::RunShare> runs = store.runShares(reader);
  line.tests = readingPoints(store, reader);
  // With no runs and no tests, firstUtcMs and lastUtcMs stay 0 and no series are built.
  if (runs.empty() && line.tests.empty()) return line;
  double first = std::numeric_limits<double>::max();
  double last = std::numeric_limits<double>::lowest();
  for (const HistoryStore::RunShare& r : runs) {
    first = std::min(first, static_cast<double>(r.utcMs));
    last = std::max(last, static_cast<double>(r.utcMs));
  }
  if (!line.tests.empty()) {
    // Using front and back as the extremes assumes the tests come oldest first.
    first = std::min(first, line.tests.front().utcMs);
    last = std::max(last, line.tests.back().utcMs);
  }
  line.firstUtcMs = first;
  line.lastUtcMs = last;
  // Each variant's runs averaged per period, in score-table order and time.
  const double period = std::floor((last - first) / kTimelinePeriods) + 1;
  struct Sums {
    long long runs = 0;
    double time = 0;
    double share = 0;
  };
  // The map orders keys by score row, x2 and then period index, so one pass visits each variant's
  // periods together and in time order.
  std::map<std::tuple<int, int, long long>, Sums> periods;
  for (const HistoryStore::RunShare& r : runs) {
    Sums& sums = periods[{r.variant.scoreRow, r.variant.x2,
                          static_cast<long long>((static_cast<double>(r.utcMs) - first) / period)}];
    ++sums.runs;
    // Times are summed so that each point sits at the mean start time of its period's runs.
    sums.time += static_cast<double>(r.utcMs);
    sums.share += r.share;
  }
  for (const auto& [key, sums] : periods) {
    const Variant variant{std::get<0>(key), std::get<1>(key)};
    // A new series begins whenever the variant changes from the previous key.
    if (line.drills.empty() || !(line.drills.back().variant == variant)) line.drills.push_back({variant, 0, {}});
    const double n = static_cast<double>(sums.runs);
    line.drills.back().runs += sums.runs;
    // share is a fraction, so its mean is scaled by 100 to give a percent.
    line.drills.back().points.emplace_back(sums.time / n, sums.share / n * 100);
  }
  if (line.drills.size() > kTimelineVariants) {
    // The most trained variants stay, in score-table order.
    std::vector<TimelineSeries> kept = line.drills;
    // Sorts by run count, largest first; the stable sort keeps ties in score-table order, so the
    // earlier variant wins a tie at the cut.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.runs > b.runs; });
    kept.resize(kTimelineVariants);
    // Puts the kept series back into score-table order after choosing them by run count.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      return std::pair{a.variant.scoreRow, a.variant.x2} < std::pair{b.variant.scoreRow, b.variant.x2};
    });
    line.variantsLeftOut = line.drills.size() - kept.size();
    line.drills = std::move(kept);
  }
  return line;
}

}  // namespace sk::history
