// Skimtrak: a desktop trainer for speed reading.
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/console.h"
#include "app/desktop_language.h"
#include "app/export_command.h"
#include "app/program.h"
#include "app/single_instance.h"

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  const sk::CommandLine commandLine = sk::parseCommandLine({argv + std::min(argc, 1), argv + argc});
  switch (commandLine.action) {
    case sk::CommandLine::Action::ShowHelp:
      sk::printOut(sk::usageText(sk::defaultDataDir().string()));
      return 0;
    case sk::CommandLine::Action::ShowVersion:
      sk::printOut("skimtrak " SKIMTRAK_VERSION "\n");
      return 0;
    case sk::CommandLine::Action::ExportHistory:
      return sk::exportHistoryCommand(commandLine, sk::defaultDataDir().string());
    case sk::CommandLine::Action::Fail:
      sk::printError(sk::commandLineErrorText(commandLine));
      return sk::kUsageExitStatus;
    case sk::CommandLine::Action::Run:
      break;
  }
  sk::ProgramOptions options;
  options.dataDir = commandLine.dataDir;
  options.desktopLanguage = sk::desktopLanguageFromEnvironment([](const char* name) { return std::getenv(name); });

  QApplication application(argc, argv);
  QApplication::setApplicationName("Skimtrak");
  // Ties the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(SKIMTRAK_APP_ID);
  QApplication::setStyle("Fusion");
  // The runtime decides when the program ends, not the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);

  // One copy per data folder: a second start brings the running copy to the
  // front and ends, so that it never writes back scores the other recorded.
  const std::filesystem::path dataDir = options.dataDir.empty() ? sk::defaultDataDir() : options.dataDir;
  sk::SingleInstance instance(dataDir);
  if (instance.role() == sk::SingleInstance::Role::Raised) return 0;
  if (instance.role() == sk::SingleInstance::Role::NoAnswer) {
    const std::string text =
        sk::fillMessage(sk::MessageId::DataFolderInUse, options.desktopLanguage, {{"folder", dataDir.string()}});
    sk::printProblem(text);
    QMessageBox::information(nullptr, "Skimtrak", QString::fromStdString(text));
    return 1;
  }

  sk::Program program(options);
  instance.onRaiseRequest([&program] { program.host().bringProgramForward(); });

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
      sk::printProblem(problem);
    }
  });
  // The session's end quits the application: the menu closes the normal way
  // first, saving what changed since the session's save.
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&program] { program.requestClose(); });

  program.start();
  // The icon theme is looked up once the title window is up (it takes a few
  // milliseconds), before the menu, the first window with an icon, is made.
  QTimer::singleShot(0, &application, [] { QApplication::setWindowIcon(QIcon::fromTheme(SKIMTRAK_APP_ID)); });
  return QApplication::exec();
}
