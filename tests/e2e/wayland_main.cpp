// Runs the Wayland tests: Weston nested in a private X display, and the program
// on Qt's Wayland platform as a client of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <iostream>

#include "e2e/wayland_desktop.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Declared first so that it goes last: the application leaves the compositor before it stops.
  sk::e2e::WaylandDesktop desktop;
  if (!desktop.ready()) {
    std::cerr << "No Wayland desktop for the tests: " << desktop.error() << "\n";
    return 1;
  }
  std::vector<char*> args{argv[0], const_cast<char*>("-platform"), const_cast<char*>("wayland")};
  int qtArgc = static_cast<int>(args.size());
  QApplication app(qtArgc, args.data());
  QApplication::setStyle("Fusion");
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
