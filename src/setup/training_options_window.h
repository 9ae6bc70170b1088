#pragma once
// The training options, opened from the Setup screen: answers from the
// keyboard with their key hints, the flash of the target with its exposure, the
// adaptive exposure and the mask after the flash. Every click and every typed value takes effect at once;
// the options reach options.ini when the program closes.
#include "core/app.h"
#include "runtime/form.h"

namespace sk {

class TrainingOptionsWindow : public Form {
 public:
  static constexpr const char* kName = "Trainopt";
  TrainingOptionsWindow(Runtime& runtime, App& app);

  Button keysButton{*this, "AnswerKeys"};
  Button hintsButton{*this, "KeyHints"};
  Button flashButton{*this, "Flash"};
  Label exposureCaption{*this, "ExposureCaption"};
  TextBox exposureBox{*this, "Exposure"};
  Button adaptiveButton{*this, "Adaptive"};
  Button maskButton{*this, "Mask"};

  void onLoad() override;
  void onActivate() override;

 private:
  void toggle(bool TrainingOptions::*option, Button& button);
  void exposureTyped();
  void showLooks();

  App& app_;
};

}  // namespace sk
