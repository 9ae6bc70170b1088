#pragma once
// The in-process program on the test desktop (Xvfb and openbox), driven with the
// real pointer where the window manager's behaviour depends on it.
#include <string>

#include "e2e/harness.h"

namespace sk::e2e {

class DesktopProgramTest : public ProgramTest {
 protected:
  // Opens a screen by clicking its menu button with the real pointer and waits
  // until its window is in front with the keyboard focus. A synthesised click
  // carries no time of user input, and openbox then maps the new window behind
  // the focused menu: the screen would show the menu.
  void openFromMenuOnScreen(const char* button, const char* formName);
  // The form's window has the X keyboard focus.
  bool hasKeyboardFocus(const std::string& formName);
};

}  // namespace sk::e2e
