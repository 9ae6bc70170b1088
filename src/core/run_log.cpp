/*
 * Records runs and reading tests in a history store that opens on first use. beginRun gives each
 * run a serial, and record maps that serial to the row the run was stored under, so later calls
 * for the same run update that row rather than add one. When the store reports damage, the file is
 * set aside and one retry goes into a fresh store before the write is given up. reported_ is
 * shared by report and reportSetAside, so each RunLog shows at most one history message.
 */
#include "core/run_log.h"

namespace sk {

RunLog::RunLog(Runtime& runtime) : rt_(runtime) {}

RunLog::~RunLog() = default;

std::filesystem::path RunLog::file() const { return rt_.data().pathFor(history::kHistoryFileName); }

RunStart RunLog::beginRun(int reader, history::Variant variant, std::string extras) {
  // Serials start at 1, which leaves 0 for a run never begun; record ignores that one.
  return {++lastSerial_, wallClock(), reader, variant, std::move(extras)};
}

history::HistoryStore* RunLog::store() {
  // Once unusable_ is set, each later call returns null without retrying, so a failed open costs a
  // single message.
  if (store_ || unusable_) return store_.get();
  try {
    store_ = std::make_unique<history::HistoryStore>(file());
    // Opening can set the old file aside itself (outcome SetAside); the user is told where it was
    // kept, and no error is thrown.
    if (store_->outcome() == history::OpenOutcome::SetAside) reportSetAside(store_->keptAs());
  } catch (const history::HistoryError& e) {
    unusable_ = true;
    report(MessageId::HistoryUnavailable, e);
  }
  return store_.get();
}

void RunLog::reportSetAside(const std::filesystem::path& keptAs) {
  if (reported_) return;
  reported_ = true;
  rt_.message(MessageId::HistorySetAside, {{"file", file().string()}, {"keptAs", keptAs.string()}});
}

history::HistoryStore* RunLog::startAfresh() {
  store_.reset();
  // The rows stored so far are in the damaged file: the runs go into the new one whole.
  stored_.clear();
  try {
    // setAside returns where the old file went; store() then opens a new one at file().
    reportSetAside(history::setAside(file()));
  } catch (const history::HistoryError& e) {
    unusable_ = true;
    report(MessageId::HistoryUnavailable, e);
    return nullptr;
  }
  return store();
}

void RunLog::record(const RunStart& run, const RunResult& counters, std::span<const history::AnswerRecord> answers) {
  if (run.serial == 0) return;
  const StoredRun& stored = stored_[run.serial];
  // A run already stored is written again only when its answer count has grown. For example, with
  // 5 answers stored, a second call at 5 does nothing, while a call at 7 updates the row.
  if (stored.id != 0 && !(counters.answers > stored.answers)) return;
  history::HistoryStore* history = store();
  if (!history) return;
  // Two attempts at most. A Damaged error on the first attempt sets the file aside and retries in
  // the new store; any other error, or damage a second time, is reported and the run is not
  // stored.
  for (int attempt = 0;; ++attempt) {
    try {
      stored_[run.serial] = storeRun(*history, run, counters, answers);
      return;
    } catch (const history::HistoryError& e) {
      if (e.cause() != history::HistoryError::Cause::Damaged || attempt > 0) {
        report(MessageId::HistoryNotWritten, e);
        return;
      }
      history = startAfresh();
      if (!history) return;
    }
  }
}

RunLog::StoredRun RunLog::storeRun(history::HistoryStore& history, const RunStart& run, const RunResult& counters,
                                   std::span<const history::AnswerRecord> answers) {
  // A copy of the earlier entry: its row id is zero for a new run, and answersKept is the number
  // of answers handed over last time, which history.record is given.
  const StoredRun stored = stored_[run.serial];
  history::RunRecord row;
  row.id = stored.id;
  row.started = run.at;
  row.reader = run.reader;
  row.variant = run.variant;
  row.answers = counters.answers;
  row.correct = counters.correct;
  row.totalTime = counters.totalTime;
  row.extras = run.extras;
  // The new entry keeps the id the store returned, the answer count this row now covers and how
  // many answers were handed over.
  return {history.record(row, answers, stored.answersKept), counters.answers, answers.size()};
}

bool RunLog::recordReadingTest(const history::ReadingTestRecord& test) {
  history::HistoryStore* history = store();
  if (!history) return false;
  for (int attempt = 0;; ++attempt) {
    try {
      history->recordReadingTest(test);
      return true;
    } catch (const history::HistoryError& e) {
      if (e.cause() != history::HistoryError::Cause::Damaged || attempt > 0) {
        report(MessageId::ReadingTestNotWritten, e);
        return false;
      }
      history = startAfresh();
      if (!history) return false;
    }
  }
}

std::vector<history::ReadingTestRecord> RunLog::readingTests(int reader) {
  std::error_code ec;
  // With no store open and no file on disk there are no tests yet, and no store is created just to
  // read.
  if (!store_ && !std::filesystem::exists(file(), ec)) return {};
  history::HistoryStore* history = store();
  if (!history) return {};
  try {
    return history->readingTests(reader);
  } catch (const history::HistoryError& e) {
    // Damage sets the file aside and opens a new store, and the caller gets no tests; any other
    // error is reported.
    if (e.cause() == history::HistoryError::Cause::Damaged)
      startAfresh();
    else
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
  using Cause = history::HistoryError::Cause;
  const std::string path = error.path().string();
  switch (error.cause()) {
    case Cause::Damaged:
      return fillMessage(MessageId::HistoryReasonDamaged, language, {{"detail", error.what()}});
    case Cause::NewerVersion:
      return fillMessage(
          MessageId::HistoryReasonNewer, language,
          {{"version", std::to_string(error.version())}, {"known", std::to_string(history::kSchemaVersion)}});
    case Cause::NotAFile: {
      std::error_code ec;
      const bool folder = std::filesystem::is_directory(error.path(), ec);
      // The history itself in the way: the reason every data file gives.
      if (error.path().filename() == history::kHistoryFileName)
        return fillMessage(folder ? MessageId::ReasonFolder : MessageId::ReasonNotAFile, language);
      return fillMessage(folder ? MessageId::HistoryReasonCompanionFolder : MessageId::HistoryReasonCompanionNotAFile,
                         language, {{"name", error.path().filename().string()}});
    }
    case Cause::FolderReadOnly:
      return fillMessage(MessageId::HistoryReasonFolderReadOnly, language, {{"folder", path}});
    case Cause::FolderNotWritable:
      return fillMessage(MessageId::HistoryReasonFolderNotWritable, language, {{"folder", path}});
    case Cause::Other:
      break;
  }
  // Cause Other ends up here. It gives the system's text when the error carries an errno, and
  // otherwise the error's own detail.
  if (error.systemErrno() != 0) return systemErrorText(error.systemErrno(), language);
  return fillMessage(MessageId::ReasonSystemReports, language, {{"detail", error.what()}});
}

}  // namespace sk
