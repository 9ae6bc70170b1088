#pragma once
// The last result of every exercise variant for each reader, with and without
// the exercise's "X 2" option: metric 1 the fraction of correct answers,
// metric 2 the average response time in seconds.
#include <array>

namespace sk {

struct Settings;

class ScoreTable {
 public:
  static constexpr int kMetrics = 2;
  static constexpr int kRows = 15;
  static constexpr int kColumns = 6;

  double& cell(int metric, int row, int column);
  double cell(int metric, int row, int column) const;
  void clear();

 private:
  std::array<double, kMetrics * kRows * kColumns> cells_{};
};

// Column of a reader: (reader - 1) * 2 + x, x being the "X 2" setting (1 or 2).
int scoreColumn(int reader, double x2);

// Where a run of an exercise variant goes: its row and the column of its reader and "X 2".
struct ScoreCell {
  int row = 0;
  int column = 0;
  // A reader or option outside its range (a hand-edited file) names no cell.
  bool exists() const;
  int reader() const { return (column - 1) / 2 + 1; }
  int x2() const { return (column - 1) % 2 + 1; }
};

// Counters of a finished or interrupted run, as every exercise keeps them.
struct RunResult {
  double answers = 0;
  double correct = 0;
  double totalTime = 0;  // seconds
};

// The one recording rule of all exercises: with score recording on and at least
// one answer, the row's cells in that column take the run's share of correct
// answers and average time, replacing what they held.
// Returns whether the run was recorded.
bool recordRunResult(const Settings& settings, ScoreTable& scores, const RunResult& run, int row, int column);

// Sets both columns of the current reader to 0 in every row and metric.
void ResetReaderScores(const Settings& settings, ScoreTable& scores);

}  // namespace sk
