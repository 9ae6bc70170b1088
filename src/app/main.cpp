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

  // SIGTERM, SIGINT, SIGHUP (the terminal that started the program went away)
  // and the end of the desktop session close the menu the normal way, so the
  // scores of the session and the run in progress are saved.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, [&program] {
      char byte;
      [[maybe_unused]] const auto n = ::read(signalPipe[0], &byte, 1);
      program.requestClose();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  }
  // The session manager may neither see the program end nor wait on the user
  // here: save, and leave the end to the session's end. A failure is told once
  // the session allows it, else on standard error.
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [&program](QSessionManager& manager) {
    const std::string problem = program.saveForSession();
    if (problem.empty()) return;
    if (manager.allowsInteraction()) {
      program.showMessage(problem);
      manager.release();
    } else {
      std::cerr << "skimtrak: " << problem << "\n";
    }
  });
  // The session's end quits the application: the menu closes the normal way
  // first, saving what changed since the session's save.
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&program] { program.requestClose(); });

  program.start();
  return QApplication::exec();
}
