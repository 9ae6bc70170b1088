#include "history/run_history.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "history/sqlite_db.h"
#include "runtime/files.h"

namespace sk::history {
namespace {

constexpr const char* kSchemaV1 =
    "CREATE TABLE runs ("
    " id INTEGER PRIMARY KEY,"
    " started_utc_ms INTEGER NOT NULL,"
    " utc_offset_s INTEGER NOT NULL,"
    " reader INTEGER NOT NULL,"
    " score_row INTEGER NOT NULL,"
    " x2 INTEGER NOT NULL,"
    " answers REAL NOT NULL,"
    " correct REAL NOT NULL,"
    " total_time_s REAL NOT NULL);"
    "CREATE INDEX runs_by_variant ON runs(reader, score_row, x2, started_utc_ms);";
constexpr const char* kV1ToV2 = "ALTER TABLE runs ADD COLUMN extras TEXT;";
constexpr const char* kV2ToV3 =
    "CREATE TABLE reading_tests ("
    " id INTEGER PRIMARY KEY,"
    " started_utc_ms INTEGER NOT NULL,"
    " utc_offset_s INTEGER NOT NULL,"
    " reader INTEGER NOT NULL,"
    " language INTEGER NOT NULL,"
    " text_id TEXT NOT NULL,"
    " title TEXT NOT NULL,"
    " words INTEGER NOT NULL,"
    " reading_ms INTEGER NOT NULL,"
    " questions INTEGER NOT NULL,"
    " correct INTEGER NOT NULL);"
    "CREATE INDEX reading_tests_by_reader ON reading_tests(reader, started_utc_ms);"
    "CREATE TABLE answers ("
    " run_id INTEGER NOT NULL,"
    " seq INTEGER NOT NULL,"
    " response_ms INTEGER NOT NULL,"
    " correct INTEGER NOT NULL,"
    " shown TEXT NOT NULL,"
    " chosen TEXT NOT NULL,"
    " PRIMARY KEY (run_id, seq)) WITHOUT ROWID;";

// SQLite cannot add AUTOINCREMENT to a table: each is copied into a new one.
constexpr const char* kV3ToV4 =
    "CREATE TABLE runs_v4 ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " started_utc_ms INTEGER NOT NULL,"
    " utc_offset_s INTEGER NOT NULL,"
    " reader INTEGER NOT NULL,"
    " score_row INTEGER NOT NULL,"
    " x2 INTEGER NOT NULL,"
    " answers REAL NOT NULL,"
    " correct REAL NOT NULL,"
    " total_time_s REAL NOT NULL,"
    " extras TEXT);"
    "INSERT INTO runs_v4 SELECT id, started_utc_ms, utc_offset_s, reader, score_row, x2, answers, correct,"
    " total_time_s, extras FROM runs;"
    "DROP TABLE runs;"
    "ALTER TABLE runs_v4 RENAME TO runs;"
    "CREATE INDEX runs_by_variant ON runs(reader, score_row, x2, started_utc_ms);"
    "CREATE TABLE reading_tests_v4 ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " started_utc_ms INTEGER NOT NULL,"
    " utc_offset_s INTEGER NOT NULL,"
    " reader INTEGER NOT NULL,"
    " language INTEGER NOT NULL,"
    " text_id TEXT NOT NULL,"
    " title TEXT NOT NULL,"
    " words INTEGER NOT NULL,"
    " reading_ms INTEGER NOT NULL,"
    " questions INTEGER NOT NULL,"
    " correct INTEGER NOT NULL);"
    "INSERT INTO reading_tests_v4 SELECT id, started_utc_ms, utc_offset_s, reader, language, text_id, title, words,"
    " reading_ms, questions, correct FROM reading_tests;"
    "DROP TABLE reading_tests;"
    "ALTER TABLE reading_tests_v4 RENAME TO reading_tests;"
    "CREATE INDEX reading_tests_by_reader ON reading_tests(reader, started_utc_ms);";

constexpr const char* kReadingTestColumns =
    "id, started_utc_ms, utc_offset_s, reader, language, text_id, title, words, reading_ms, questions, correct";

ReadingTestRecord readReadingTest(const Statement& s) {
  ReadingTestRecord t;
  t.id = s.int64(0);
  t.started = {s.int64(1), static_cast<int>(s.int64(2))};
  t.reader = static_cast<int>(s.int64(3));
  t.language = static_cast<int>(s.int64(4));
  t.textId = s.text(5);
  t.title = s.text(6);
  t.words = static_cast<int>(s.int64(7));
  t.readingMs = s.int64(8);
  t.questions = static_cast<int>(s.int64(9));
  t.correct = static_cast<int>(s.int64(10));
  return t;
}

AnswerRecord readAnswer(const Statement& s, int first) {
  AnswerRecord a;
  a.seq = static_cast<int>(s.int64(first));
  a.responseMs = s.int64(first + 1);
  a.correct = s.int64(first + 2) != 0;
  a.shown = s.text(first + 3);
  a.chosen = s.text(first + 4);
  return a;
}

// The columns of a run as readRun takes them; a file of schema 1 has no extras.
std::string runColumns(bool hasExtras) {
  return std::string(
             "runs.id, started_utc_ms, utc_offset_s, reader, score_row, x2, runs.answers, runs.correct, "
             "total_time_s, ") +
         (hasExtras ? "extras" : "NULL");
}
constexpr int kRunColumnCount = 10;

RunRecord readRun(const Statement& s) {
  RunRecord r;
  r.id = s.int64(0);
  r.started = {s.int64(1), static_cast<int>(s.int64(2))};
  r.reader = static_cast<int>(s.int64(3));
  r.variant = {static_cast<int>(s.int64(4)), static_cast<int>(s.int64(5))};
  r.answers = s.real(6);
  r.correct = s.real(7);
  r.totalTime = s.real(8);
  r.extras = s.text(9);
  return r;
}

void bindRun(Statement& s, const RunRecord& r) {
  s.bind(1, r.started.utcMs).bind(2, r.started.utcOffsetSeconds).bind(3, r.reader);
  s.bind(4, r.variant.scoreRow).bind(5, r.variant.x2);
  s.bind(6, r.answers).bind(7, r.correct).bind(8, r.totalTime);
  if (r.extras.empty())
    s.bindNull(9);
  else
    s.bind(9, r.extras);
}

// Adds answers to a run inside the caller's transaction; a seq the run already
// has keeps its first answer.
void insertAnswers(Database& db, std::int64_t runId, std::span<const AnswerRecord> answers) {
  if (answers.empty()) return;
  Statement insert(db,
                   "INSERT OR IGNORE INTO answers (run_id, seq, response_ms, correct, shown, chosen) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (const AnswerRecord& a : answers) {
    insert.bind(1, runId).bind(2, a.seq).bind(3, a.responseMs).bind(4, a.correct ? 1 : 0);
    insert.bind(5, a.shown).bind(6, a.chosen);
    insert.run();
    insert.reset();
  }
}

HistoryError translatedError(const SqliteError& e) {
  return HistoryError(e.what(), e.systemErrno(),
                      e.damaged() ? HistoryError::Cause::Damaged : HistoryError::Cause::Other);
}

// Runs a query, SQLite's errors turned into the history's own.
template <class F>
auto translated(F&& query) {
  try {
    return query();
  } catch (const SqliteError& e) {
    throw translatedError(e);
  }
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The cause of a failure to open or write the file, named where the program
// can see it: SQLite's own words blame the wrong file or none.
HistoryError diagnosed(const std::filesystem::path& file, const SqliteError& e) {
  using Cause = HistoryError::Cause;
  if (e.damaged()) return translatedError(e);
  std::vector<std::filesystem::path> names = {file};
  for (const char* suffix : kCompanionSuffixes) names.push_back(file.string() + suffix);
  for (const std::filesystem::path& name : names) {
    std::error_code ec;
    const auto status = std::filesystem::status(name, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
      return HistoryError(e.what(), e.systemErrno(), Cause::NotAFile, name);
  }
  const std::filesystem::path folder = folderOf(file);
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
    return HistoryError(e.what(), EROFS, Cause::FolderReadOnly, folder);
  if (::access(folder.c_str(), W_OK) != 0 && errno == EACCES)
    return HistoryError(e.what(), EACCES, Cause::FolderNotWritable, folder);
  if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) return HistoryError(e.what(), errno);
  return translatedError(e);
}

// What PRAGMA quick_check finds wrong (its first finding); empty when the file is sound.
std::string integrityProblem(Database& db) {
  try {
    Statement check(db, "PRAGMA quick_check(1)");
    if (!check.step()) return {};
    const std::string found = check.text(0);
    return found == "ok" ? std::string() : found;
  } catch (const SqliteError& e) {
    if (!e.damaged()) throw;
    return e.what();
  }
}

// A damaged table read row by row in the order of its ids: a row that cannot be
// read is passed over, and the rows after it are still found. Gives up after so
// many unreadable ids in all, so that a damaged id range cannot keep it going.
constexpr int kUnreadableIdsAtMost = 100000;

template <class Read>
auto readableRows(Database& db, const std::string& columns, const std::string& table, Read read) {
  using Row = decltype(read(std::declval<const Statement&>()));
  const std::string sql =
      "SELECT " + columns + " FROM " + table + " WHERE " + table + ".id > ?1 ORDER BY " + table + ".id LIMIT 1";
  Statement next(db, sql.c_str());
  std::vector<Row> rows;
  std::int64_t after = 0;
  for (int misses = 0; misses < kUnreadableIdsAtMost;) {
    try {
      next.bind(1, after);
      if (!next.step()) break;
      Row row = read(next);
      next.reset();
      if (row.id > after) {
        after = row.id;
        rows.push_back(std::move(row));
        continue;
      }
    } catch (const SqliteError& e) {
      if (!e.damaged()) throw;
      next.reset();
    }
    ++after;
    ++misses;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.started.utcMs != b.started.utcMs ? a.started.utcMs < b.started.utcMs : a.id < b.id;
  });
  return rows;
}

}  // namespace

std::filesystem::path setAside(const std::filesystem::path& file) {
  const KeptAside kept = moveAside(file, {"-wal"});
  if (!kept.ok()) throw HistoryError(std::strerror(kept.error), kept.error);
  std::error_code ignored;
  std::filesystem::remove(file.string() + "-shm", ignored);
  return kept.name;
}

WallTime systemWallTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count(),
          static_cast<int>(local.tm_gmtoff)};
}

struct HistoryStore::Impl {
  Impl(const std::filesystem::path& file, Database::Mode mode) : db(file, mode) {}
  Database db;
  // What the file holds: a file opened only to read may be of an older schema.
  bool hasRuns = true;
  bool hasExtras = true;
  bool hasReadingTests = true;
  bool hasAnswers = true;
  // Damaged: read row by row, passing over what cannot be read.
  bool rowByRow = false;

  std::string runColumns() const { return history::runColumns(hasExtras); }
};

namespace {

HistoryError newerVersion(int version) {
  return HistoryError("the file was written by a newer Skimtrak (schema " + std::to_string(version) + ")", 0,
                      HistoryError::Cause::NewerVersion, {}, version);
}

int userVersion(Database& db) {
  Statement query(db, "PRAGMA user_version");
  query.step();
  return static_cast<int>(query.int64(0));
}

// Brings the schema to the current version; returns the version found.
int migrate(Database& db) {
  const int found = userVersion(db);
  if (found > kSchemaVersion) throw newerVersion(found);
  if (found == kSchemaVersion) return found;
  Transaction t(db);
  // Another copy may have migrated the file while this one waited for the lock.
  const int now = userVersion(db);
  if (now < 1) db.exec(kSchemaV1);
  if (now < 2) db.exec(kV1ToV2);
  if (now < 3) db.exec(kV2ToV3);
  if (now < 4) db.exec(kV3ToV4);
  db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  t.commit();
  return found;
}

}  // namespace

namespace {

// A file in write-ahead-log mode, as its header says (read and write versions 2).
bool inWalMode(const std::filesystem::path& file) {
  ReadableFile in(file);
  char header[20] = {};
  return in.readFull(header, sizeof header) == sizeof header && header[18] == 2 && header[19] == 2;
}

// How a file is opened only to read. A read-only SQLite connection still
// creates the log and its index beside a file in WAL mode, and leaves them:
// where no other copy keeps a log open, and where the folder cannot take
// them, the file is read as one that nobody writes meanwhile.
Database::Mode readingMode(const std::filesystem::path& file) {
  if (::access(folderOf(file).c_str(), W_OK) != 0) return Database::Mode::Immutable;
  std::error_code ec;
  if (!std::filesystem::exists(file.string() + "-wal", ec) && inWalMode(file)) return Database::Mode::Immutable;
  return Database::Mode::ReadOnly;
}

bool hasTable(Database& db, const char* name) {
  Statement s(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  s.bind(1, std::string(name));
  return s.step();
}

bool hasColumn(Database& db, const char* table, const char* column) {
  Statement s(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
  s.bind(1, std::string(table)).bind(2, std::string(column));
  return s.step();
}

}  // namespace

HistoryStore::HistoryStore(const std::filesystem::path& file, OnDamage onDamage) { openToWrite(file, onDamage); }

HistoryStore::HistoryStore(const std::filesystem::path& file, Access access) {
  if (access == Access::ReadWrite)
    openToWrite(file, OnDamage::SetAside);
  else
    openToRead(file);
}

void HistoryStore::openToWrite(const std::filesystem::path& file, OnDamage onDamage) {
  for (int attempt = 0;; ++attempt) {
    try {
      impl_ = std::make_unique<Impl>(file, Database::Mode::ReadWrite);
      Database& db = impl_->db;
      db.setBusyTimeout(kBusyTimeoutMs);
      // The write-ahead log lets one copy of the program read while another
      // writes; the first read of the header shows a file that is not a database.
      Statement(db, "PRAGMA journal_mode = WAL").step();
      // In WAL mode NORMAL makes each commit survive the program being killed;
      // only a power loss may take the last runs back. FULL (a sync at every
      // commit) costs milliseconds per run on an ordinary disk.
      db.exec("PRAGMA synchronous = NORMAL");
      // Damage inside the pages shows no sign until a query reaches them: new
      // runs would go into a file that cannot give them back.
      if (const std::string problem = integrityProblem(db); !problem.empty())
        throw SqliteError(SQLITE_CORRUPT, problem);
      const int found = migrate(db);
      if (outcome_ != OpenOutcome::SetAside) outcome_ = found == 0 ? OpenOutcome::Created : OpenOutcome::Opened;
      return;
    } catch (const SqliteError& e) {
      impl_.reset();
      if (!e.damaged() || onDamage == OnDamage::Fail || attempt > 0) throw diagnosed(file, e);
      keptAs_ = setAside(file);
      outcome_ = OpenOutcome::SetAside;
    }
  }
}

void HistoryStore::openToRead(const std::filesystem::path& file) {
  try {
    impl_ = std::make_unique<Impl>(file, readingMode(file));
    Database& db = impl_->db;
    db.setBusyTimeout(kBusyTimeoutMs);
    const int version = userVersion(db);
    if (version > kSchemaVersion) throw newerVersion(version);
    damage_ = integrityProblem(db);
    impl_->rowByRow = !damage_.empty();
    impl_->hasRuns = hasTable(db, "runs");
    impl_->hasExtras = impl_->hasRuns && hasColumn(db, "runs", "extras");
    impl_->hasReadingTests = hasTable(db, "reading_tests");
    impl_->hasAnswers = impl_->hasRuns && hasTable(db, "answers");
  } catch (const SqliteError& e) {
    impl_.reset();
    throw diagnosed(file, e);
  }
}

HistoryStore::~HistoryStore() = default;

int HistoryStore::schemaVersion() {
  return translated([&] { return userVersion(impl_->db); });
}

std::int64_t HistoryStore::record(const RunRecord& run, std::span<const AnswerRecord> answers,
                                  std::size_t alreadyStored) {
  Database& db = impl_->db;
  return translated([&]() -> std::int64_t {
    Transaction t(db);
    std::int64_t id = 0;
    if (run.id > 0) {
      Statement update(db,
                       "UPDATE runs SET started_utc_ms = ?1, utc_offset_s = ?2, reader = ?3, score_row = ?4, "
                       "x2 = ?5, answers = ?6, correct = ?7, total_time_s = ?8, extras = ?9 "
                       // The row must still be this run's, not one of another file or reader.
                       "WHERE id = ?10 AND started_utc_ms = ?1 AND reader = ?3");
      bindRun(update, run);
      update.bind(10, run.id);
      update.run();
      if (db.changes() > 0) id = run.id;
    }
    if (id == 0) {
      Statement insert(db,
                       "INSERT INTO runs (started_utc_ms, utc_offset_s, reader, score_row, x2, answers, correct, "
                       "total_time_s, extras) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
      bindRun(insert, run);
      insert.run();
      id = db.lastInsertId();
      alreadyStored = 0;  // a new row has none of the run's answers yet
    }
    insertAnswers(db, id, answers.subspan(std::min(alreadyStored, answers.size())));
    t.commit();
    return id;
  });
}

std::vector<Variant> HistoryStore::variants(int reader) {
  return translated([&] {
    Statement s(impl_->db, "SELECT DISTINCT score_row, x2 FROM runs WHERE reader = ?1 ORDER BY score_row, x2");
    s.bind(1, reader);
    std::vector<Variant> found;
    while (s.step()) found.push_back({static_cast<int>(s.int64(0)), static_cast<int>(s.int64(1))});
    return found;
  });
}

std::vector<RunRecord> HistoryStore::runs(int reader, Variant variant, std::size_t latest) {
  return translated([&] {
    // Newest first, so that a limit keeps the latest runs; turned round below.
    const std::string sql = "SELECT " + impl_->runColumns() +
                            " FROM runs WHERE reader = ?1 AND score_row = ?2 AND x2 = ?3"
                            " ORDER BY started_utc_ms DESC, id DESC LIMIT ?4";
    Statement s(impl_->db, sql.c_str());
    s.bind(1, reader).bind(2, variant.scoreRow).bind(3, variant.x2);
    s.bind(4, latest == 0 ? std::int64_t{-1} : static_cast<std::int64_t>(latest));
    std::vector<RunRecord> found;
    while (s.step()) found.push_back(readRun(s));
    std::reverse(found.begin(), found.end());
    return found;
  });
}

long long HistoryStore::runCount(int reader, Variant variant) {
  return translated([&] {
    Statement s(impl_->db, "SELECT count(*) FROM runs WHERE reader = ?1 AND score_row = ?2 AND x2 = ?3");
    s.bind(1, reader).bind(2, variant.scoreRow).bind(3, variant.x2);
    s.step();
    return static_cast<long long>(s.int64(0));
  });
}

void HistoryStore::forEachRun(const std::function<void(const RunRecord&)>& visit) {
  if (!impl_->hasRuns) return;
  translated([&] {
    if (impl_->rowByRow) {
      for (const RunRecord& run : readableRows(impl_->db, impl_->runColumns(), "runs", readRun)) visit(run);
      return;
    }
    const std::string sql = "SELECT " + impl_->runColumns() + " FROM runs ORDER BY started_utc_ms, id";
    Statement s(impl_->db, sql.c_str());
    while (s.step()) visit(readRun(s));
  });
}

int HistoryStore::deleteReader(int reader) {
  return translated([&] {
    Database& db = impl_->db;
    Transaction t(db);
    int removed = 0;
    for (const char* sql : {"DELETE FROM answers WHERE run_id IN (SELECT id FROM runs WHERE reader = ?1)",
                            "DELETE FROM runs WHERE reader = ?1", "DELETE FROM reading_tests WHERE reader = ?1"}) {
      Statement s(db, sql);
      s.bind(1, reader);
      s.run();
      if (std::string_view(sql).find("answers") == std::string_view::npos) removed += db.changes();
    }
    t.commit();
    return removed;
  });
}

std::int64_t HistoryStore::recordReadingTest(const ReadingTestRecord& test) {
  return translated([&] {
    Statement insert(impl_->db,
                     "INSERT INTO reading_tests (started_utc_ms, utc_offset_s, reader, language, text_id, title, "
                     "words, reading_ms, questions, correct) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.bind(1, test.started.utcMs).bind(2, test.started.utcOffsetSeconds).bind(3, test.reader);
    insert.bind(4, test.language).bind(5, test.textId).bind(6, test.title).bind(7, test.words);
    insert.bind(8, test.readingMs).bind(9, test.questions).bind(10, test.correct);
    insert.run();
    return impl_->db.lastInsertId();
  });
}

std::vector<ReadingTestRecord> HistoryStore::readingTests(int reader, std::size_t latest) {
  return translated([&] {
    const std::string sql = std::string("SELECT ") + kReadingTestColumns +
                            " FROM reading_tests WHERE reader = ?1 ORDER BY started_utc_ms DESC, id DESC LIMIT ?2";
    Statement s(impl_->db, sql.c_str());
    s.bind(1, reader).bind(2, latest == 0 ? std::int64_t{-1} : static_cast<std::int64_t>(latest));
    std::vector<ReadingTestRecord> found;
    while (s.step()) found.push_back(readReadingTest(s));
    std::reverse(found.begin(), found.end());
    return found;
  });
}

void HistoryStore::forEachReadingTest(const std::function<void(const ReadingTestRecord&)>& visit) {
  if (!impl_->hasReadingTests) return;
  translated([&] {
    if (impl_->rowByRow) {
      for (const ReadingTestRecord& test :
           readableRows(impl_->db, kReadingTestColumns, "reading_tests", readReadingTest))
        visit(test);
      return;
    }
    const std::string sql =
        std::string("SELECT ") + kReadingTestColumns + " FROM reading_tests ORDER BY started_utc_ms, id";
    Statement s(impl_->db, sql.c_str());
    while (s.step()) visit(readReadingTest(s));
  });
}

void HistoryStore::addAnswers(std::int64_t runId, const std::vector<AnswerRecord>& answers) {
  if (answers.empty()) return;
  translated([&] {
    Database& db = impl_->db;
    Transaction t(db);
    insertAnswers(db, runId, answers);
    t.commit();
  });
}

std::vector<AnswerRecord> HistoryStore::answers(std::int64_t runId) {
  return translated([&] {
    Statement s(impl_->db,
                "SELECT seq, response_ms, correct, shown, chosen FROM answers WHERE run_id = ?1 ORDER BY seq");
    s.bind(1, runId);
    std::vector<AnswerRecord> found;
    while (s.step()) found.push_back(readAnswer(s, 0));
    return found;
  });
}

void HistoryStore::forEachAnswer(const std::function<void(std::int64_t, const AnswerRecord&)>& visit) {
  forEachAnswerOfRun([&](const RunRecord& run, const AnswerRecord& a) { visit(run.id, a); });
}

void HistoryStore::forEachAnswerOfRun(const std::function<void(const RunRecord&, const AnswerRecord&)>& visit) {
  if (!impl_->hasAnswers) return;
  translated([&] {
    if (impl_->rowByRow) {
      forEachReadableAnswer(visit);
      return;
    }
    const std::string sql = "SELECT " + impl_->runColumns() +
                            ", a.seq, a.response_ms, a.correct, a.shown, a.chosen FROM answers a "
                            "JOIN runs ON runs.id = a.run_id ORDER BY runs.started_utc_ms, runs.id, a.seq";
    Statement s(impl_->db, sql.c_str());
    RunRecord run;
    while (s.step()) {
      // The run's columns are read once for all its answers.
      if (s.int64(0) != run.id) run = readRun(s);
      visit(run, readAnswer(s, kRunColumnCount));
    }
  });
}

void HistoryStore::forEachReadableAnswer(const std::function<void(const RunRecord&, const AnswerRecord&)>& visit) {
  Database& db = impl_->db;
  Statement s(db, "SELECT seq, response_ms, correct, shown, chosen FROM answers WHERE run_id = ?1 ORDER BY seq");
  for (const RunRecord& run : readableRows(db, impl_->runColumns(), "runs", readRun)) {
    // The answers of one run lie together; those read before a damaged page are kept.
    std::vector<AnswerRecord> found;
    try {
      s.bind(1, run.id);
      while (s.step()) found.push_back(readAnswer(s, 0));
    } catch (const SqliteError& e) {
      if (!e.damaged()) throw;
    }
    s.reset();
    for (const AnswerRecord& a : found) visit(run, a);
  }
}

std::optional<double> HistoryStore::averageResponseMs(std::int64_t runId) {
  return translated([&]() -> std::optional<double> {
    Statement s(impl_->db, "SELECT avg(response_ms), count(*) FROM answers WHERE run_id = ?1");
    s.bind(1, runId);
    s.step();
    if (s.int64(1) == 0) return std::nullopt;
    return s.real(0);
  });
}

std::vector<HistoryStore::RunShare> HistoryStore::runShares(int reader) {
  return translated([&] {
    // One pass over the table in its own order: through the index, every run
    // would cost a second look-up.
    Statement s(impl_->db,
                "SELECT score_row, x2, started_utc_ms, correct / answers FROM runs NOT INDEXED "
                "WHERE reader = ?1 AND answers > 0");
    s.bind(1, reader);
    std::vector<RunShare> found;
    while (s.step())
      found.push_back({{static_cast<int>(s.int64(0)), static_cast<int>(s.int64(1))}, s.int64(2), s.real(3)});
    return found;
  });
}

}  // namespace sk::history
