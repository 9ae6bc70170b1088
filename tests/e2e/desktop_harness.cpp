/*
 * Tells whether a form's window has the X keyboard focus by comparing the window that xdotool
 * reports with the form's native window id. Opens a screen with a real pointer click on its menu
 * button, waiting before and after the click until the window is both active in Qt and focused in
 * X.
 */
#include "e2e/desktop_harness.h"

#include <QWidget>

#include "core/main_menu.h"
#include "e2e/desktop.h"

namespace sk::e2e {

bool DesktopProgramTest::hasKeyboardFocus(const std::string& formName) {
  const QWidget* w = window(formName);
  // runCommand drops the trailing newline, so the decimal id compares directly; a failed command
  // gives nullopt, which never equals the id.
  return w && runCommand({"xdotool", "getwindowfocus"}) == std::to_string(w->winId());
}

void DesktopProgramTest::openFromMenuOnScreen(const char* button, const char* formName) {
  require(waitFor([this] { return isActive(MainMenu::kName) && hasKeyboardFocus(MainMenu::kName); }),
          "the menu is not in front");
  QWidget* menuButton = widget(MainMenu::kName, button);
  require(menuButton != nullptr, std::string("no menu button ") + button);
  const QPoint at = menuButton->mapToGlobal(menuButton->rect().center());
  require(clickScreenAt(at.x(), at.y()), "xdotool could not click");
  require(waitFor([&] { return isActive(formName) && hasKeyboardFocus(formName); }),
          std::string(formName) + " did not come up in front");
}

}  // namespace sk::e2e
