#pragma once
// Recognition Span: a letter string stands on two buttons left and right of a
// central mark; the reader clicks the one of three answer buttons that carries
// the same string, and can widen the span between the two target buttons.
#include "core/exercise_form.h"

namespace sk {

class RecognitionSpan : public ExerciseForm {
 public:
  static constexpr const char* kName = "RSpan";
  RecognitionSpan(Runtime& runtime, App& app);

  Button Command4{*this, "Command4"};  // left target button of the lower pair
  Button Command3{*this, "Command3"};  // right target button of the lower pair
  Button Command7{*this, "Command7"};  // left button of the upper pair ("X 2")
  Button Command8{*this, "Command8"};  // right button of the upper pair ("X 2")
  Button Command2{*this, "Command2"};  // central fixation mark
  Button Command1{*this, "Command1"};  // answer slot 1
  Button Command5{*this, "Command5"};  // answer slot 2
  Button Command6{*this, "Command6"};  // answer slot 3
  Label Label1{*this, "Label1"};       // clock
  Label Label2{*this, "Label2"};       // two-line score display
  Timer Timer1{*this, "Timer1"};
  Label exposureLabel{*this, "ExposureLabel"};  // the flash's exposure, beside the score line

  void onLoad() override;
  void onDragDrop(Control& source, int x, int y) override;

  // Which answer button carries the target of the trial on screen: 1 = Command1,
  // 2 = Command5, 3 = Command6.
  int spanTargetSlot() const { return SpanTargetSlot; }

  // The lower pair stands mirror-symmetric about the fixation mark: the two
  // Left values always add up to this.
  static constexpr int kMirrorSum = 8500;

 private:
  friend void PrepareSpanTrial(App& app, RecognitionSpan& form, int slot);
  ScoreCell scoreCell() const override;
  AnswerCount answerCount() const override;
  void resetCounters() override;
  void layOut() override;
  void setFontSizes() override;
  void prepareFirstTrial() override;
  // The answer button of a slot: 1 Command1, 2 Command5, 3 Command6.
  Button& answerButton(int slot);
  void answer(int slot);
  void widenSpan();
  void drawTarget();
  void drawAnswers(int slot);
  void drawDecoy();
  void alternateRows();

  int SpanTargetSlot = 1;
  // Under "X 2": 1 puts the target on the upper pair at the next preparation.
  int SpanRowToggle = 1;
};

// The end test of a run (the form hides itself once SpanTrials > Repetitions),
// then a new target, the answer captions with the target at slot and the decoy.
// The exchange of the pairs under "X 2" follows in the caller.
void PrepareSpanTrial(App& app, RecognitionSpan& form, int slot);

}  // namespace sk
