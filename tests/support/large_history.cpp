/*
 * Fills a history database with synthetic runs, their answers and reading tests, all written in
 * one transaction. A HistoryStore is built on the file before the raw Database connection is
 * opened on it. Rows go in through two prepared statements, one per table, each bound, run and
 * reset once per row. Commit is called only after every row.
 */
#include "support/large_history.h"

#include <cstdint>
#include <string>

#include "history/run_history.h"
#include "history/sqlite_db.h"

namespace sk::test {

void fillLargeHistory(const std::filesystem::path& file, int variants, int readingTests) {
  history::HistoryStore schema(file);
  history::Database db(file);
  history::Transaction t(db);
  history::Statement run(db,
                         "INSERT INTO runs (id, started_utc_ms, utc_offset_s, reader, score_row, x2, answers, correct, "
                         "total_time_s) VALUES (?1, ?2, 7200, ?3, ?4, ?5, 10, ?6, ?7)");
  history::Statement answer(db,
                            "INSERT INTO answers (run_id, seq, response_ms, correct, shown, chosen) "
                            "VALUES (?1, ?2, ?3, ?4, 'abc', ?5)");
  // A UTC time in milliseconds. Each run starts 600000 ms (ten minutes) after the one before.
  constexpr std::int64_t kStart = 1780000000000;
  constexpr std::int64_t kTenMinutes = 600000;
  for (int i = 0; i < kRunsInHistory; ++i) {
    // The variant picks reader 1 + v % 3, score row 1 + (v / 3) % 15 and x2 1 + v / 45. For
    // example, v = 50 gives reader 3, row 2 and x2 2, so 90 variants cover every reader, row and
    // x2 pair.
    const int v = i % variants;
    run.bind(1, i + 1).bind(2, kStart + i * kTenMinutes).bind(3, 1 + v % 3);
    run.bind(4, 1 + (v / 3) % 15).bind(5, 1 + v / 45);
    // The correct count runs 0 to 10 out of the 10 answers, and the total time runs 15 to 21
    // seconds.
    run.bind(6, static_cast<double>(i % 11)).bind(7, 15.0 + i % 7).run();
    // Reset before the next bind, so the same prepared statement can run again for the next row.
    run.reset();
    for (int seq = 1; seq <= kAnswersPerRun; ++seq) {
      // Every fourth (i + seq) answer is wrong: it is chosen as "abd" against the shown "abc".
      // Response times fall between 600 and 1999 ms.
      const bool right = (i + seq) % 4 != 0;
      answer.bind(1, i + 1).bind(2, seq).bind(3, 600 + (i * 7 + seq * 131) % 1400).bind(4, right ? 1 : 0);
      answer.bind(5, std::string(right ? "abc" : "abd")).run();
      answer.reset();
    }
  }
  history::Statement test(db,
                          "INSERT INTO reading_tests (started_utc_ms, utc_offset_s, reader, language, text_id, title, "
                          "words, reading_ms, questions, correct) VALUES (?1, 7200, 1, 1, 'reading-en-01.txt', "
                          "'Sharing Bicycles in Ellsbury', 600, ?2, 8, ?3)");
  for (int i = 0; i < readingTests; ++i) {
    // Casting to int64 first keeps i * 100000 * 600000 from overflowing int. With 10 tests, test 1
    // starts 6e9 ms after kStart, so the tests spread evenly over the runs' span.
    test.bind(1, kStart + std::int64_t{i} * kRunsInHistory * kTenMinutes / readingTests);
    test.bind(2, 180000 - i * 60).bind(3, 4 + i % 5).run();
    test.reset();
  }
  // A single commit for every row written above.
  t.commit();
}

}  // namespace sk::test
