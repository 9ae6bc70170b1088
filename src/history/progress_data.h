#pragma once
// What the Progress window plots for one variant: each run a point, with the
// running average of the last runs beside it. No Qt here.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "history/run_history.h"

namespace sk::history {

inline constexpr int kRunningAverageRuns = 5;

struct ProgressPoint {
  std::int64_t runId = 0;          // the run's row, for what the tooltip looks up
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
inline constexpr std::size_t kMaxChartedRuns = 1000;

struct ChartedRuns {
  std::vector<ProgressPoint> points;  // the latest runs, at most kMaxChartedRuns
  long long total = 0;                // every run of the variant
};

class HistoryStore;
// The latest runs of a reader's variant as points; the running average of the
// first one shown still counts the runs before it.
ChartedRuns chartedRuns(HistoryStore& store, int reader, Variant variant);

// A reading test as the Progress window plots it.
struct ReadingPoint {
  double utcMs = 0;
  double localMs = 0;
  double wpm = 0;
  double effectiveWpm = 0;
  double sharePercent = 0;  // questions answered right, %
  std::string title;
};
// The latest reading tests of a reader, oldest first: at most kMaxChartedRuns.
std::vector<ReadingPoint> readingPoints(HistoryStore& store, int reader);

// The drills and the reading tests of a reader on one timeline: per variant the
// share of correct answers, averaged over the runs of each period so that a
// long history gives a few hundred points, and each reading test's speed.
inline constexpr int kTimelinePeriods = 300;
// The variants with the most runs are drawn; a legend of more is not read.
inline constexpr std::size_t kTimelineVariants = 6;

struct TimelineSeries {
  Variant variant;
  long long runs = 0;
  std::vector<std::pair<double, double>> points;  // utcMs, share %
};
struct Timeline {
  std::vector<TimelineSeries> drills;  // in score-table order
  std::size_t variantsLeftOut = 0;     // variants with runs that are not drawn
  std::vector<ReadingPoint> tests;
  double firstUtcMs = 0;
  double lastUtcMs = 0;
};
Timeline timeline(HistoryStore& store, int reader);

}  // namespace sk::history
