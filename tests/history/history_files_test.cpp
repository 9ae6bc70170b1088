// The history as files on disk: `skimtrak --export-history` run as a real
// process only reads it (whatever its schema or journal, from a read-only disk
// or as a user who may only read it), and damage inside a page is found when the
// history is opened, set aside, and exported as far as it can be read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/app.h"
#include "history/run_history.h"
#include "support/file_bytes.h"
#include "support/test_app.h"

namespace sk::history {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) { return test::fileBytes(path); }

// Every file of a folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = readAll(entry.path());
  return files;
}

void rawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

RunRecord run(int reader, std::int64_t utcMs) {
  RunRecord r;
  r.started = {utcMs, 3600};
  r.reader = reader;
  r.variant = {1 + static_cast<int>(utcMs % 15), 1};
  r.answers = 10;
  r.correct = 7;
  r.totalTime = 12;
  return r;
}

// A history of `runs` runs of reader 1 with two answers each, closed (WAL mode, log checkpointed).
void writeHistory(const fs::path& file, int runs) {
  HistoryStore store(file);
  const std::vector<AnswerRecord> answers = {{1, 900, true, "ab", "ab"}, {2, 1100, false, "cd", "dc"}};
  for (int i = 0; i < runs; ++i) store.record(run(1, 1700000000000 + i * 60000), answers);
}

// Writes 3 000 random bytes into a leaf page of the runs table (the second, or
// the last: the one new runs go into), from byte `from` of the page on.
enum class Leaf { Second, Last };
void damageARunsPage(const fs::path& file, Leaf leaf = Leaf::Second, long from = 1000) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               leaf == Leaf::Second
                                   ? "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat "
                                     "WHERE name = 'runs' AND pagetype = 'leaf' ORDER BY path LIMIT 1 OFFSET 1"
                                   : "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat "
                                     "WHERE name = 'runs' AND pagetype = 'leaf' ORDER BY path DESC LIMIT 1",
                               -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW) << "the runs table needs three leaf pages";
  const long page = sqlite3_column_int64(s, 0);
  const long pageSize = sqlite3_column_int64(s, 1);
  sqlite3_finalize(s);
  sqlite3_close(db);
  std::mt19937 random(22);
  std::string bytes(3000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp((page - 1) * pageSize + from);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class HistoryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skimtrak-history-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    top = pattern;
    // Another user must reach the data folder.
    fs::permissions(top, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    dataDir = top / "data";
    fs::create_directory(dataDir);
    file = dataDir / kHistoryFileName;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(top);
  }

  struct Export {
    int status = -1;
    std::string out;
    std::string err;
  };
  enum class As { Root, Nobody, RootOnAReadOnlyDisk };
  // `skimtrak --data-dir DATA --export-history -`, as that user or on a private read-only bind mount of the folder,
  // with the environment's settings before it ("NAME='value' ").
  Export runExport(As as, const std::string& environment = {}) {
    std::string command =
        environment + "'" + SKIMTRAK_EXECUTABLE + "' --data-dir '" + dataDir.string() + "' --export-history -";
    if (as == As::Nobody) command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
    if (as == As::RootOnAReadOnlyDisk)
      command = "unshare -m sh -c \"mount --make-rprivate / && mount --bind '" + dataDir.string() + "' '" +
                dataDir.string() + "' && mount -o remount,ro,bind '" + dataDir.string() + "' && " + command + "\"";
    const fs::path out = top / "out.csv";
    const fs::path err = top / "err.txt";
    const int status = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
  }

  fs::path top;
  fs::path dataDir;
  fs::path file;
};

int lineCount(const std::string& text, const std::string& containing) {
  int count = 0;
  for (std::size_t at = text.find(containing); at != std::string::npos; at = text.find(containing, at + 1)) ++count;
  return count;
}

// The export only reads: whatever the file, its folder afterwards holds the
// same files with the same bytes.
TEST_F(HistoryFiles, TheExportReadsWithoutChangingAByte) {
  constexpr const char* kSchemaOne =
      "CREATE TABLE runs (id INTEGER PRIMARY KEY, started_utc_ms INTEGER NOT NULL, utc_offset_s INTEGER NOT NULL,"
      " reader INTEGER NOT NULL, score_row INTEGER NOT NULL, x2 INTEGER NOT NULL, answers REAL NOT NULL,"
      " correct REAL NOT NULL, total_time_s REAL NOT NULL);"
      "INSERT INTO runs VALUES (7, 1700000000000, -18000, 2, 5, 1, 10, 9, 12.5);"
      "PRAGMA user_version = 1;";
  const auto readOnlyFolder = [](const fs::path& dir) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  };
  const auto readOnlyFile = [](const fs::path& dir) {
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / kHistoryFileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::function<void(const fs::path& dir)> restrict;  // after the file is made
    As as;
    int status;
    const char* outContains;  // a line of a run, or the runs header alone
    int runLines;
    const char* errContains;
  } cases[] = {
      {"schema 1, rollback journal", [&](const fs::path& f) { rawSql(f, kSchemaOne); }, nullptr, As::Root, 0,
       ",2,Character Recognition,\"left, digits\",5,1,10,9,12.5,", 1, ""},
      {"newer schema", [](const fs::path& f) { rawSql(f, "CREATE TABLE runs (id INTEGER); PRAGMA user_version = 9;"); },
       nullptr, As::Root, 1, "", 0, "written by a newer version of Skimtrak (history version 9"},
      {"empty file", [](const fs::path& f) { std::ofstream(f).close(); }, nullptr, As::Root, 0, "started_utc,", 0, ""},
      {"WAL mode", [](const fs::path& f) { writeHistory(f, 3); }, nullptr, As::Root, 0, ",drill,", 3, ""},
      {"rollback journal",
       [](const fs::path& f) {
         writeHistory(f, 3);
         rawSql(f, "PRAGMA journal_mode = DELETE");
       },
       nullptr, As::Root, 0, ",drill,", 3, ""},
      {"folder the user may only read", [](const fs::path& f) { writeHistory(f, 3); }, readOnlyFolder, As::Nobody, 0,
       ",drill,", 3, ""},
      {"file the user may only read", [](const fs::path& f) { writeHistory(f, 3); }, readOnlyFile, As::Nobody, 0,
       ",drill,", 3, ""},
      {"read-only disk", [](const fs::path& f) { writeHistory(f, 3); }, nullptr, As::RootOnAReadOnlyDisk, 0, ",drill,",
       3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.make(file);
    if (c.restrict) c.restrict(dataDir);
    const auto before = snapshot(dataDir);
    const Export result = runExport(c.as);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.out.find(c.outContains), std::string::npos) << result.out;
    EXPECT_EQ(lineCount(result.out, ",drill,"), c.runLines) << result.out;
    if (*c.errContains)
      EXPECT_NE(result.err.find(c.errContains), std::string::npos) << result.err;
    else
      EXPECT_EQ(result.err, "");
    EXPECT_EQ(snapshot(dataDir), before) << "the export changed the folder";
  }
}

// SQLite is loaded when a history is first opened: on a system where it cannot
// be, the export says why it cannot read the history, ends with an error, and
// leaves the file as it was.
TEST_F(HistoryFiles, WithoutALoadableSqliteTheExportSaysSoAndChangesNothing) {
  writeHistory(file, 3);
  const auto before = snapshot(dataDir);
  const fs::path libraries = top / "lib";
  fs::create_directory(libraries);
  std::ofstream(libraries / "libsqlite3.so.0") << "not a library";
  const Export result = runExport(As::Root, "LD_LIBRARY_PATH='" + libraries.string() + "' ");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("the SQLite library could not be loaded"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(snapshot(dataDir), before);
  // With the library found, the same folder exports its runs.
  EXPECT_EQ(lineCount(runExport(As::Root).out, ",drill,"), 3);
}

// Another copy of the program has the history open: the runs it committed are
// in its write-ahead log, and the export reads them there.
TEST_F(HistoryFiles, TheExportReadsTheLogOfACopyThatHasTheFileOpen) {
  HistoryStore running(file);
  running.record(run(1, 1700000000000));
  running.record(run(2, 1700000060000));
  const Export result = runExport(As::Root);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(lineCount(result.out, ",drill,"), 2) << result.out;
}

TEST_F(HistoryFiles, ADamagedPageIsFoundWhenTheHistoryIsOpenedAndSetAside) {
  writeHistory(file, 200);
  damageARunsPage(file);
  const std::string damaged = readAll(file);
  HistoryStore store(file);
  EXPECT_EQ(store.outcome(), OpenOutcome::SetAside);
  EXPECT_EQ(store.keptAs(), fs::path(file.string() + ".bad"));
  EXPECT_EQ(readAll(store.keptAs()), damaged);
  std::int64_t kept = 0;
  store.forEachRun([&](const RunRecord&) { ++kept; });
  EXPECT_EQ(kept, 0) << "a new history";
  // Runs recorded now are kept.
  store.record(run(3, 1800000000000));
  HistoryStore again(file);
  EXPECT_EQ(again.outcome(), OpenOutcome::Opened);
  EXPECT_EQ(again.runs(3, run(3, 1800000000000).variant).size(), 1u);
}

// The export of a damaged history writes every run it can read, says on
// standard error what is wrong, fails, and leaves the file as it was.
TEST_F(HistoryFiles, TheExportOfADamagedHistoryWritesWhatCanBeReadAndNamesTheDamage) {
  writeHistory(file, 200);
  damageARunsPage(file);
  const auto before = snapshot(dataDir);
  const Export result = runExport(As::Root);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("the history " + file.string() + " is damaged"), std::string::npos) << result.err;
  const int runs = lineCount(result.out, ",drill,");
  EXPECT_GT(runs, 100) << "the runs outside the damaged page";
  EXPECT_LT(runs, 200);
  EXPECT_NE(result.err.find(std::to_string(runs) + " runs"), std::string::npos) << result.err;
  EXPECT_GT(lineCount(result.out, ",ab,ab\r\n"), 100) << "their answers";
  EXPECT_EQ(snapshot(dataDir), before);
}

// The history was sound when opened; SQLite finds a damaged page later, when a
// run goes in. The file is set aside, the reader told once, and that run and
// the next ones go into a new history.
TEST(HistoryInUse, DamageFoundWhileRecordingSetsTheFileAsideAndLosesNoRun) {
  test::TestApp t;
  const fs::path file = t.dataDir / kHistoryFileName;
  writeHistory(file, 200);
  RunLog& log = t.app->history;
  ASSERT_NE(log.store(), nullptr);
  damageARunsPage(file, Leaf::Last, 0);
  // Another copy's commit makes this one read the pages again.
  rawSql(file, "CREATE TABLE another_copy_was_here (x)");
  const std::vector<AnswerRecord> answers = {{1, 700, true, "ab", "ab"}};
  for (int reader : {2, 3}) {
    const RunStart start = log.beginRun(reader, {4, 1}, "");
    log.record(start, {1, 1, 1}, answers);
  }
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("It was kept as " + file.string() + ".bad"), std::string::npos)
      << t.host.messages[0];
  EXPECT_TRUE(fs::exists(file.string() + ".bad"));
  HistoryStore now(file);
  for (int reader : {2, 3}) {
    SCOPED_TRACE(reader);
    const auto runs = now.runs(reader, {4, 1});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(now.answers(runs[0].id).size(), 1u);
  }
}

}  // namespace
}  // namespace sk::history
