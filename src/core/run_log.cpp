#include "core/run_log.h"

namespace sk {

RunLog::RunLog(Runtime& runtime) : rt_(runtime) {}

RunLog::~RunLog() = default;

std::filesystem::path RunLog::file() const { return rt_.data().pathFor(history::kHistoryFileName); }

RunStart RunLog::beginRun(int reader, history::Variant variant, std::string extras) {
  return {++lastSerial_, wallClock(), reader, variant, std::move(extras)};
}

history::HistoryStore* RunLog::store() {
  if (store_ || unusable_) return store_.get();
  try {
    store_ = std::make_unique<history::HistoryStore>(file());
    if (store_->outcome() == history::OpenOutcome::SetAside && !reported_) {
      reported_ = true;
      rt_.message(MessageId::HistorySetAside, {{"file", file().string()}, {"keptAs", store_->keptAs().string()}});
    }
  } catch (const history::HistoryError& e) {
    unusable_ = true;
    report(MessageId::HistoryUnavailable, e);
  }
  return store_.get();
}

void RunLog::record(const RunStart& run, const RunResult& counters, std::span<const history::AnswerRecord> answers) {
  if (run.serial == 0) return;
  StoredRun& stored = stored_[run.serial];
  if (stored.id != 0 && !(counters.answers > stored.answers)) return;
  history::HistoryStore* history = store();
  if (!history) return;
  history::RunRecord row;
  row.id = stored.id;
  row.started = run.at;
  row.reader = run.reader;
  row.variant = run.variant;
  row.answers = counters.answers;
  row.correct = counters.correct;
  row.totalTime = counters.totalTime;
  row.extras = run.extras;
  try {
    stored = {history->record(row, answers, stored.answersKept), counters.answers, answers.size()};
  } catch (const history::HistoryError& e) {
    report(MessageId::HistoryNotWritten, e);
  }
}

bool RunLog::recordReadingTest(const history::ReadingTestRecord& test) {
  history::HistoryStore* history = store();
  if (!history) return false;
  try {
    history->recordReadingTest(test);
    return true;
  } catch (const history::HistoryError& e) {
    report(MessageId::ReadingTestNotWritten, e);
    return false;
  }
}

std::vector<history::ReadingTestRecord> RunLog::readingTests(int reader) {
  std::error_code ec;
  if (!store_ && !std::filesystem::exists(file(), ec)) return {};
  history::HistoryStore* history = store();
  if (!history) return {};
  try {
    return history->readingTests(reader);
  } catch (const history::HistoryError& e) {
    report(MessageId::HistoryUnavailable, e);
    return {};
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
