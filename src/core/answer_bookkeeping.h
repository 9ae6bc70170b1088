#pragma once
// The answer bookkeeping every exercise shares: judging with two beeps, timing in
// whole seconds from one answer to the next, and the two-line score caption.
#include <string>

#include "core/app.h"
#include "runtime/controls.h"

namespace sk {

// Response time of a run. TrialStart is -5 after activation: no trial has been
// timed yet, so the first answer of a run adds no time.
struct AnswerTiming {
  static constexpr double kNotTimed = -5;
  double TrialStart = kNotTimed;
  int TotalTime = 0;  // whole seconds

  void startRun() {
    TrialStart = kNotTimed;
    TotalTime = 0;
  }
  // Adds the time since the trial was put up, the sum rounded half to even.
  void addAnswerTime(double now);
};

// Two beeps and one more correct answer when right; silence when wrong.
template <class Counter>
void judgeAnswer(Sound& sound, bool correct, Counter& correctCount) {
  if (!correct) return;
  sound.beep();
  sound.beep();
  correctCount = correctCount + 1;
}

// "<first> = 66.67%" CR LF "<second> = 0.667".
std::string scoreCaption(const std::string& first, const std::string& second, double correct, double answers,
                         double totalTime);
// The two captions with no values yet.
std::string emptyScoreCaption(const UiText& ui);

// One answer of a symbol or word exercise, in the order the exercises share:
// judge, count, add the time, rewrite the score label, start timing the next trial.
template <class Counter>
void countAnswer(App& app, AnswerTiming& timing, bool correct, Counter& correctCount, Counter& trials,
                 Label& scoreLabel) {
  judgeAnswer(app.rt.sound(), correct, correctCount);
  trials = trials + 1;
  timing.addAnswerTime(app.rt.clock().secondsSinceMidnight());
  scoreLabel.caption = scoreCaption(app.ui(UiEntry::ScoreLine), app.ui(UiEntry::TimeLine), correctCount, trials,
                                    timing.TotalTime);
  timing.TrialStart = app.rt.clock().secondsSinceMidnight();
}

// A window whose exercise run goes into the score table by the exercise's own
// rule (score recording on, at least one answer). Its Deactivate and Unload call
// recordRun(); so does the end of the program for the window in front.
class RecordsRun {
 public:
  virtual void recordRun() = 0;

 protected:
  ~RecordsRun() = default;
};

// Records the run of the window in front when it is an exercise window. The
// windows behind it recorded their runs when they lost the front, and the
// settings may have changed since (another reader, recording off), so they are
// not asked again.
void recordRunInProgress(Runtime& runtime);

}  // namespace sk
