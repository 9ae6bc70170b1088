/*
 * Subtracts the earlier tests' figures from this test's. A change against the last test needs one
 * earlier test and a change against the mean needs two. With earlier wpm 200 and 240 and now 250,
 * that is +10 against the last and +30 against the mean of 220.
 */
#include "reading/reading_comparison.h"

namespace sk::reading {

Comparison compareWithEarlier(const history::ReadingTestRecord& now,
                              const std::vector<history::ReadingTestRecord>& earlier) {
  Comparison c;
  c.earlierTests = static_cast<int>(earlier.size());
  if (earlier.empty()) return c;
  const history::ReadingTestRecord& last = earlier.back();
  c.againstLast = FigureChange{now.wpm() - last.wpm(), now.effectiveWpm() - last.effectiveWpm()};
  if (earlier.size() < 2) return c;
  FigureChange sum;
  for (const history::ReadingTestRecord& test : earlier) {
    sum.wpm += test.wpm();
    sum.effectiveWpm += test.effectiveWpm();
  }
  const double n = static_cast<double>(earlier.size());
  c.againstAverage = FigureChange{now.wpm() - sum.wpm / n, now.effectiveWpm() - sum.effectiveWpm / n};
  return c;
}

}  // namespace sk::reading
