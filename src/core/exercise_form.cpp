#include "core/exercise_form.h"

namespace sk {

ExerciseForm::ExerciseForm(Runtime& runtime, App& app, std::string name)
    : Form(runtime, std::move(name)), app_(app) {}

void ExerciseForm::useLabels(Label& clock, Timer& clockTimer, Label& score) {
  clock_ = &clock;
  score_ = &score;
  clockTimer.intervalMs = 1000;
  clockTimer.onTimer = [this] { showClock(); };
}

void ExerciseForm::onActivate() {
  resetCounters();
  const Settings& s = app_.settings;
  if (s.RecordScores == 1) hideLabels();
  applyBackground(app_, *this, exerciseBackgroundFile(s.Background));
  timing_.startRun(app_.history.beginRun());
  runtime().random().reseed(runtime().clock().secondsSinceMidnight());
  if (!readMaterial()) return;
  layOut();
  setFontSizes();
  prepareFirstTrial();
  score_->caption = emptyScoreCaption(app_.ui);
  afterFirstTrial();
}

void ExerciseForm::showClock() { clock_->caption = runtime().clock().timeOfDay(); }

void ExerciseForm::hideLabels() {
  clock_->visible = false;
  score_->visible = false;
}

}  // namespace sk
