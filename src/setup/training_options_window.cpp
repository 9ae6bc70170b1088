#include "setup/training_options_window.h"

#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "runtime/classic.h"
#include "runtime/runtime.h"
#include "setup/setup_screen.h"

namespace sk {

TrainingOptionsWindow::TrainingOptionsWindow(Runtime& runtime, App& app) : Form(runtime, kName), app_(app) {
  caption = "Training options";
  place(2400, 1800, 5760, 2880);
  borderStyle = BorderStyle::FixedSingle;
  minMaxButtons = false;
  backColor = kSetupWall;
  struct Row {
    Button* button;
    int top;
  };
  for (const Row& r : {Row{&keysButton, 240}, Row{&hintsButton, 720}, Row{&flashButton, 1200},
                       Row{&adaptiveButton, 1680}, Row{&maskButton, 2160}}) {
    r.button->place(240, r.top, 2640, 375);
    showChosen(*r.button, false);
  }
  exposureCaption.place(3060, 1245, 1620, 285);
  exposureCaption.font.size = 9.75;
  exposureBox.place(4680, 1245, 720, 285);
  // Shown before the box listens: opening the window changes no option.
  exposureBox.setText(std::to_string(app_.options.exposureMs));
  keysButton.onClick = [this] { toggle(&TrainingOptions::answerKeys, keysButton); };
  hintsButton.onClick = [this] { toggle(&TrainingOptions::keyHints, hintsButton); };
  flashButton.onClick = [this] { toggle(&TrainingOptions::flash, flashButton); };
  adaptiveButton.onClick = [this] { toggle(&TrainingOptions::adaptive, adaptiveButton); };
  maskButton.onClick = [this] { toggle(&TrainingOptions::mask, maskButton); };
  exposureBox.onChange = [this] { exposureTyped(); };
}

void TrainingOptionsWindow::onLoad() { showLooks(); }

void TrainingOptionsWindow::onActivate() {
  // Captions in the language of the interface, as it is now.
  const struct {
    std::string* caption;
    MessageId id;
  } captions[] = {
      {&caption, MessageId::CaptionTrainingOptions},          {&keysButton.caption, MessageId::CaptionAnswerKeys},
      {&hintsButton.caption, MessageId::CaptionKeyHints},     {&flashButton.caption, MessageId::CaptionFlash},
      {&exposureCaption.caption, MessageId::CaptionExposure}, {&adaptiveButton.caption, MessageId::CaptionAdaptive},
      {&maskButton.caption, MessageId::CaptionMask},
  };
  for (const auto& c : captions) *c.caption = runtime().messageText(c.id);
}

void TrainingOptionsWindow::toggle(bool TrainingOptions::*option, Button& button) {
  bool& on = app_.options.*option;
  on = !on;
  showChosen(button, on);
  showLooks();
}

void TrainingOptionsWindow::showLooks() {
  const TrainingOptions& o = app_.options;
  showChosen(keysButton, o.answerKeys);
  showChosen(hintsButton, o.keyHints);
  showChosen(flashButton, o.flash);
  showChosen(adaptiveButton, o.adaptive);
  showChosen(maskButton, o.mask);
  // What only matters with another option on is greyed while that one is off.
  hintsButton.enabled = o.answerKeys;
  exposureBox.enabled = o.flash;
  adaptiveButton.enabled = o.flash;
  maskButton.enabled = o.flash;
}

void TrainingOptionsWindow::exposureTyped() {
  // The box shows what is typed; the option keeps the value within 30..2000 ms.
  const int ms = clampExposure(std::llround(std::clamp(Val(exposureBox.text()), 0.0, 1e6)));
  TrainingOptions& o = app_.options;
  o.exposureMs = ms;
  // A typed exposure is also where the reader's adaptive staircase starts again.
  for (FlashExercise exercise : {FlashExercise::RecognitionSpan, FlashExercise::CharacterRecognition})
    o.adaptiveExposure(app_.settings.Reader, exercise) = ms;
}

}  // namespace sk
