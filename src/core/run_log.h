#pragma once
// Every recorded run also goes into the history file of the data folder
// (history.sqlite), beside the score table that keeps only the last one. The
// file is opened on the first run recorded or the first look at the history, so
// the start of the program does not wait for it. When it cannot be opened or
// written, the user is told once per start and training goes on; the settings
// file never depends on it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/score_table.h"
#include "history/run_history.h"
#include "runtime/runtime.h"

namespace sk {

// A run as the history keeps it, fixed when the run begins: the reader, the
// exercise variant with its "X 2", the training options and the date. Recording
// the run again later (when its window loses the front, when it closes, at the
// end of the program) adds the answers it has had since; it never moves the run
// to another reader or variant, whatever the settings have become meanwhile.
struct RunStart {
  std::uint64_t serial = 0;  // 0: no run was begun, and nothing goes into the history
  history::WallTime at;
  int reader = 0;
  history::Variant variant;
  std::string extras;  // the training options, "key=value" lines
};

class RunLog {
 public:
  explicit RunLog(Runtime& runtime);
  ~RunLog();

  // Where the reader's clock and its offset from UTC come from (tests set a fixed one).
  std::function<history::WallTime()> wallClock = history::systemWallTime;

  // A run of this reader and variant, played with these options, begins now.
  RunStart beginRun(int reader, history::Variant variant, std::string extras);
  // Stores a run that the score table has just recorded, with its counters and
  // answers so far: a new row the first time, its own row again once it has had
  // more answers, and nothing when it has had none since. The answers it has
  // gained since the last time go in with the row, in the same commit.
  void record(const RunStart& run, const RunResult& counters, std::span<const history::AnswerRecord> answers = {});

  // Stores a reading test taken to its end; false when the history cannot take
  // it (told once per start, as for runs).
  bool recordReadingTest(const history::ReadingTestRecord& test);
  // A reader's reading tests, oldest first. Looking creates no history: none
  // when there is no history file yet, or when it cannot be read (told once).
  std::vector<history::ReadingTestRecord> readingTests(int reader);

  // The history, opened (and created) when first needed; nullptr when it cannot
  // be used, after the message.
  history::HistoryStore* store();
  std::filesystem::path file() const;

 private:
  void report(MessageId id, const history::HistoryError& error);
  // SQLite found the file damaged while it was in use: it is set aside, told
  // once, and a new history started. The new history, or nullptr when none
  // could be started (told as well).
  history::HistoryStore* startAfresh();
  void reportSetAside(const std::filesystem::path& keptAs);

  Runtime& rt_;
  std::unique_ptr<history::HistoryStore> store_;
  bool unusable_ = false;  // opening failed: not tried again in this start
  bool reported_ = false;  // one message per start
  std::uint64_t lastSerial_ = 0;
  // The row of each run stored, how many answers it counted and how many of
  // its timed answers are in the history.
  struct StoredRun {
    std::int64_t id = 0;
    double answers = 0;
    std::size_t answersKept = 0;
  };
  std::map<std::uint64_t, StoredRun> stored_;
  StoredRun storeRun(history::HistoryStore& history, const RunStart& run, const RunResult& counters,
                     std::span<const history::AnswerRecord> answers);
};

// The reason of a history failure in the words of the language: the system's
// error when there is one, else what SQLite reports.
std::string historyFailureReason(const history::HistoryError& error, MessageLanguage language);

}  // namespace sk
