#include "history/progress_data.h"

#include <algorithm>

namespace sk::history {

std::vector<ProgressPoint> progressPoints(const std::vector<RunRecord>& runs) {
  std::vector<ProgressPoint> points;
  points.reserve(runs.size());
  for (const RunRecord& run : runs) {
    ProgressPoint p;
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

}  // namespace sk::history
