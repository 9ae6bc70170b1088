#include "core/run_log.h"

namespace sk {

RunLog::RunLog(Runtime& runtime) : rt_(runtime) {}

RunLog::~RunLog() = default;

std::filesystem::path RunLog::file() const { return rt_.data().pathFor(history::kHistoryFileName); }

RunStart RunLog::beginRun() { return {++lastSerial_, wallClock()}; }

history::HistoryStore* RunLog::store() {
  if (store_ || unusable_) return store_.get();
  try {
    store_ = std::make_unique<history::HistoryStore>(file());
    if (store_->outcome() == history::OpenOutcome::SetAside && !reported_) {
      reported_ = true;
      rt_.message(MessageId::HistorySetAside,
                  {{"file", file().string()}, {"keptAs", file().string() + history::kDamagedSuffix}});
    }
  } catch (const history::HistoryError& e) {
    unusable_ = true;
    report(MessageId::HistoryUnavailable, e);
  }
  return store_.get();
}

void RunLog::record(const RunStart& start, int reader, int scoreRow, int x2, double answers, double correct,
                    double totalTime, const std::string& extras) {
  history::HistoryStore* history = store();
  if (!history) return;
  history::RunRecord run;
  const auto known = start.serial ? rowOfRun_.find(start.serial) : rowOfRun_.end();
  if (known != rowOfRun_.end()) run.id = known->second;
  run.started = start.serial ? start.at : wallClock();
  run.reader = reader;
  run.variant = {scoreRow, x2};
  run.answers = answers;
  run.correct = correct;
  run.totalTime = totalTime;
  run.extras = extras;
  try {
    const std::int64_t row = history->record(run);
    if (start.serial) rowOfRun_[start.serial] = row;
  } catch (const history::HistoryError& e) {
    report(MessageId::HistoryNotWritten, e);
  }
}

void RunLog::report(MessageId id, const history::HistoryError& error) {
  if (reported_) return;
  reported_ = true;
  rt_.message(id, {{"file", file().string()}, {"reason", historyFailureReason(error, rt_.messageLanguage())}});
}

std::string historyFailureReason(const history::HistoryError& error, MessageLanguage language) {
  if (error.systemErrno() != 0) return systemErrorText(error.systemErrno(), language);
  return fillMessage(MessageId::ReasonSystemReports, language, {{"detail", error.what()}});
}

}  // namespace sk
