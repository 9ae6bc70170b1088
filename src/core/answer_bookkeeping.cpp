#include "core/answer_bookkeeping.h"

#include "runtime/classic.h"

namespace sk {

void AnswerTiming::addAnswerTime(double now) {
  if (TrialStart > 0) TotalTime = static_cast<int>(roundHalfEven(TotalTime + elapsedSeconds(TrialStart, now)));
}

std::string scoreCaption(const std::string& first, const std::string& second, double correct, double answers,
                         double totalTime) {
  return first + " = " + Format(correct / answers, "0.00%") + "\r\n" + second + " = " +
         Format(totalTime / answers, "0.000");
}

void recordRunInProgress(Runtime& runtime) {
  if (auto* exercise = dynamic_cast<RecordsRun*>(runtime.activeForm())) exercise->recordRun();
}

std::string emptyScoreCaption(const UiText& ui) {
  return ui(UiEntry::ScoreLine) + " = \r\n" + ui(UiEntry::TimeLine) + " = ";
}

}  // namespace sk
