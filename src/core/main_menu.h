#pragma once
// The main menu: start-up, the seven buttons of the design with the reading
// test below them, and the shutdown of the program.
#include "core/app.h"
#include "runtime/form.h"

namespace sk {

// What every way of ending the program writes: the run of the exercise in front
// is recorded by that exercise's own rule, then the settings file is written.
// Nothing is written before start-up has read the settings file, so a close
// during an early message leaves the user's file as it is. Returns what went
// wrong, empty when the file was written or was not due.
std::string saveSettingsWithRunInProgress(App& app);

class MainMenu : public Form {
 public:
  static constexpr const char* kName = "Skimr";
  MainMenu(Runtime& runtime, App& app);

  Button Recogspan{*this, "Recogspan"};
  Button CharRec{*this, "CharRec"};
  Button WRecog{*this, "WRecog"};
  Button MindI{*this, "MindI"};
  Button Sreading{*this, "Sreading"};
  Button Setup{*this, "Setup"};
  Button ScoreSum{*this, "ScoreSum"};
  // Below the seven of the design, where it moves none of them: the reading
  // test, captioned from the message table (the interface files keep their lines).
  Button ReadingTest{*this, "ReadingTest"};

  void onLoad() override;
  void onActivate() override;
  void onUnload() override;

 private:
  void titlePause();
  App& app_;
};

}  // namespace sk
