#pragma once
// What the three symbol and word exercises share around their trials: the clock
// label, the score label (hidden for good when scores are not recorded), the
// background picture, the timing of the answers and the recording of the run
// whenever the window loses the front or closes.
#include <optional>
#include <string>
#include <vector>

#include "core/answer_bookkeeping.h"
#include "core/app.h"
#include "core/training_options.h"
#include "runtime/form.h"

namespace sk {

class ExerciseForm : public Form, public RecordsRun {
 public:
  const AnswerTiming& timing() const { return timing_; }

  // The clock shows the time from the load on, not its design caption until the first tick.
  void onLoad() override { showClock(); }
  // Every activation starts a new run: counters at zero, both labels hidden for
  // good when scores are not recorded, the background picture of the setting,
  // no time yet, the random source reseeded from the clock, the layout and text
  // size of the settings, the first trial and the score label without values.
  void onActivate() override;
  // The run so far goes into the score table by the exercise's own rule.
  void onDeactivate() override { recordRun(); }
  void onUnload() override { recordRun(); }
  // The score table takes the run in the cell of the current settings; the
  // history keeps it where it began.
  void recordRun() final;

 protected:
  ExerciseForm(Runtime& runtime, App& app, std::string name);
  // Names the clock label, the timer that refreshes it every second and the
  // score label; the constructor calls it once its controls exist.
  void useLabels(Label& clock, Timer& clockTimer, Label& score);

  // The exercise's cell of the score table under the current settings (its row,
  // the reader and its "X 2"); an empty cell when the settings name none, and
  // the run is not recorded.
  virtual ScoreCell scoreCell() const = 0;
  // The answers of the run so far, and the correct ones.
  virtual AnswerCount answerCount() const = 0;

  // The exercise's own steps of an activation, in the order onActivate takes them.
  virtual void resetCounters() = 0;
  // The material of the run; false when there is none and the run cannot start.
  virtual bool readMaterial() { return true; }
  virtual void layOut() = 0;
  virtual void setFontSizes() = 0;
  virtual void prepareFirstTrial() = 0;
  // What the run has to tell once its first trial and score label are on screen.
  virtual void afterFirstTrial() {}

  // The exercise's target can flash: these controls carry it, and the label
  // beside the score line shows the exposure while the flash is on. Before a
  // run's first target they show the fixation mark (empty where the form has a
  // mark of its own beside them).
  void useFlash(FlashExercise exercise, std::vector<Control*> targets, Label& exposure, std::string fixationMark);

  // One answer: judged, counted, timed, kept for the history and shown on the
  // score label. With the flash on, the adaptive exposure follows the answer and
  // the next trial, which the caller puts up in the same handler, flashes; that
  // trial is on screen from the moment of the answer.
  template <class Counter>
  void countAnswer(const GivenAnswer& answer, Counter& correctCount, Counter& trials) {
    sk::countAnswer(app_, timing_, answer, correctCount, trials, *score_);
    adaptExposure(answer.correct);
    flashNextTrial(false);
  }
  void showClock();
  void hideLabels();

  App& app_;
  AnswerTiming timing_;

 private:
  void adaptExposure(bool correct);
  // The next trial's flash; a run's first trial begins with the ready moment.
  void flashNextTrial(bool firstOfRun);
  void showExposure();

  Label* clock_ = nullptr;
  Label* score_ = nullptr;
  std::optional<FlashExercise> flashExercise_;
  Label* exposure_ = nullptr;
  Staircase staircase_;
};

}  // namespace sk
