/*
 * Carries the steps every exercise run shares. onActivate calls the subclass hooks in a fixed
 * order; countAnswer passes each judged answer to the adaptive staircase and then to the next
 * trial's flash; recordRun hands the timing and answer counts to the score table. The flash
 * settings live in the public flash member and in staircase_, which each activation seeds from the
 * stored exposure and which each answer steps when the flash and adaptive options are both on.
 */
#include "core/exercise_form.h"

#include "core/answer_keys.h"

namespace sk {

ExerciseForm::ExerciseForm(Runtime& runtime, App& app, std::string name) : Form(runtime, std::move(name)), app_(app) {}

void ExerciseForm::useLabels(Label& clock, Timer& clockTimer, Label& score) {
  clock_ = &clock;
  score_ = &score;
  clockTimer.intervalMs = 1000;
  clockTimer.onTimer = [this] { showClock(); };
}

void ExerciseForm::useFlash(FlashExercise exercise, std::vector<Control*> targets, Label& exposure,
                            std::string fixationMark) {
  flashExercise_ = exercise;
  flash.controls = std::move(targets);
  flash.readyCaption = std::move(fixationMark);
  exposure_ = &exposure;
  exposure_->visible = false;
}

void ExerciseForm::onActivate() {
  applyAnswerKeys(app_.options, *this);
  // Each activation restarts the staircase from the exposure stored for this reader and exercise,
  // with its other member at zero, so one run's adaptation reaches the next only through that
  // stored value.
  if (flashExercise_) staircase_ = {app_.options.trialExposureMs(app_.settings.Reader, *flashExercise_), 0};
  resetCounters();
  const Settings& s = app_.settings;
  if (s.RecordScores == 1) hideLabels();
  applyBackground(app_, *this, exerciseBackgroundFile(s.Background));
  timing_.startRun(beginRun(app_, scoreCell()));
  runtime().random().reseed(runtime().clock().secondsSinceMidnight());
  // Without material the activation stops here: no layout, no first trial, and the score label
  // keeps the caption it had.
  if (!readMaterial()) return;
  layOut();
  setFontSizes();
  prepareFirstTrial();
  flashNextTrial(true);
  // The first target is on screen once the ready moment of a flashed run is over.
  timing_.trialOnScreen(runtime().clock().monotonicSeconds() + flash.readyMs / 1000.0);
  score_->caption = emptyScoreCaption(app_.ui);
  afterFirstTrial();
}

void ExerciseForm::recordRun() { recordRunResult(app_, timing_.outcome(answerCount()), scoreCell()); }

void ExerciseForm::adaptExposure(bool correct) {
  TrainingOptions& o = app_.options;
  if (!flashExercise_ || !o.flash || !o.adaptive) return;
  staircase_ = stepStaircase(staircase_, correct);
  // The stepped exposure is kept in the options under this reader and exercise.
  o.adaptiveExposure(app_.settings.Reader, *flashExercise_) = staircase_.exposureMs;
}

void ExerciseForm::flashNextTrial(bool firstOfRun) {
  if (!flashExercise_) return;
  flash.exposureMs = app_.options.trialExposureMs(app_.settings.Reader, *flashExercise_);
  // An exposure of zero means no flash: no ready pause, no mask, and showExposure hides the label.
  const bool flashing = flash.exposureMs > 0;
  // The reader's eyes find the fixation mark before the first target comes;
  // later trials follow the answers at once.
  flash.readyMs = flashing && firstOfRun ? kReadyMs : 0;
  flash.maskMs = flashing ? app_.options.trialMaskMs() : 0;
  // Counts every trial put up, the first of the run included.
  ++flash.trial;
  showExposure();
}

void ExerciseForm::showExposure() {
  exposure_->visible = flash.exposureMs > 0;
  exposure_->caption = runtime().messageText(MessageId::ExposureLine, {{"ms", std::to_string(flash.exposureMs)}});
}

void ExerciseForm::showClock() { clock_->caption = runtime().clock().timeOfDay(); }

void ExerciseForm::hideLabels() {
  clock_->visible = false;
  score_->visible = false;
}

}  // namespace sk
