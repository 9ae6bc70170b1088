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

}  // namespace sk::history
