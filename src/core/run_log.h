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
#include <string>

#include "history/run_history.h"
#include "runtime/runtime.h"

namespace sk {

// The activation that began a run: the same run recorded twice (when its window
// loses the front, then when it closes) keeps one row of the history.
struct RunStart {
  std::uint64_t serial = 0;  // 0: a run nobody began (its row is never shared)
  history::WallTime at;
};

class RunLog {
 public:
  explicit RunLog(Runtime& runtime);
  ~RunLog();

  // Where the reader's clock and its offset from UTC come from (tests set a fixed one).
  std::function<history::WallTime()> wallClock = history::systemWallTime;

  // A new run begins now.
  RunStart beginRun();
  // Stores a run that the score table has just recorded; a run already stored
  // is updated in its row.
  void record(const RunStart& start, int reader, int scoreRow, int x2, double answers, double correct, double totalTime,
              const std::string& extras = {});

  // The history, opened (and created) when first needed; nullptr when it cannot
  // be used, after the message.
  history::HistoryStore* store();
  std::filesystem::path file() const;

 private:
  void report(MessageId id, const history::HistoryError& error);

  Runtime& rt_;
  std::unique_ptr<history::HistoryStore> store_;
  bool unusable_ = false;  // opening failed: not tried again in this start
  bool reported_ = false;  // one message per start
  std::uint64_t lastSerial_ = 0;
  std::map<std::uint64_t, std::int64_t> rowOfRun_;
};

// The reason of a history failure in the words of the language: the system's
// error when there is one, else what SQLite reports.
std::string historyFailureReason(const history::HistoryError& error, MessageLanguage language);

}  // namespace sk
