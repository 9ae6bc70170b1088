#pragma once
// Character Recognition: a string of letters or digits stands on the target
// button; the reader finds it among five (or, with "X 2", ten) answer buttons
// laid out to its right, to its left or in columns.
#include <array>
#include <string>

#include "core/exercise_form.h"

namespace sk {

class CharacterRecognition : public ExerciseForm {
 public:
  static constexpr const char* kName = "ChaRec";
  static constexpr int kSlots = 10;

  CharacterRecognition(Runtime& runtime, App& app);

  Button Command2{*this, "Command2"};  // the target
  Button Command1{*this, "Command1"};
  Button Command3{*this, "Command3"};
  Button Command4{*this, "Command4"};
  Button Command5{*this, "Command5"};
  Button Command6{*this, "Command6"};
  Button Command7{*this, "Command7"};
  Button Command8{*this, "Command8"};
  Button Command9{*this, "Command9"};
  Button Command10{*this, "Command10"};
  Button Command11{*this, "Command11"};
  Label Label1{*this, "Label1"};  // clock
  Label Label2{*this, "Label2"};  // two-line score display
  Timer Timer1{*this, "Timer1"};
  Label exposureLabel{*this, "ExposureLabel"};  // the flash's exposure, beside the score line

  // Answer buttons by slot: slots 1..5 are the first set, 6..10 the second.
  Button& slotButton(int slot) { return *slots_[static_cast<std::size_t>(slot - 1)]; }
  int targetSlot() const { return CharTargetSlot; }

 private:
  ScoreCell scoreCell() const override;
  AnswerCount answerCount() const override;
  void resetCounters() override;
  void layOut() override;
  void setFontSizes() override;
  void prepareFirstTrial() override { prepareTrial(); }
  void prepareTrial();
  void answer(int slot);
  int symbolKind() const;

  std::array<Button*, kSlots> slots_;
  int CharTargetSlot = 1;
};

}  // namespace sk
