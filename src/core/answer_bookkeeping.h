#pragma once
// The answer bookkeeping every exercise shares: judging with two beeps, timing
// from one answer to the next, the two-line score caption, and each answer kept
// for the history, timed to the millisecond.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "runtime/controls.h"

namespace sk {

// How many answers a run has had, and how many of them were right.
struct AnswerCount {
  double answers = 0;
  double correct = 0;
};

// A run's counters and the activation that began it, with its answers so far.
struct RunOutcome {
  RunStart start;
  RunResult result;
  std::span<const history::AnswerRecord> answers;
};

// What one answer was about, for the history: right or wrong, what the trial
// asked for (the target, the word, the picture) and what the reader chose.
struct GivenAnswer {
  GivenAnswer() = default;
  // An answer judged right or wrong, its items not named.
  GivenAnswer(bool right) : correct(right) {}  // NOLINT(google-explicit-constructor)
  GivenAnswer(bool right, std::string shownItem, std::string chosenItem)
      : correct(right), shown(std::move(shownItem)), chosen(std::move(chosenItem)) {}
  bool correct = false;
  std::string shown;
  std::string chosen;
};

// Response time of a run, measured on the monotonic clock so that a step of the
// wall clock (summer time, NTP) never changes it. TrialStart is -5 after the
// start of a run: no trial has been timed yet, so the first answer of a run adds
// no time. The symbol and word exercises keep whole seconds (the sum rounded
// half to even at every answer); Mind Imaging keeps the fractions.
// Beside that sum, each answer is kept with its own time in milliseconds: from
// the moment its trial was on screen, or from the previous answer when that came
// later. So the first answer of a run is timed too, and an answer after a pause
// (Mind Imaging's reading time) is timed from the board that followed it.
class AnswerTiming {
 public:
  enum class Sum { WholeSeconds, Fractions };
  static constexpr double kNotTimed = -5;

  explicit AnswerTiming(Sum sum = Sum::WholeSeconds) : sum_(sum) {}

  double TrialStart = kNotTimed;  // monotonic clock reading when the trial on screen was put up
  double TotalTime = 0;           // seconds
  RunStart run;                   // the run as the history keeps it

  void startRun(RunStart start = {}) {
    TrialStart = kNotTimed;
    TotalTime = 0;
    run = start;
    answers_.clear();
    trialOnScreen_ = kNotTimed;
    lastAnswer_ = kNotTimed;
  }
  // The run as the recording rule takes it, with these counters.
  RunOutcome outcome(AnswerCount count) const { return {run, {count.answers, count.correct, TotalTime}, answers_}; }
  // Adds the time since the trial was put up; now is a monotonic clock reading.
  void addAnswerTime(double now);
  // The next answer is timed from now, a monotonic clock reading.
  void startTrial(double now) { TrialStart = now; }

  // The trial that the next answer answers is on screen from now (a monotonic
  // clock reading): the first trial of a run, a board after its reading pause.
  void trialOnScreen(double now) { trialOnScreen_ = now; }
  // Keeps an answer given now, timed to the millisecond.
  void logAnswer(double now, const GivenAnswer& answer);
  // The run's answers so far, in order.
  const std::vector<history::AnswerRecord>& answers() const { return answers_; }

 private:
  Sum sum_;
  std::vector<history::AnswerRecord> answers_;
  double trialOnScreen_ = kNotTimed;
  double lastAnswer_ = kNotTimed;
};

// Two beeps and one more correct answer when right; silence when wrong.
template <class Counter>
void judgeAnswer(Sound& sound, bool correct, Counter& correctCount) {
  if (!correct) return;
  sound.beep();
  sound.beep();
  correctCount = correctCount + 1;
}

// What the two lines of a score label are called.
struct ScoreCaptions {
  std::string score;
  std::string time;
};
// The interface texts of the score line and the time line.
ScoreCaptions scoreCaptions(const UiText& ui);

// "<score> = 66.67%" CR LF "<time> = 0.667".
std::string scoreCaption(const ScoreCaptions& captions, double correct, double answers, double totalTime);
// The two captions of the interface texts with no values yet.
std::string emptyScoreCaption(const UiText& ui);

// One answer tallied, after it was judged: one answer more, its time added and
// the answer kept for the history, the score label rewritten (correct is the
// run's count of right answers), and the next answer timed from now.
template <class Counter>
void tallyAnswer(Clock& clock, AnswerTiming& timing, Counter& answers, double correct, Label& scoreLabel,
                 const ScoreCaptions& captions, const GivenAnswer& answer = {}) {
  const double now = clock.monotonicSeconds();
  answers = answers + 1;
  timing.addAnswerTime(now);
  timing.logAnswer(now, answer);
  scoreLabel.caption = scoreCaption(captions, correct, answers, timing.TotalTime);
  timing.startTrial(clock.monotonicSeconds());
}

// One answer of a symbol or word exercise: judged, then tallied under the
// interface texts' captions.
template <class Counter>
void countAnswer(App& app, AnswerTiming& timing, const GivenAnswer& answer, Counter& correctCount, Counter& trials,
                 Label& scoreLabel) {
  judgeAnswer(app.rt.sound(), answer.correct, correctCount);
  tallyAnswer(app.rt.clock(), timing, trials, correctCount, scoreLabel, scoreCaptions(app.ui), answer);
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

// A run begins: the history will keep it under the reader, variant and "X 2"
// of the cell that the current settings give, with the training options it is
// played with. A run whose settings name no cell is not kept.
RunStart beginRun(App& app, const ScoreCell& cell);

// The recording rule of every exercise (score recording on, at least one
// answer), with the cell that the current settings give: the run goes into the
// score table, replacing that cell's last result, and into the history, where
// it keeps the place it began with and a run recorded again updates its own row.
void recordRunResult(App& app, const RunOutcome& run, const ScoreCell& cell);

// Records the run of the window in front when it is an exercise window. The
// windows behind it recorded their runs when they lost the front, and the
// settings may have changed since (another reader, recording off), so they are
// not asked again.
void recordRunInProgress(Runtime& runtime);

}  // namespace sk
