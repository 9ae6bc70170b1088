// The history file: schema and migration, one row per run, filters, a damaged
// file set aside, and two copies of the program writing at once.
#include "history/run_history.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <thread>

namespace sk::history {
namespace {

// Each test gets its own directory from mkdtemp, so no two tests share a history file. The file
// itself is not made here: each test either opens a store on the path, which creates it, or writes
// the file first with rawSql or a copy.
class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable string
    // ending in those six characters. A null return is a fatal failure in SetUp, and gtest then
    // skips the test body.
    std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-history-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / kHistoryFileName;
  }
  // remove_all takes the history together with whatever was left beside it, such as the -wal file
  // or the copy set aside with kDamagedSuffix.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs SQL on the file outside the store, as an older program or a test setup would.
  void rawSql(const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, so calling rawSql before any store exists leaves a file
    // that the store then opens as an existing history. An ASSERT failure here returns from this
    // helper only; the test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs every semicolon-separated statement in turn and stops at the first error,
    // whose message is printed with the failure.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

// A run with no id set, so record inserts it. With the defaults of 4 answers and 3 correct its
// share is 0.75; the offset is always 3600 s and the total time 6.
RunRecord run(int reader, int row, int x2, std::int64_t utcMs, double answers = 4, double correct = 3) {
  RunRecord r;
  r.started = {utcMs, 3600};
  r.reader = reader;
  r.variant = {row, x2};
  r.answers = answers;
  r.correct = correct;
  r.totalTime = 6;
  return r;
}

TEST_F(HistoryFile, ANewFileGetsTheWholeSchemaInWalMode) {
  HistoryStore store(file);
  EXPECT_EQ(store.outcome(), OpenOutcome::Created);
  EXPECT_EQ(store.schemaVersion(), kSchemaVersion);
  // The -wal file exists only while the store holds the file open in WAL mode, so its presence
  // shows the mode the new file got.
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
  HistoryStore again(file);
  // The second store finds the schema the first wrote, so it reports Opened rather than Created.
  EXPECT_EQ(again.outcome(), OpenOutcome::Opened);
}

TEST_F(HistoryFile, AnEmptyFileIsStartedAsANewHistory) {
  // A zero-byte file has no schema, and it is taken as a new history (Created), not as damage
  // (SetAside).
  std::ofstream(file).close();
  HistoryStore store(file);
  EXPECT_EQ(store.outcome(), OpenOutcome::Created);
  EXPECT_EQ(store.schemaVersion(), kSchemaVersion);
}

TEST_F(HistoryFile, VersionOneIsMigratedAndKeepsItsRuns) {
  // Schema 1 has no extras column and no answers or reading_tests tables; user_version 1 tells the
  // store which migrations to run.
  rawSql(
      "CREATE TABLE runs (id INTEGER PRIMARY KEY, started_utc_ms INTEGER NOT NULL, utc_offset_s INTEGER NOT NULL,"
      " reader INTEGER NOT NULL, score_row INTEGER NOT NULL, x2 INTEGER NOT NULL, answers REAL NOT NULL,"
      " correct REAL NOT NULL, total_time_s REAL NOT NULL);"
      "CREATE INDEX runs_by_variant ON runs(reader, score_row, x2, started_utc_ms);"
      "INSERT INTO runs VALUES (7, 1700000000000, -18000, 2, 5, 1, 10, 9, 12.5);"
      "PRAGMA user_version = 1;");
  HistoryStore store(file);
  // A migrated file still reports Opened; Created is only for a file that held nothing.
  EXPECT_EQ(store.outcome(), OpenOutcome::Opened);
  EXPECT_EQ(store.schemaVersion(), kSchemaVersion);
  const auto runs = store.runs(2, {5, 1});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].id, 7);
  EXPECT_EQ(runs[0].started.utcMs, 1700000000000);
  EXPECT_EQ(runs[0].started.utcOffsetSeconds, -18000);
  EXPECT_DOUBLE_EQ(runs[0].totalTime, 12.5);
  // The extras column did not exist at version 1, and its value on the old row reads back as an
  // empty string.
  EXPECT_EQ(runs[0].extras, "");
  // The new column takes per-run options.
  RunRecord withExtras = run(2, 5, 1, 1700000100000);
  withExtras.extras = "answers=keys\nflash=0.5";
  store.record(withExtras);
  EXPECT_EQ(store.runs(2, {5, 1}).back().extras, withExtras.extras);
}

TEST_F(HistoryFile, AFileWrittenAtVersionTwoIsMigratedWithEveryRun) {
  // The fixture directory comes from the build as SKIMTRAK_HISTORY_FIXTURES. The expected table
  // lists its six rows in the order forEachRun yields them.
  std::filesystem::copy_file(std::filesystem::path(SKIMTRAK_HISTORY_FIXTURES) / "history-schema2.sqlite", file);
  HistoryStore store(file);
  EXPECT_EQ(store.outcome(), OpenOutcome::Opened);
  EXPECT_EQ(store.schemaVersion(), kSchemaVersion);
  std::vector<RunRecord> all;
  store.forEachRun([&](const RunRecord& r) { all.push_back(r); });
  ASSERT_EQ(all.size(), 6u);
  const struct {
    std::int64_t id, utcMs;
    int offset, reader, row, x2;
    double answers, correct, totalTime;
    const char* extras;
  } expected[] = {
      {1, 1765000000000, 3600, 1, 1, 1, 11, 9, 14, ""},
      {2, 1765000600000, 3600, 1, 2, 2, 11, 7, 19, "answer-keys=on"},
      {3, 1765100000000, 3600, 1, 5, 1, 11, 10, 12, ""},
      {4, 1765200000000, 3600, 2, 12, 1, 11, 8, 25, ""},
      {5, 1765300000000, 7200, 1, 14, 1, 130, 101, 412.625, ""},
      {6, 1765400000000, 3600, 3, 3, 1, 6, 2, 9, "flash=on\nexposure-ms=150\nadaptive=on"},
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    const auto& e = expected[i];
    const RunRecord& r = all[i];
    EXPECT_EQ(r.id, e.id);
    EXPECT_EQ(r.started.utcMs, e.utcMs);
    EXPECT_EQ(r.started.utcOffsetSeconds, e.offset);
    EXPECT_EQ(r.reader, e.reader);
    EXPECT_EQ(r.variant, (Variant{e.row, e.x2}));
    EXPECT_DOUBLE_EQ(r.answers, e.answers);
    EXPECT_DOUBLE_EQ(r.correct, e.correct);
    EXPECT_DOUBLE_EQ(r.totalTime, e.totalTime);
    EXPECT_EQ(r.extras, e.extras);
    EXPECT_TRUE(store.answers(r.id).empty()) << "a run of the old file has no answers";
  }
  EXPECT_TRUE(store.readingTests(1).empty());
  // The migrated file takes the new rows, and a second opening finds it current.
  ReadingTestRecord test;
  test.reader = 1;
  test.textId = "reading-en-01.txt";
  test.title = "Sharing Bicycles in Ellsbury";
  test.words = 616;
  test.readingMs = 154000;
  test.questions = 8;
  test.correct = 6;
  // A positive id shows the reading_tests table exists after migrating from version 2.
  EXPECT_GT(store.recordReadingTest(test), 0);
  HistoryStore again(file);
  EXPECT_EQ(again.outcome(), OpenOutcome::Opened);
  EXPECT_EQ(again.readingTests(1).size(), 1u);
}

TEST_F(HistoryFile, ReadingTestsAndAnswersAreKeptPerReaderAndGoWithTheReader) {
  HistoryStore store(file);
  // record returns the new row id, which is the run id that addAnswers and answers take.
  const std::int64_t first = store.record(run(1, 1, 1, 1000));
  const std::int64_t other = store.record(run(2, 1, 1, 2000));
  const std::vector<AnswerRecord> answers = {
      {1, 2300, true, "abc", "abc"}, {2, 1875, false, "kq", "kp"}, {3, 912, true, "é l’œil", "é l’œil"}};
  store.addAnswers(first, {answers[0], answers[1]});
  // A later firing of the same run adds its new answers; those stored stay.
  AnswerRecord changed = answers[1];
  changed.responseMs = 1;
  // changed reuses seq 2 with a response time of 1 ms. The loop below expects the stored 1875 ms,
  // so an answer whose seq is already stored is kept as it was, and only seq 3 is added.
  store.addAnswers(first, {changed, answers[2]});
  store.addAnswers(other, {answers[0]});
  const std::vector<AnswerRecord> stored = store.answers(first);
  ASSERT_EQ(stored.size(), 3u);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored[i].seq, answers[i].seq);
    EXPECT_EQ(stored[i].responseMs, answers[i].responseMs);
    EXPECT_EQ(stored[i].correct, answers[i].correct);
    // The third answer's text holds non-ASCII characters and must come back byte for byte.
    EXPECT_EQ(stored[i].shown, answers[i].shown);
    EXPECT_EQ(stored[i].chosen, answers[i].chosen);
  }
  ReadingTestRecord test;
  test.started = {5000, -18000};
  test.reader = 1;
  test.language = 2;
  test.textId = "reading-fr-03.txt";
  test.title = "Le jardin du Moulinet";
  test.words = 570;
  test.readingMs = 171234;
  test.questions = 8;
  test.correct = 5;
  store.recordReadingTest(test);
  ReadingTestRecord later = test;
  later.started.utcMs = 9000;
  later.reader = 2;
  store.recordReadingTest(later);
  const auto tests = store.readingTests(1);
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_EQ(tests[0].started.utcOffsetSeconds, -18000);
  EXPECT_EQ(tests[0].language, 2);
  EXPECT_EQ(tests[0].textId, test.textId);
  EXPECT_EQ(tests[0].title, test.title);
  EXPECT_EQ(tests[0].words, 570);
  EXPECT_EQ(tests[0].readingMs, 171234);
  EXPECT_EQ(tests[0].questions, 8);
  EXPECT_EQ(tests[0].correct, 5);

  // Deleting reader 1 takes their run, its answers and their test; reader 2 keeps theirs.
  EXPECT_EQ(store.deleteReader(1), 2);
  EXPECT_TRUE(store.answers(first).empty());
  EXPECT_TRUE(store.readingTests(1).empty());
  EXPECT_EQ(store.answers(other).size(), 1u);
  EXPECT_EQ(store.readingTests(2).size(), 1u);
  int everyAnswer = 0;
  // forEachAnswer visits every stored answer of every run with its run id; only reader 2's single
  // answer is left.
  store.forEachAnswer([&](std::int64_t runId, const AnswerRecord&) {
    EXPECT_EQ(runId, other);
    ++everyAnswer;
  });
  EXPECT_EQ(everyAnswer, 1);
}

TEST_F(HistoryFile, AFileOfANewerProgramIsLeftAlone) {
  rawSql("CREATE TABLE runs (id INTEGER PRIMARY KEY); PRAGMA user_version = 9;");
  // A user_version above the store's own makes the constructor throw. The file is not treated as
  // damage, so nothing is renamed.
  EXPECT_THROW(HistoryStore{file}, HistoryError);
  EXPECT_FALSE(std::filesystem::exists(file.string() + kDamagedSuffix));
}

TEST_F(HistoryFile, ADamagedFileIsSetAsideAndANewOneStarted) {
  const std::string garbage(5000, 'x');
  // The bytes do not begin with an SQLite header, so the store renames the file with
  // kDamagedSuffix and starts a new history in its place.
  std::ofstream(file, std::ios::binary) << "not a database" << garbage;
  HistoryStore store(file);
  EXPECT_EQ(store.outcome(), OpenOutcome::SetAside);
  EXPECT_EQ(store.schemaVersion(), kSchemaVersion);
  std::ifstream kept(file.string() + kDamagedSuffix, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "not a database" + garbage);
  EXPECT_GT(store.record(run(1, 1, 1, 1)), 0);
}

TEST_F(HistoryFile, ARunRecordedAgainUpdatesItsRow) {
  HistoryStore store(file);
  RunRecord r = run(1, 4, 2, 1000, 2, 1);
  // Keeping the returned id makes the next record of r update that row instead of adding one.
  r.id = store.record(r);
  r.answers = 5;
  r.correct = 4;
  EXPECT_EQ(store.record(r), r.id);
  const auto runs = store.runs(1, {4, 2});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_DOUBLE_EQ(runs[0].answers, 5);
  // After the update, 4 correct of 5 answers gives 0.8.
  EXPECT_DOUBLE_EQ(runs[0].shareCorrect(), 0.8);
  // A row deleted meanwhile (the reader's history cleared) is stored anew.
  store.deleteReader(1);
  // The row under r.id is gone, so record stores the run as a new row and returns a nonzero id.
  EXPECT_NE(store.record(r), 0);
  EXPECT_EQ(store.runs(1, {4, 2}).size(), 1u);
}

TEST_F(HistoryFile, ReadersAndVariantsAreKeptApartAndRunsComeOldestFirst) {
  HistoryStore store(file);
  // Runs are inserted out of time order, and the variants of reader 1 out of row order.
  store.record(run(1, 2, 1, 3000));
  store.record(run(1, 2, 1, 1000));
  store.record(run(1, 2, 2, 2000));
  store.record(run(2, 2, 1, 500));
  store.record(run(1, 14, 1, 4000));
  // Variants come sorted by row and then x2, and row 14 sorts after row 2 as a number.
  EXPECT_EQ(store.variants(1), (std::vector<Variant>{{2, 1}, {2, 2}, {14, 1}}));
  EXPECT_EQ(store.variants(2), (std::vector<Variant>{{2, 1}}));
  EXPECT_TRUE(store.variants(3).empty());
  const auto runs = store.runs(1, {2, 1});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].started.utcMs, 1000);
  EXPECT_EQ(runs[1].started.utcMs, 3000);

  // All four of reader 1's runs are counted; reader 2's run at 500 ms stays.
  EXPECT_EQ(store.deleteReader(1), 4);
  EXPECT_TRUE(store.variants(1).empty());
  EXPECT_EQ(store.runs(2, {2, 1}).size(), 1u);
}

TEST_F(HistoryFile, TwoCopiesWritingAtOnceLoseNothing) {
  // Two stores on one file write from two threads at once. Each record must wait for the other's
  // write instead of failing, so after the joins each store reads all 200 runs of the other.
  constexpr int kRunsEach = 200;
  HistoryStore first(file);
  HistoryStore second(file);
  auto write = [](HistoryStore& store, int reader) {
    for (int i = 0; i < kRunsEach; ++i) store.record(run(reader, 1, 1, i));
  };
  std::thread a(write, std::ref(first), 1);
  std::thread b(write, std::ref(second), 2);
  a.join();
  b.join();
  EXPECT_EQ(first.runs(2, {1, 1}).size(), static_cast<std::size_t>(kRunsEach));
  EXPECT_EQ(second.runs(1, {1, 1}).size(), static_cast<std::size_t>(kRunsEach));
  // A third copy that opens the file while the others hold it finds it whole.
  HistoryStore third(file);
  EXPECT_EQ(third.outcome(), OpenOutcome::Opened);
}

// A copy of the program keeps the id of the row it stored and records its run
// again there when more answers come. Deleting a reader's history must not let
// that id go to another run.
TEST_F(HistoryFile, AnIdOnceGivenIsNeverGivenAgain) {
  HistoryStore store(file);
  std::int64_t highest = 0;
  // The highest id handed out before the reader's rows are deleted.
  for (int i = 0; i < 3; ++i) highest = std::max(highest, store.record(run(1, 1, 1, 1000 + i)));
  ReadingTestRecord test;
  test.reader = 1;
  test.textId = "reading-en-01.txt";
  test.title = "t";
  const std::int64_t firstTest = store.recordReadingTest(test);
  store.deleteReader(1);
  // The table is empty after deleteReader, yet the next id is still above every id used before.
  EXPECT_GT(store.record(run(1, 1, 1, 5000)), highest);
  EXPECT_GT(store.recordReadingTest(test), firstTest);
}

TEST_F(HistoryFile, APartialRunOfAnotherCopyCannotOverwriteALaterRun) {
  HistoryStore first(file);
  HistoryStore second(file);
  // The second copy stores a run after two answers, then the first deletes the
  // reader's history and records a new run of its own.
  RunRecord partial = run(2, 4, 1, 1000, 2, 1);
  // The second store keeps the id of its partial run, as a program recording a run in steps would.
  partial.id = second.record(partial);
  first.deleteReader(2);
  const RunRecord fresh = run(2, 4, 1, 9000, 10, 10);
  const std::int64_t freshId = first.record(fresh);
  EXPECT_NE(freshId, partial.id);
  // The second copy's run goes on and is recorded again under the id it holds.
  partial.answers = 6;
  // The partial run's row was deleted, so recording it again under its old id makes a new row and
  // leaves the fresh run untouched.
  const std::int64_t againId = second.record(partial);
  EXPECT_NE(againId, freshId);
  const auto runs = first.runs(2, {4, 1});
  ASSERT_EQ(runs.size(), 2u);
  // Runs come oldest first, so the partial run (1000 ms) precedes the fresh one (9000 ms) whatever
  // their ids.
  EXPECT_EQ(runs[0].started.utcMs, 1000);
  EXPECT_DOUBLE_EQ(runs[0].answers, 6);
  EXPECT_EQ(runs[1].id, freshId);
  EXPECT_EQ(runs[1].started.utcMs, 9000);
  EXPECT_DOUBLE_EQ(runs[1].answers, 10);
}

// A file of the schema before ids were kept for good: its rows keep their ids,
// answers and tests, and the next id follows the highest one.
TEST_F(HistoryFile, VersionThreeIsMigratedToIdsThatAreNeverReused) {
  // The version 3 file has runs with ids 3 and 8, one answer of run 8, and reading test 5. The gap
  // in run ids checks that the kept ids are not renumbered.
  rawSql(
      "CREATE TABLE runs (id INTEGER PRIMARY KEY, started_utc_ms INTEGER NOT NULL, utc_offset_s INTEGER NOT NULL,"
      " reader INTEGER NOT NULL, score_row INTEGER NOT NULL, x2 INTEGER NOT NULL, answers REAL NOT NULL,"
      " correct REAL NOT NULL, total_time_s REAL NOT NULL, extras TEXT);"
      "CREATE INDEX runs_by_variant ON runs(reader, score_row, x2, started_utc_ms);"
      "CREATE TABLE reading_tests (id INTEGER PRIMARY KEY, started_utc_ms INTEGER NOT NULL,"
      " utc_offset_s INTEGER NOT NULL, reader INTEGER NOT NULL, language INTEGER NOT NULL, text_id TEXT NOT NULL,"
      " title TEXT NOT NULL, words INTEGER NOT NULL, reading_ms INTEGER NOT NULL, questions INTEGER NOT NULL,"
      " correct INTEGER NOT NULL);"
      "CREATE INDEX reading_tests_by_reader ON reading_tests(reader, started_utc_ms);"
      "CREATE TABLE answers (run_id INTEGER NOT NULL, seq INTEGER NOT NULL, response_ms INTEGER NOT NULL,"
      " correct INTEGER NOT NULL, shown TEXT NOT NULL, chosen TEXT NOT NULL, PRIMARY KEY (run_id, seq)) WITHOUT ROWID;"
      "INSERT INTO runs VALUES (3, 1000, 3600, 1, 2, 1, 4, 3, 6, 'flash=on');"
      "INSERT INTO runs VALUES (8, 2000, 3600, 1, 2, 1, 5, 5, 7, NULL);"
      "INSERT INTO answers VALUES (8, 1, 1234, 1, 'ab', 'ab');"
      "INSERT INTO reading_tests VALUES (5, 3000, 0, 1, 2, 'reading-fr-01.txt', 'Le titre', 500, 120000, 8, 6);"
      "PRAGMA user_version = 3;");
  HistoryStore store(file);
  EXPECT_EQ(store.schemaVersion(), 4);
  const auto runs = store.runs(1, {2, 1});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].id, 3);
  EXPECT_EQ(runs[0].extras, "flash=on");
  EXPECT_EQ(runs[1].id, 8);
  ASSERT_EQ(store.answers(8).size(), 1u);
  EXPECT_EQ(store.answers(8)[0].responseMs, 1234);
  ASSERT_EQ(store.readingTests(1).size(), 1u);
  EXPECT_EQ(store.readingTests(1)[0].title, "Le titre");
  // After every row of reader 1 is deleted, the next run id is 9 (highest 8 + 1) and the next test
  // id 6 (5 + 1). So the migration carried the highest ids forward, not just the rows.
  store.deleteReader(1);
  EXPECT_EQ(store.record(run(1, 2, 1, 4000)), 9);
  ReadingTestRecord test;
  // Only textId is set here; the reader and the other fields keep their defaults, and the record
  // is still stored.
  test.textId = "x";
  EXPECT_EQ(store.recordReadingTest(test), 6);
}

}  // namespace
}  // namespace sk::history
