#pragma once
// The Setup screen: every exercise option, the text size, the background, the
// reader, score recording, both languages and the reset of the reader's scores.
// Every click and every typed value changes the settings at once.
#include <vector>

#include "core/app.h"
#include "runtime/form.h"

namespace sk {

class SetupScreen : public Form {
 public:
  static constexpr const char* kName = "Setupf";
  SetupScreen(Runtime& runtime, App& app);

  // Recognition Span
  Label Label1{*this, "Label1"};
  Button Command1{*this, "Command1"};
  Button Command2{*this, "Command2"};
  Button Command3{*this, "Command3"};
  Button Command26{*this, "Command26"};
  Label Label5{*this, "Label5"};
  TextBox Text1{*this, "Text1"};
  // Character Recognition
  Label Label2{*this, "Label2"};
  Button Command4{*this, "Command4"};
  Button Command5{*this, "Command5"};
  Button Command6{*this, "Command6"};
  Button Command7{*this, "Command7"};
  Button Command8{*this, "Command8"};
  Button Command22{*this, "Command22"};
  Button Command23{*this, "Command23"};
  Button Command24{*this, "Command24"};
  Button Command29{*this, "Command29"};
  Label Label13{*this, "Label13"};  // caption of the length buttons Command22 to Command24
  // Word Recognition
  Label Label3{*this, "Label3"};
  Button Command9{*this, "Command9"};
  Button Command10{*this, "Command10"};
  Button Command28{*this, "Command28"};
  Button Command27{*this, "Command27"};
  // Mind Imaging and the length of a run
  Label Label4{*this, "Label4"};
  Button Command11{*this, "Command11"};
  Button Command12{*this, "Command12"};
  Label Label8{*this, "Label8"};
  TextBox Text3{*this, "Text3"};
  Label Label7{*this, "Label7"};
  TextBox Text2{*this, "Text2"};
  // Background, languages, text size, reader and scores
  Label Label9{*this, "Label9"};
  Button Command19{*this, "Command19"};
  Button Command21{*this, "Command21"};
  Label Label11{*this, "Label11"};
  Button Command33{*this, "Command33"};
  Label Label12{*this, "Label12"};
  Button Command34{*this, "Command34"};
  Label Label6{*this, "Label6"};
  Button Command13{*this, "Command13"};
  Button Command14{*this, "Command14"};
  Button Command15{*this, "Command15"};
  Label Label10{*this, "Label10"};
  Button Command16{*this, "Command16"};
  Button Command17{*this, "Command17"};
  Button Command18{*this, "Command18"};
  Button Command31{*this, "Command31"};
  Button Command32{*this, "Command32"};
  // Opens the training options (answer keys, flash, adaptive exposure).
  Button trainingOptionsButton{*this, "TrainingOptions"};

  void onLoad() override;
  void onActivate() override;
  void onUnload() override;

 private:
  // Buttons of which exactly one shows the field's value.
  struct Choice {
    Button* button;
    int value;
  };
  struct ChoiceGroup {
    SettingField field;
    std::vector<Choice> choices;
  };
  // A button that switches its field between 1 (off) and 2 (on).
  enum class LoadLook { ChosenWhenTwo, ChosenUnlessOne };
  struct Toggle {
    Button* button;
    SettingField field;
    LoadLook loadLook;
  };
  // A text box that edits a field within 1..top.
  struct NumberBox {
    TextBox* box;
    SettingField field;
    bool whole;  // rounded to the nearest integer, ties to even
    double top;
  };

  void designControls();
  void connectHandlers();
  void setCaptions();
  void numberChanged(const NumberBox& nb);
  void backgroundClicked(Button& clicked, Button& other, int value);
  void switchLanguage();

  App& app_;
  std::vector<ChoiceGroup> groups_;
  std::vector<Toggle> toggles_;
  std::vector<NumberBox> numberBoxes_;
};

// The look of a choice: the chosen button in 12 bold, the others in 8 plain.
void showChosen(Button& button, bool chosen);

}  // namespace sk
