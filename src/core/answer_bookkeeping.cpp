#include "core/answer_bookkeeping.h"

#include <algorithm>
#include <cmath>

#include "runtime/classic.h"

namespace sk {

void AnswerTiming::addAnswerTime(double now) {
  if (!(TrialStart > 0)) return;
  const double sum = TotalTime + (now - TrialStart);
  TotalTime = sum_ == Sum::WholeSeconds ? roundHalfEven(sum) : sum;
}

void AnswerTiming::logAnswer(double now, const GivenAnswer& answer) {
  const double from = std::max(trialOnScreen_, lastAnswer_);
  history::AnswerRecord record;
  record.seq = static_cast<int>(answers_.size()) + 1;
  // A trial never marked on screen has no time to measure from.
  record.responseMs = from > 0 ? std::llround((now - from) * 1000) : 0;
  record.correct = answer.correct;
  record.shown = answer.shown;
  record.chosen = answer.chosen;
  answers_.push_back(std::move(record));
  lastAnswer_ = now;
}

ScoreCaptions scoreCaptions(const UiText& ui) { return {ui(UiEntry::ScoreLine), ui(UiEntry::TimeLine)}; }

std::string scoreCaption(const ScoreCaptions& captions, double correct, double answers, double totalTime) {
  return captions.score + " = " + Format(correct / answers, "0.00%") + "\r\n" + captions.time + " = " +
         Format(totalTime / answers, "0.000");
}

std::string emptyScoreCaption(const UiText& ui) {
  return ui(UiEntry::ScoreLine) + " = \r\n" + ui(UiEntry::TimeLine) + " = ";
}

RunStart beginRun(App& app, const ScoreCell& cell) {
  if (!cell.exists()) return {};
  return app.history.beginRun(cell.reader(), {cell.row, cell.x2()}, runExtras(app.options, cell.row, cell.reader()));
}

void recordRunResult(App& app, const RunOutcome& run, const ScoreCell& cell) {
  if (!recordRunResult(app.settings, app.scores, run.result, cell.row, cell.column)) return;
  app.history.record(run.start, run.result, run.answers);
  // Saved as it goes, so a crash or a kill loses at most the run in progress. A
  // failure here is told by the save at the end, which tries again.
  if (app.saveAsYouGo) app.writeSettingsFile();
}

void recordRunInProgress(Runtime& runtime) {
  if (auto* exercise = dynamic_cast<RecordsRun*>(runtime.activeForm())) exercise->recordRun();
}

}  // namespace sk
