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

class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-history-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / kHistoryFileName;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs SQL on the file outside the store, as an older program or a test setup would.
  void rawSql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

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
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
  HistoryStore again(file);
  EXPECT_EQ(again.outcome(), OpenOutcome::Opened);
}

TEST_F(HistoryFile, AnEmptyFileIsStartedAsANewHistory) {
  std::ofstream(file).close();
  HistoryStore store(file);
  EXPECT_EQ(store.outcome(), OpenOutcome::Created);
  EXPECT_EQ(store.schemaVersion(), kSchemaVersion);
}

TEST_F(HistoryFile, VersionOneIsMigratedAndKeepsItsRuns) {
  rawSql(
      "CREATE TABLE runs (id INTEGER PRIMARY KEY, started_utc_ms INTEGER NOT NULL, utc_offset_s INTEGER NOT NULL,"
      " reader INTEGER NOT NULL, score_row INTEGER NOT NULL, x2 INTEGER NOT NULL, answers REAL NOT NULL,"
      " correct REAL NOT NULL, total_time_s REAL NOT NULL);"
      "CREATE INDEX runs_by_variant ON runs(reader, score_row, x2, started_utc_ms);"
      "INSERT INTO runs VALUES (7, 1700000000000, -18000, 2, 5, 1, 10, 9, 12.5);"
      "PRAGMA user_version = 1;");
  HistoryStore store(file);
  EXPECT_EQ(store.outcome(), OpenOutcome::Opened);
  EXPECT_EQ(store.schemaVersion(), 2);
  const auto runs = store.runs(2, {5, 1});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].id, 7);
  EXPECT_EQ(runs[0].started.utcMs, 1700000000000);
  EXPECT_EQ(runs[0].started.utcOffsetSeconds, -18000);
  EXPECT_DOUBLE_EQ(runs[0].totalTime, 12.5);
  EXPECT_EQ(runs[0].extras, "");
  // The new column takes per-run options.
  RunRecord withExtras = run(2, 5, 1, 1700000100000);
  withExtras.extras = "answers=keys\nflash=0.5";
  store.record(withExtras);
  EXPECT_EQ(store.runs(2, {5, 1}).back().extras, withExtras.extras);
}

TEST_F(HistoryFile, AFileOfANewerProgramIsLeftAlone) {
  rawSql("CREATE TABLE runs (id INTEGER PRIMARY KEY); PRAGMA user_version = 9;");
  EXPECT_THROW(HistoryStore{file}, HistoryError);
  EXPECT_FALSE(std::filesystem::exists(file.string() + kDamagedSuffix));
}

TEST_F(HistoryFile, ADamagedFileIsSetAsideAndANewOneStarted) {
  const std::string garbage(5000, 'x');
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
  r.id = store.record(r);
  r.answers = 5;
  r.correct = 4;
  EXPECT_EQ(store.record(r), r.id);
  const auto runs = store.runs(1, {4, 2});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_DOUBLE_EQ(runs[0].answers, 5);
  EXPECT_DOUBLE_EQ(runs[0].shareCorrect(), 0.8);
  // A row deleted meanwhile (the reader's history cleared) is stored anew.
  store.deleteReader(1);
  EXPECT_NE(store.record(r), 0);
  EXPECT_EQ(store.runs(1, {4, 2}).size(), 1u);
}

TEST_F(HistoryFile, ReadersAndVariantsAreKeptApartAndRunsComeOldestFirst) {
  HistoryStore store(file);
  store.record(run(1, 2, 1, 3000));
  store.record(run(1, 2, 1, 1000));
  store.record(run(1, 2, 2, 2000));
  store.record(run(2, 2, 1, 500));
  store.record(run(1, 14, 1, 4000));
  EXPECT_EQ(store.variants(1), (std::vector<Variant>{{2, 1}, {2, 2}, {14, 1}}));
  EXPECT_EQ(store.variants(2), (std::vector<Variant>{{2, 1}}));
  EXPECT_TRUE(store.variants(3).empty());
  const auto runs = store.runs(1, {2, 1});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].started.utcMs, 1000);
  EXPECT_EQ(runs[1].started.utcMs, 3000);

  EXPECT_EQ(store.deleteReader(1), 4);
  EXPECT_TRUE(store.variants(1).empty());
  EXPECT_EQ(store.runs(2, {2, 1}).size(), 1u);
}

TEST_F(HistoryFile, TwoCopiesWritingAtOnceLoseNothing) {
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

}  // namespace
}  // namespace sk::history
