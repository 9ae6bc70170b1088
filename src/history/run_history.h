#pragma once
// The history of every recorded exercise run, kept in an SQLite file beside the
// settings: one row per run, never replaced by a later run (the score table keeps
// only the last one). No Qt here.
//
// Schema (PRAGMA user_version):
//   1  runs(id, started_utc_ms, utc_offset_s, reader, score_row, x2, answers,
//      correct, total_time_s) with an index on (reader, score_row, x2, started_utc_ms).
//   2  adds runs.extras: per-run options that later features record (for
//      example how the answers were given), as "key=value" lines; NULL when the
//      run has none. Readers that do not know a key ignore it, so new options
//      need no new schema version.
//   3  adds reading_tests(id, started_utc_ms, utc_offset_s, reader, language,
//      text_id, title, words, reading_ms, questions, correct), one row per
//      reading test taken to its end, and answers(run_id, seq, response_ms,
//      correct, shown, chosen), each answer of a run in its order, timed in
//      milliseconds on a steady clock.
//   4  runs and reading_tests take AUTOINCREMENT ids: an id once given is never
//      given again, even after its row is deleted, so a copy of the program that
//      still holds the id of a deleted run cannot write into a later one.
// A file of version 0 (new or empty) gets the whole schema; an older version is
// brought up to date in one transaction, every run kept. A file of a newer
// version is left alone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/files.h"

namespace sk::history {

inline constexpr int kSchemaVersion = 4;
inline constexpr const char* kHistoryFileName = "history.sqlite";
// The name a damaged history is kept under first (history.sqlite.bad).
inline constexpr const char* kDamagedSuffix = kKeptAsideSuffix;

// A moment as the reader's clock showed it: UTC, and the local offset then, so
// runs stay in order across a daylight-saving change or a trip.
struct WallTime {
  std::int64_t utcMs = 0;    // milliseconds since 1970-01-01 00:00 UTC
  int utcOffsetSeconds = 0;  // local time = UTC + offset

  std::int64_t localMs() const { return utcMs + std::int64_t{utcOffsetSeconds} * 1000; }
};

// The system's clock and the local offset it has now.
WallTime systemWallTime();

// One exercise variant of one reader: a row of the score table with its "X 2".
struct Variant {
  int scoreRow = 0;
  int x2 = 1;
  friend bool operator==(const Variant&, const Variant&) = default;
};

struct RunRecord {
  std::int64_t id = 0;  // the row's id once stored
  WallTime started;     // the activation that began the run
  int reader = 1;
  Variant variant;
  double answers = 0;
  double correct = 0;
  double totalTime = 0;  // seconds
  std::string extras;    // "key=value" lines, empty when none

  double shareCorrect() const { return answers > 0 ? correct / answers : 0; }
  double averageTime() const { return answers > 0 ? totalTime / answers : 0; }
};

// A reading test taken to its end: a timed reading of a text, then its questions.
struct ReadingTestRecord {
  std::int64_t id = 0;  // the row's id once stored
  WallTime started;     // when the reader pressed Start
  int reader = 1;
  int language = 1;    // of the text: 1 English, 2 French
  std::string textId;  // the text's file name in the data folder, lower case
  std::string title;
  int words = 0;
  std::int64_t readingMs = 0;  // from Start to Done, on a steady clock
  int questions = 0;
  int correct = 0;

  // Words read per minute; 0 when no time was measured.
  double wpm() const { return readingMs > 0 ? words * 60000.0 / static_cast<double>(readingMs) : 0; }
  double shareCorrect() const { return questions > 0 ? static_cast<double>(correct) / questions : 0; }
  // The speed that counts what was understood: words per minute times the share of questions right.
  double effectiveWpm() const { return wpm() * shareCorrect(); }
};

// One answer of an exercise run.
struct AnswerRecord {
  int seq = 0;                  // 1 for the run's first answer, and so on
  std::int64_t responseMs = 0;  // from the trial on screen (or the previous answer) to this answer
  bool correct = false;
  std::string shown;   // what the trial asked for: the target, word or picture
  std::string chosen;  // what the reader answered
};

// What opening the file found.
enum class OpenOutcome {
  Opened,    // an existing history (migrated when older)
  Created,   // no file, or an empty one: a new history
  SetAside,  // the file was damaged: moved aside (keptAs()), a new one started
};

// What opening does with a damaged file.
enum class OnDamage {
  SetAside,  // moved aside as history.sqlite.bad (.bad2, ... when taken), a new history started
  Fail,      // left as it is, and reported (a look that must change nothing)
};

// How the file is used.
enum class Access {
  ReadWrite,  // created, brought up to date and checked when opened
  ReadOnly,   // only read: no migration, no change of journal mode, nothing created
};

class HistoryStore {
 public:
  // Opens or creates the history, in WAL mode with a busy timeout, checks it
  // for damage and brings its schema up to date. Throws HistoryError when the
  // file cannot be opened or written.
  explicit HistoryStore(const std::filesystem::path& file, OnDamage onDamage = OnDamage::SetAside);
  // Opens an existing history only to read it, as far as it is readable: a file
  // of an older schema as it is, a damaged one row by row (damage() says what is
  // wrong). Throws HistoryError when nothing of it can be read, or when a newer
  // program wrote it.
  HistoryStore(const std::filesystem::path& file, Access access);
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  OpenOutcome outcome() const { return outcome_; }
  // Where the damaged file was kept, when it was set aside.
  const std::filesystem::path& keptAs() const { return keptAs_; }
  int schemaVersion();
  // What the integrity check found wrong in a file opened to read; empty when
  // nothing. The rows that can be read are still given.
  const std::string& damage() const { return damage_; }

  // Stores a run with its answers and commits them together. With the id of a
  // row stored earlier for the same run, that row is updated and only the answers
  // after the first `alreadyStored` are added; a row deleted meanwhile is stored
  // anew with every answer. Returns the row's id.
  std::int64_t record(const RunRecord& run, std::span<const AnswerRecord> answers = {}, std::size_t alreadyStored = 0);

  // The variants a reader has runs of, in score-table order.
  std::vector<Variant> variants(int reader);
  // A reader's runs of one variant, oldest first: all of them, or the latest ones.
  std::vector<RunRecord> runs(int reader, Variant variant, std::size_t latest = 0);
  // How many runs a reader has of one variant.
  long long runCount(int reader, Variant variant);
  // Every run of every reader, oldest first.
  void forEachRun(const std::function<void(const RunRecord&)>& visit);
  // Removes every run of a reader, with their answers and reading tests; returns
  // how many runs and tests there were.
  int deleteReader(int reader);

  // Stores a reading test and commits it; returns the row's id.
  std::int64_t recordReadingTest(const ReadingTestRecord& test);
  // A reader's reading tests, oldest first: all of them, or the latest ones.
  std::vector<ReadingTestRecord> readingTests(int reader, std::size_t latest = 0);
  // Every reading test of every reader, oldest first.
  void forEachReadingTest(const std::function<void(const ReadingTestRecord&)>& visit);

  // Adds answers to a stored run, in one commit; answers whose seq the run
  // already has are left as they are.
  void addAnswers(std::int64_t runId, const std::vector<AnswerRecord>& answers);
  // A run's answers in their order.
  std::vector<AnswerRecord> answers(std::int64_t runId);
  // Every answer of every run, by run (oldest run first), then in order.
  void forEachAnswer(const std::function<void(std::int64_t runId, const AnswerRecord&)>& visit);
  // The same with the run each answer belongs to.
  void forEachAnswerOfRun(const std::function<void(const RunRecord& run, const AnswerRecord&)>& visit);
  // The mean response time of a run's answers in milliseconds; nullopt for a run
  // without answers (one recorded before answers were kept).
  std::optional<double> averageResponseMs(std::int64_t runId);

  // The share of correct answers of each run of a reader that has answers, in
  // no particular order.
  struct RunShare {
    Variant variant;
    std::int64_t utcMs = 0;
    double share = 0;  // 0..1
  };
  std::vector<RunShare> runShares(int reader);

 private:
  void openToWrite(const std::filesystem::path& file, OnDamage onDamage);
  void openToRead(const std::filesystem::path& file);
  void forEachReadableAnswer(const std::function<void(const RunRecord& run, const AnswerRecord&)>& visit);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  OpenOutcome outcome_ = OpenOutcome::Opened;
  std::filesystem::path keptAs_;
  std::string damage_;
};

// Why the history cannot be used: the cause when the program knows it, else
// SQLite's words and the system's error (errno) when a file operation failed,
// so that the message can say it in the program's own words.
class HistoryError : public std::runtime_error {
 public:
  enum class Cause {
    Other,              // what() and systemErrno() say it
    Damaged,            // the file is not a database, or its pages are damaged
    NewerVersion,       // written by a newer program: version()
    NotAFile,           // path() (the file or one of SQLite's files beside it) is a folder or a device
    FolderReadOnly,     // path() is a folder on a read-only disk
    FolderNotWritable,  // the user may not create files in the folder path()
  };
  explicit HistoryError(const std::string& detail, int systemErrno = 0, Cause cause = Cause::Other,
                        std::filesystem::path path = {}, int version = 0)
      : std::runtime_error(detail),
        systemErrno_(systemErrno),
        cause_(cause),
        path_(std::move(path)),
        version_(version) {}
  int systemErrno() const { return systemErrno_; }
  Cause cause() const { return cause_; }
  const std::filesystem::path& path() const { return path_; }
  int version() const { return version_; }

 private:
  int systemErrno_;
  Cause cause_;
  std::filesystem::path path_;
  int version_;
};

// The files SQLite keeps beside a history: its write-ahead log, the log's
// shared-memory index and the rollback journal.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Moves a damaged history out of the way, under a name no earlier damaged copy
// has (history.sqlite.bad, .bad2, ...); the write-ahead log goes with it, the
// shared-memory index is only a cache and is removed. Returns the name it is
// kept under; throws HistoryError when it cannot be moved.
std::filesystem::path setAside(const std::filesystem::path& file);

// How long a writer waits for another copy of the program to finish its write.
inline constexpr int kBusyTimeoutMs = 2000;

}  // namespace sk::history
