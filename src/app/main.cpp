// Skimtrak: a desktop trainer for speed reading.
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "app/program.h"

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

void printUsage() {
  std::cout << "Usage: skimtrak [--data-dir DIR]\n"
               "A desktop trainer for speed reading.\n\n"
               "  --data-dir DIR  keep settings, scores and material in DIR\n"
               "                  (default: " << sk::defaultDataDir().string() << ")\n"
               "  --help          show this help and exit\n"
               "  --version       show the version and exit\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  sk::ProgramOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printUsage();
      return 0;
    }
    if (arg == "--version") {
      std::cout << "skimtrak " << SKIMTRAK_VERSION << "\n";
      return 0;
    }
    if (arg == "--data-dir" && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else if (arg.rfind("--data-dir=", 0) == 0) {
      options.dataDir = arg.substr(std::strlen("--data-dir="));
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "skimtrak: unknown option " << arg << "\n";
      printUsage();
      return 2;
    }
    // Single-dash options (-platform, -style, ...) belong to Qt.
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName("Skimtrak");
  QApplication::setStyle("Fusion");
  // The runtime decides when the program ends, not the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);

  sk::Program program(options);

  // SIGTERM, SIGINT and the end of the desktop session close the menu the normal
  // way, so the scores of the session are saved.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, [&program] {
      char byte;
      [[maybe_unused]] const auto n = ::read(signalPipe[0], &byte, 1);
      program.requestClose();
    });
    std::signal(SIGTERM, onTerminationSignal);
    std::signal(SIGINT, onTerminationSignal);
  }
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [&program](QSessionManager&) {
    program.requestClose();
  });

  program.start();
  return QApplication::exec();
}
