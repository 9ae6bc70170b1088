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

void ExerciseForm::useFlash(FlashExercise exercise, std::vector<Control*> targets, Label& exposure) {
  flashExercise_ = exercise;
  flash.controls = std::move(targets);
  exposure_ = &exposure;
  exposure_->visible = false;
}

void ExerciseForm::onActivate() {
  applyAnswerKeys(app_.options, *this);
  if (flashExercise_) staircase_ = {app_.options.trialExposureMs(app_.settings.Reader, *flashExercise_), 0};
  resetCounters();
  const Settings& s = app_.settings;
  if (s.RecordScores == 1) hideLabels();
  applyBackground(app_, *this, exerciseBackgroundFile(s.Background));
  timing_.startRun(beginRun(app_, scoreCell()));
  runtime().random().reseed(runtime().clock().secondsSinceMidnight());
  if (!readMaterial()) return;
  layOut();
  setFontSizes();
  prepareFirstTrial();
  flashNextTrial();
  timing_.trialOnScreen(runtime().clock().monotonicSeconds());
  score_->caption = emptyScoreCaption(app_.ui);
  afterFirstTrial();
}

void ExerciseForm::recordRun() { recordRunResult(app_, timing_.outcome(answerCount()), scoreCell()); }

void ExerciseForm::adaptExposure(bool correct) {
  TrainingOptions& o = app_.options;
  if (!flashExercise_ || !o.flash || !o.adaptive) return;
  staircase_ = stepStaircase(staircase_, correct);
  o.adaptiveExposure(app_.settings.Reader, *flashExercise_) = staircase_.exposureMs;
}

void ExerciseForm::flashNextTrial() {
  if (!flashExercise_) return;
  flash.exposureMs = app_.options.trialExposureMs(app_.settings.Reader, *flashExercise_);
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
