#pragma once
// How a reading test compares with the reader's earlier ones: the change of
// words per minute and of effective words per minute (the test's own figures
// are those of its history record). No Qt here.
#include <optional>
#include <vector>

#include "history/run_history.h"

namespace sk::reading {

// This test's figures minus another's (or an average's).
struct FigureChange {
  double wpm = 0;
  double effectiveWpm = 0;
};

struct Comparison {
  int earlierTests = 0;
  std::optional<FigureChange> againstLast;     // when there is an earlier test
  std::optional<FigureChange> againstAverage;  // the mean of all earlier tests, when there are two or more
};

// The change against the earlier tests given (oldest first).
Comparison compareWithEarlier(const history::ReadingTestRecord& now,
                              const std::vector<history::ReadingTestRecord>& earlier);

}  // namespace sk::reading
