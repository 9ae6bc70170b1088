/*
 * Stores the score table as one flat array of doubles and maps each 1-based (metric, row, column)
 * onto it, throwing for any cell outside the table. recordRunResult writes one run into a single
 * cell pair: metric 1 gets the share of correct answers and metric 2 the average time.
 * ResetReaderScores zeroes both columns of the current reader.
 */
#include "core/score_table.h"

#include <stdexcept>
#include <string>

#include "core/settings.h"

namespace sk {
namespace {

std::size_t indexOf(int metric, int row, int column) {
  if (metric < 1 || metric > ScoreTable::kMetrics || row < 1 || row > ScoreTable::kRows || column < 1 ||
      column > ScoreTable::kColumns)
    throw std::out_of_range("score cell (" + std::to_string(metric) + ", " + std::to_string(row) + ", " +
                            std::to_string(column) + ") does not exist");
  // Metric is the outermost index, then row, then column: (2, 1, 1) lands at (1*15+0)*6+0 = 90,
  // the first slot after the 90 cells of metric 1.
  return static_cast<std::size_t>(((metric - 1) * ScoreTable::kRows + (row - 1)) * ScoreTable::kColumns + (column - 1));
}

}  // namespace

double& ScoreTable::cell(int metric, int row, int column) { return cells_[indexOf(metric, row, column)]; }

double ScoreTable::cell(int metric, int row, int column) const { return cells_[indexOf(metric, row, column)]; }

void ScoreTable::clear() { cells_.fill(0.0); }

// Reader 2 with X 2 at 2 gives column (2-1)*2+2 = 4; the cast truncates, so an X 2 of 1.5 counts
// as 1.
int scoreColumn(int reader, double x2) { return (reader - 1) * 2 + static_cast<int>(x2); }

bool ScoreCell::exists() const {
  return row >= 1 && row <= ScoreTable::kRows && column >= 1 && column <= ScoreTable::kColumns;
}

bool recordRunResult(const Settings& settings, ScoreTable& scores, const RunResult& run, int row, int column) {
  // Only the value 2 records; 1 or any other value read from the file leaves the table untouched.
  if (settings.RecordScores != 2) return false;
  // Written as a negation so that a NaN count of answers is refused too, and the divisions below
  // never divide by zero.
  if (!(run.answers > 0)) return false;
  if (!ScoreCell{row, column}.exists()) return false;
  scores.cell(1, row, column) = run.correct / run.answers;
  scores.cell(2, row, column) = run.totalTime / run.answers;
  return true;
}

void ResetReaderScores(const Settings& settings, ScoreTable& scores) {
  // A reader outside 1..3 (a hand-edited file) has no columns to clear.
  if (settings.Reader < 1 || settings.Reader > 3) return;
  for (int x = 1; x <= 2; ++x)
    for (int row = 1; row <= ScoreTable::kRows; ++row)
      for (int metric = 1; metric <= ScoreTable::kMetrics; ++metric)
        scores.cell(metric, row, scoreColumn(settings.Reader, x)) = 0;
}

}  // namespace sk
