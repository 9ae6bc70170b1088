#pragma once
// What the Progress window plots for one variant: each run a point, with the
// running average of the last runs beside it. No Qt here.
#include <vector>

#include "history/run_history.h"

namespace sk::history {

inline constexpr int kRunningAverageRuns = 5;

struct ProgressPoint {
  double utcMs = 0;                // when the run began (orders the runs)
  double localMs = 0;              // the same on the reader's clock then (what a label shows)
  double sharePercent = 0;         // correct answers, %
  double averageTime = 0;          // seconds per answer
  double shareRunningAverage = 0;  // mean of the last kRunningAverageRuns runs (fewer at the start)
  double timeRunningAverage = 0;
};

// The points of runs given oldest first (HistoryStore::runs).
std::vector<ProgressPoint> progressPoints(const std::vector<RunRecord>& runs);

// A chart draws at most this many runs of a variant, the latest ones: a person
// cannot tell more dots apart, and the window stays quick with any history.
inline constexpr std::size_t kMaxChartedRuns = 2000;

struct ChartedRuns {
  std::vector<ProgressPoint> points;  // the latest runs, at most kMaxChartedRuns
  long long total = 0;                // every run of the variant
};

class HistoryStore;
// The latest runs of a reader's variant as points; the running average of the
// first one shown still counts the runs before it.
ChartedRuns chartedRuns(HistoryStore& store, int reader, Variant variant);

}  // namespace sk::history
