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
// A file of version 0 (new or empty) gets the whole schema; version 1 is brought
// to 2 in one transaction. A file of a newer version is left alone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/files.h"

namespace sk::history {

inline constexpr int kSchemaVersion = 2;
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

class HistoryStore {
 public:
  // Opens or creates the history, in WAL mode with a busy timeout, and brings
  // its schema up to date. Throws HistoryError when the file cannot be opened
  // or written.
  explicit HistoryStore(const std::filesystem::path& file, OnDamage onDamage = OnDamage::SetAside);
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  OpenOutcome outcome() const { return outcome_; }
  // Where the damaged file was kept, when it was set aside.
  const std::filesystem::path& keptAs() const { return keptAs_; }
  int schemaVersion();

  // Stores a run and commits it. With the id of a row stored earlier for the same
  // run, that row is updated (or stored anew when it was deleted meanwhile).
  // Returns the row's id.
  std::int64_t record(const RunRecord& run);

  // The variants a reader has runs of, in score-table order.
  std::vector<Variant> variants(int reader);
  // A reader's runs of one variant, oldest first: all of them, or the latest ones.
  std::vector<RunRecord> runs(int reader, Variant variant, std::size_t latest = 0);
  // How many runs a reader has of one variant.
  long long runCount(int reader, Variant variant);
  // Every run of every reader, oldest first.
  void forEachRun(const std::function<void(const RunRecord&)>& visit);
  // Removes every run of a reader; returns how many there were.
  int deleteReader(int reader);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  OpenOutcome outcome_ = OpenOutcome::Opened;
  std::filesystem::path keptAs_;
};

// Why the history cannot be used: SQLite's words, and the system's error
// (errno) when a file operation failed, so that the message can say it in the
// program's own words.
class HistoryError : public std::runtime_error {
 public:
  explicit HistoryError(const std::string& detail, int systemErrno = 0)
      : std::runtime_error(detail), systemErrno_(systemErrno) {}
  int systemErrno() const { return systemErrno_; }

 private:
  int systemErrno_;
};

// How long a writer waits for another copy of the program to finish its write.
inline constexpr int kBusyTimeoutMs = 2000;

}  // namespace sk::history
