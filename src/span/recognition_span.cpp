#include "span/recognition_span.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/colors.h"
#include "core/score_rows.h"
#include "runtime/classic.h"
#include "runtime/runtime.h"
#include "span/random_symbols.h"
#include "span/symbol_look.h"

namespace sk {
namespace {

constexpr int kClockLabelWidth = 1800;
constexpr int kScoreLabelWidth = 5400;

int drawSlot(RandomSource& random) { return static_cast<int>(Int(3 * random.next())) + 1; }

}  // namespace

RecognitionSpan::RecognitionSpan(Runtime& runtime, App& app) : ExerciseForm(runtime, app, kName) {
  caption = "Recognition Span";
  titleMessage = MessageId::TitleRecognitionSpan;
  place(-120, 615, 9585, 6360);
  maximized = true;
  backColor = kRecognitionSpanBack;

  struct Design {
    Button* button;
    const char* caption;
    int left, top, width;
    double fontSize;
  };
  const Design design[] = {
      {&Command4, "A", 240, 1560, 1095, 13.5}, {&Command3, "A", 8280, 1560, 1095, 13.5},
      {&Command7, "C", 240, 840, 1095, 13.5},  {&Command8, "C", 8280, 840, 1095, 13.5},
      {&Command2, "X", 4440, 1320, 735, 13.5}, {&Command1, "A", 2760, 2640, 975, 9.75},
      {&Command5, "B", 4320, 2640, 975, 9.75}, {&Command6, "C", 5880, 2640, 975, 9.75},
  };
  for (const Design& d : design) {
    d.button->caption = d.caption;
    d.button->place(d.left, d.top, d.width, 495);
    d.button->font.size = d.fontSize;
  }
  Command4.dragAutomatic = true;
  Command3.dragAutomatic = true;
  // The targets widen the span under the mouse; the keyboard has no use for them.
  for (Button* target : {&Command3, &Command4, &Command7, &Command8}) target->tabStop = false;
  Command3.backColor = kTargetRed;
  Command7.visible = false;
  Command8.visible = false;
  showAsMark(Command2);
  Command1.backColor = kFirstAnswerOrange;

  // The labels are wider than first drawn so that the time of day and the
  // longer score captions (French too) stay on their lines in today's fonts.
  Label1.caption = "Label1";
  Label1.place(4320, 4920, kClockLabelWidth, 375);
  Label1.font.size = 13.5;
  Label2.caption = "Label2";
  Label2.place(3240, 5520, kScoreLabelWidth, 735);
  Label2.font.size = 12;
  useLabels(Label1, Timer1, Label2);
  exposureLabel.place(240, 5520, 2880, 375);
  exposureLabel.font.size = 12;
  // Both pairs go blank together, so the blank does not tell where the target stood.
  // The central X is the fixation mark: the target buttons stay blank before the first target.
  useFlash(FlashExercise::RecognitionSpan, {&Command3, &Command4, &Command7, &Command8}, exposureLabel, "");
  // The answers in screen order: 1 2 3, or the arrows left, down, right.
  keyMap = {{Key::Digit1, &Command1}, {Key::Digit2, &Command5}, {Key::Digit3, &Command6},
            {Key::Left, &Command1},   {Key::Down, &Command5},   {Key::Right, &Command6}};

  Command1.onClick = [this] { answer(1); };
  Command5.onClick = [this] { answer(2); };
  Command6.onClick = [this] { answer(3); };
  Command3.onClick = [this] { widenSpan(); };
  Command4.onClick = [this] { widenSpan(); };
  Label1.onClick = [this] { hideLabels(); };
  Label2.onClick = [this] { hideLabels(); };
}

void RecognitionSpan::onLoad() {
  SpanRowToggle = 1;
  ExerciseForm::onLoad();
}

void RecognitionSpan::resetCounters() {
  app_.settings.SpanCorrect = 0;
  app_.settings.SpanTrials = 0;
}

void RecognitionSpan::layOut() {
  const Settings& s = app_.settings;
  const bool x2 = s.SpanX2 == 2;
  Command2.top = x2 ? 1120 : 1520;
  Command7.visible = x2;
  Command8.visible = x2;
  // Each unit of the initial span moves each target button 50 twips outwards.
  Command4.left = 3000 - 50 * s.InitialSpan;
  Command3.left = kMirrorSum - 3000 + 50 * s.InitialSpan;
  Command8.left = Command3.left;
  Command7.left = Command4.left;
}

void RecognitionSpan::prepareFirstTrial() {
  // The target is drawn before its slot here; an answer draws the slot first.
  drawTarget();
  SpanTargetSlot = drawSlot(runtime().random());
  drawAnswers(SpanTargetSlot);
  drawDecoy();
  alternateRows();
}

void RecognitionSpan::setFontSizes() {
  const double choice = app_.settings.FontChoice;
  if (const auto size = fontSizeForChoice(choice, 14))
    for (Button* b : {&Command3, &Command4, &Command7, &Command8}) b->font.size = *size;
  if (const auto size = fontSizeForChoice(choice, 10))
    for (Button* b : {&Command1, &Command5, &Command6}) b->font.size = *size;
}

Button& RecognitionSpan::answerButton(int slot) {
  const std::array<Button*, 3> buttons = {&Command1, &Command5, &Command6};
  return *buttons[static_cast<std::size_t>(std::clamp(slot, 1, 3) - 1)];
}

void RecognitionSpan::answer(int slot) {
  Settings& s = app_.settings;
  countAnswer({SpanTargetSlot == slot, answerButton(SpanTargetSlot).caption, answerButton(slot).caption}, s.SpanCorrect,
              s.SpanTrials);
  SpanTargetSlot = drawSlot(runtime().random());
  PrepareSpanTrial(app_, *this, SpanTargetSlot);
  alternateRows();
}

void PrepareSpanTrial(App& app, RecognitionSpan& form, int slot) {
  // The run is over after Repetitions + 1 answers; the trial below is still put
  // up on the hidden form and never answered.
  if (app.settings.SpanTrials > app.settings.Repetitions) form.runtime().hide(form);
  form.drawTarget();
  form.drawAnswers(slot);
  form.drawDecoy();
}

void RecognitionSpan::drawTarget() {
  Command3.caption = RandomSymbols(app_.settings.SpanLength, runtime().random());
  Command4.caption = Command3.caption;
}

void RecognitionSpan::drawAnswers(int slot) {
  struct Roles {
    Button* target;
    Button* firstDistractor;
    Button* secondDistractor;
  };
  const Roles roles[] = {
      {&Command1, &Command5, &Command6},
      {&Command5, &Command1, &Command6},
      {&Command6, &Command5, &Command1},
  };
  const Roles& r = roles[std::clamp(slot, 1, 3) - 1];
  r.target->caption = Command3.caption;
  // The distractors differ from the target; they may equal each other.
  const int kind = app_.settings.SpanLength;
  r.firstDistractor->caption = drawSymbolsDifferentFrom(kind, runtime().random(), {r.target->caption});
  r.secondDistractor->caption = drawSymbolsDifferentFrom(kind, runtime().random(), {r.target->caption});
}

void RecognitionSpan::drawDecoy() {
  // The decoy is none of the answers, so exactly one answer is on screen.
  Command7.caption = drawSymbolsDifferentFrom(app_.settings.SpanLength, runtime().random(),
                                              {Command6.caption, Command1.caption, Command5.caption});
  Command8.caption = Command7.caption;
}

void RecognitionSpan::alternateRows() {
  // Under "X 2" the target moves between the two pairs from one trial to the next.
  if (app_.settings.SpanX2 == 2 && SpanRowToggle == 1) {
    Command8.caption = Command3.caption;
    Command3.caption = Command7.caption;
    Command4.caption = Command3.caption;
    Command7.caption = Command8.caption;
    SpanRowToggle = 2;
  } else {
    SpanRowToggle = 1;
  }
}

void RecognitionSpan::widenSpan() {
  // Only the lower pair moves; the next drop realigns the upper pair.
  Command4.left -= 50;
  Command3.left += 50;
}

void RecognitionSpan::onDragDrop(Control& source, int x, int /*y*/) {
  if (&source != &Command3 && &source != &Command4) return;
  // Only where Command4 stands counts: Command3 goes back to its mirror place.
  source.left = x;
  Command3.left = kMirrorSum - Command4.left;
  Command8.left = kMirrorSum - Command4.left;
  Command7.left = Command4.left;
}

ScoreCell RecognitionSpan::scoreCell() const {
  const Settings& s = app_.settings;
  // An "X 2" value other than 1 or 2 would name another reader's column: such a
  // run is not recorded.
  if (s.SpanX2 != 1 && s.SpanX2 != 2) return {};
  return {spanScoreRow(s.SpanLength), scoreColumn(s.Reader, s.SpanX2)};
}

AnswerCount RecognitionSpan::answerCount() const {
  return {double(app_.settings.SpanTrials), double(app_.settings.SpanCorrect)};
}

}  // namespace sk
