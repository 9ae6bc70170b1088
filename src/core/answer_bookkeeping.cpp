#include "core/answer_bookkeeping.h"

#include "runtime/classic.h"

namespace sk {

void AnswerTiming::addAnswerTime(double now) {
  if (!(TrialStart > 0)) return;
  const double sum = TotalTime + elapsedSeconds(TrialStart, now);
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

void recordRunResult(App& app, const RunOutcome& run, int row, int column) {
  if (!recordRunResult(app.settings, app.scores, run.result, row, column)) return;
  const int reader = (column - 1) / 2 + 1;
  const int x2 = (column - 1) % 2 + 1;
  app.history.record(run.start, reader, row, x2, run.result.answers, run.result.correct, run.result.totalTime,
                     runExtras(app.options, row, reader));
}

void recordRunInProgress(Runtime& runtime) {
  if (auto* exercise = dynamic_cast<RecordsRun*>(runtime.activeForm())) exercise->recordRun();
}

}  // namespace sk
