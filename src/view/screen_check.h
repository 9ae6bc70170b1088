#pragma once
// What the screen shows against what the program holds: every visible window
// and widget compared with its form and control (caption or text, visibility,
// enabled state, place, font, colours, picture). The end-to-end tests run it
// after every event; a program started with SKIMTRAK_SCREEN_CHECK=FILE writes
// every difference it finds into FILE.
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace sk::view {

class QtHost;

struct ScreenMismatch {
  std::string form;
  std::string control;  // empty for the window itself
  std::string property;
  std::string model;  // what the program holds
  std::string shown;  // what the screen shows
  // The screen shows the control's own name or its design caption (Text1,
  // READER 1) while the program holds another text.
  bool placeholder = false;

  // "Whobuys.Text1 text: the program holds "Who ..." but the screen shows "Text1" (a design placeholder)"
  std::string describe() const;
  // Form, control and property: the same difference seen again has the same key.
  std::string key() const { return form + "." + control + "." + property; }
};

// Every difference between the visible windows and their forms.
std::vector<ScreenMismatch> compareScreenWithModel(const QtHost& host, const Runtime& runtime);

// Controls of the visible windows that show their design name ("Label1",
// "Text1", "Command3") as their caption or text, whatever the program holds.
std::vector<std::string> visibleControlNames(const QtHost& host, const Runtime& runtime);

}  // namespace sk::view
