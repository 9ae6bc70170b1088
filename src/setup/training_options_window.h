#pragma once
// The training options, a dialog of the Setup screen: answers from the keyboard
// with their key hints, the flash of the target with its exposure, and the
// adaptive exposure, each with a line that says what it does. Every click and
// every typed value takes effect at once; the options reach options.ini when the
// program closes.
#include "core/app.h"
#include "runtime/form.h"

namespace sk {

class TrainingOptionsWindow : public Form {
 public:
  static constexpr const char* kName = "Trainopt";
  TrainingOptionsWindow(Runtime& runtime, App& app);

  Button keysButton{*this, "AnswerKeys"};
  Label keysAbout{*this, "AnswerKeysAbout"};
  Button hintsButton{*this, "KeyHints"};
  Label hintsAbout{*this, "KeyHintsAbout"};
  Button flashButton{*this, "Flash"};
  Label exposureCaption{*this, "ExposureCaption"};
  TextBox exposureBox{*this, "Exposure"};
  Label flashAbout{*this, "FlashAbout"};
  Button adaptiveButton{*this, "Adaptive"};
  Label adaptiveAbout{*this, "AdaptiveAbout"};
  Button closeButton{*this, "Close"};

  void onLoad() override;
  void onActivate() override;

 private:
  void toggle(bool TrainingOptions::*option);
  void exposureTyped();
  void showLooks();

  App& app_;
};

}  // namespace sk
