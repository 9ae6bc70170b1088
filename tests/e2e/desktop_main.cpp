// Runs the desktop tests on a private X display with a window manager: Qt's xcb
// platform, real window activation and real message boxes, as users have them.
#include <gtest/gtest.h>

#include <QApplication>
#include <iostream>

#include "e2e/desktop.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Declared first so that it goes last: the application leaves the display before the server stops.
  sk::e2e::XDesktop desktop;
  if (!desktop.ready()) {
    std::cerr << "No desktop for the tests: " << desktop.error() << "\n";
    return 1;
  }
  std::vector<char*> args{argv[0], const_cast<char*>("-platform"), const_cast<char*>("xcb")};
  int qtArgc = static_cast<int>(args.size());
  QApplication app(qtArgc, args.data());
  QApplication::setStyle("Fusion");
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
