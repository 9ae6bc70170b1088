#include "history/progress_data.h"

#include <algorithm>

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
    const double n = static_cast<double>(points.size() - from);
    points.back().shareRunningAverage = shareSum / n;
    points.back().timeRunningAverage = timeSum / n;
  }
  return points;
}

ChartedRuns chartedRuns(HistoryStore& store, int reader, Variant variant) {
  ChartedRuns charted;
  charted.points = progressPoints(store.runs(reader, variant, kMaxChartedRuns + kRunningAverageRuns - 1));
  if (charted.points.size() > kMaxChartedRuns)
    charted.points.erase(charted.points.begin(),
                         charted.points.begin() + static_cast<std::ptrdiff_t>(charted.points.size() - kMaxChartedRuns));
  charted.total = static_cast<long long>(charted.points.size());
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
  const auto span = store.timeSpan(reader);
  if (!span) return line;
  line.firstUtcMs = static_cast<double>(span->first);
  line.lastUtcMs = static_cast<double>(span->second);
  const std::int64_t period = (span->second - span->first) / kTimelinePeriods + 1;
  for (const HistoryStore::PeriodShare& p : store.sharesByPeriod(reader, span->first, period)) {
    if (line.drills.empty() || !(line.drills.back().variant == p.variant)) line.drills.push_back({p.variant, 0, {}});
    line.drills.back().runs += p.runs;
    line.drills.back().points.emplace_back(p.utcMs, p.share * 100);
  }
  if (line.drills.size() > kTimelineVariants) {
    // The most trained variants stay, in score-table order.
    std::vector<TimelineSeries> kept = line.drills;
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.runs > b.runs; });
    kept.resize(kTimelineVariants);
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      return std::pair{a.variant.scoreRow, a.variant.x2} < std::pair{b.variant.scoreRow, b.variant.x2};
    });
    line.variantsLeftOut = line.drills.size() - kept.size();
    line.drills = std::move(kept);
  }
  line.tests = readingPoints(store, reader);
  return line;
}

}  // namespace sk::history
