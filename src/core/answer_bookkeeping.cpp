#include "core/answer_bookkeeping.h"

#include "runtime/classic.h"

namespace sk {

void AnswerTiming::addAnswerTime(double now) {
  if (!(TrialStart > 0)) return;
  const double sum = TotalTime + (now - TrialStart);
  TotalTime = sum_ == Sum::WholeSeconds ? roundHalfEven(sum) : sum;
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
  app.history.record(run.start, run.result);
}

void recordRunInProgress(Runtime& runtime) {
  if (auto* exercise = dynamic_cast<RecordsRun*>(runtime.activeForm())) exercise->recordRun();
}

}  // namespace sk
