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
  titleMessage = MessageId::CaptionTrainingOptions;
  place(2400, 1800, 6840, 4080);
  borderStyle = BorderStyle::FixedSingle;
  minMaxButtons = false;
  backColor = kSetupWall;
  // A dialog of the Setup screen: it never drops behind it.
  owner = SetupScreen::kName;
  escapeCloses = true;
  // One option a row: its button, and under it a line that says what it does.
  struct Row {
    Button* button;
    Label* about;
    int top;
  };
  for (const Row& r : {Row{&keysButton, &keysAbout, 240}, Row{&hintsButton, &hintsAbout, 1020},
                       Row{&flashButton, &flashAbout, 1800}, Row{&adaptiveButton, &adaptiveAbout, 2580}}) {
    r.button->place(240, r.top, 2640, 375);
    showChosen(*r.button, false);
    r.about->place(240, r.top + 420, 6360, 255);
  }
  exposureCaption.place(3060, 1845, 1620, 285);
  exposureCaption.font.size = 9.75;
  exposureBox.place(4680, 1845, 720, 285);
  exposureBox.namedBy = &exposureCaption;
  closeButton.place(5265, 3420, 1335, 375);
  // Shown before the box listens: opening the window changes no option.
  exposureBox.setText(std::to_string(app_.options.exposureMs));
  keysButton.onClick = [this] { toggle(&TrainingOptions::answerKeys); };
  hintsButton.onClick = [this] { toggle(&TrainingOptions::keyHints); };
  flashButton.onClick = [this] { toggle(&TrainingOptions::flash); };
  adaptiveButton.onClick = [this] { toggle(&TrainingOptions::adaptive); };
  exposureBox.onChange = [this] { exposureTyped(); };
  closeButton.onClick = [this] { this->runtime().unload(*this); };
}

void TrainingOptionsWindow::onLoad() { showLooks(); }

void TrainingOptionsWindow::onActivate() {
  // Captions in the language of the interface, as it is now.
  const struct {
    std::string* caption;
    MessageId id;
  } captions[] = {
      {&keysButton.caption, MessageId::CaptionAnswerKeys},    {&keysAbout.caption, MessageId::AboutAnswerKeys},
      {&hintsButton.caption, MessageId::CaptionKeyHints},     {&hintsAbout.caption, MessageId::AboutKeyHints},
      {&flashButton.caption, MessageId::CaptionFlash},        {&flashAbout.caption, MessageId::AboutFlash},
      {&exposureCaption.caption, MessageId::CaptionExposure}, {&adaptiveButton.caption, MessageId::CaptionAdaptive},
      {&adaptiveAbout.caption, MessageId::AboutAdaptive},
  };
  for (const auto& c : captions) *c.caption = runtime().messageText(c.id);
  closeButton.caption = app_.ui(UiEntry::Close);
}

void TrainingOptionsWindow::toggle(bool TrainingOptions::*option) {
  bool& on = app_.options.*option;
  on = !on;
  showLooks();
}

void TrainingOptionsWindow::showLooks() {
  const TrainingOptions& o = app_.options;
  // What only matters with another option on is greyed while that one is off,
  // and then does not look chosen either: it does nothing.
  showChosen(keysButton, o.answerKeys);
  showChosen(hintsButton, o.keyHints && o.answerKeys);
  showChosen(flashButton, o.flash);
  showChosen(adaptiveButton, o.adaptive && o.flash);
  hintsButton.enabled = hintsAbout.enabled = o.answerKeys;
  exposureBox.enabled = exposureCaption.enabled = o.flash;
  adaptiveButton.enabled = adaptiveAbout.enabled = o.flash;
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
