#include "app/program.h"

#include <fcntl.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>
#include <set>
#include <thread>
#include <utility>

#include "app/console.h"
#include "app/data_location.h"
#include "app/progress_module_loader.h"
#include "core/main_menu.h"
#include "forms/registry.h"
#include "runtime/descriptor.h"
#include "runtime/files.h"
#include "scores/score_summary.h"
#include "view/pictures.h"
#include "view/screen_check.h"

namespace sk {

namespace {

// The platform tells of the end of the desktop session with the application's
// Quit event; Qt's answer (closing every window in turn) would unload the forms
// in any order. The menu closes the normal way instead.
class SessionEndFilter : public QObject {
 public:
  explicit SessionEndFilter(Program& program) : program_(program) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    program_.requestClose();
    return true;
  }

 private:
  Program& program_;
};

// The program that an exit() from inside the event loop saves: Qt's X platform
// ends the process that way when the display goes away (an X server crash, a
// remote connection dropped). Set while the program object lives, so nothing
// is touched once it is gone, and taken once, so it saves once.
Program* programAtExit = nullptr;
std::thread::id programThread;

void saveAtExit() {
  Program* program = std::exchange(programAtExit, nullptr);
  if (program && std::this_thread::get_id() == programThread) program->saveOnUnexpectedExit();
}

// One line added at the end of a file (the screen check's report).
void appendLine(const std::string& file, const std::string& line) {
  const Descriptor out(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (out.get() >= 0) writeAll(out.get(), line + '\n');
}

}  // namespace

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "skimtrak";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "skimtrak";
}

std::filesystem::path shippedDataDir() {
  return shippedDataDirFor(QCoreApplication::applicationDirPath().toStdString(),
                           {SKIMTRAK_DATA_FROM_BIN_DIR, SKIMTRAK_BUILD_DIR, SKIMTRAK_SOURCE_DATA_DIR});
}

Program::Program(ProgramOptions options)
    : defaultsDir_(options.defaultsDir.empty() ? shippedDataDir() : options.defaultsDir) {
  const DataFolder folder(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
  // A shipped picture still in the data folder is drawn from its drawing, sharp at any size.
  view::setShippedDataFolder(defaultsDir_);
  if (options.messageSink) host_.setMessageSink(options.messageSink);
  printer_ = std::make_unique<view::QtPrinter>(host_, folder);
  Clock& clock = options.clock ? *options.clock : clock_;
  RandomSource& random = options.random ? *options.random : random_;
  runtime_ = std::make_unique<Runtime>(Services{clock, random, sound_, *printer_, host_, folder});
  host_.setRuntime(*runtime_);
  app_ = std::make_unique<App>(*runtime_);
  app_->desktopLanguage = options.desktopLanguage;
  registerAllForms(*app_);
  makeProgressWindow_ = std::move(options.makeProgressWindow);
  if (!makeProgressWindow_) makeProgressWindow_ = [this](App& app) { return progressWindowFromModule(app); };
  app_->openProgress = [this] { showProgress(); };
  app_->openReadingTest = [this] { showReadingTest(); };
  if (const char* file = std::getenv("SKIMTRAK_SCREEN_CHECK"); file && *file) watchScreen(file);
  sessionEndFilter_ = std::make_unique<SessionEndFilter>(*this);
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(sessionEndFilter_.get());
  static const bool atExitRegistered = std::atexit(saveAtExit) == 0;
  if (atExitRegistered) {
    programAtExit = this;
    programThread = std::this_thread::get_id();
  }
}

Program::~Program() {
  if (programAtExit == this) programAtExit = nullptr;
  host_.discardWindows();
}

void Program::showProgress() {
  if (progress_) {
    progress_->reload();
  } else {
    progress_ = makeProgressWindow_(*app_);
    if (!progress_) return;
  }
  // It opens centred over the Score Summary that asked for it.
  const view::FormWindow* summary =
      runtime_->isLoaded(ScoreSummary::kName) ? host_.windowOf(runtime_->form(ScoreSummary::kName)) : nullptr;
  if (summary && !progress_->isVisible()) {
    const QRect over = summary->frameGeometry();
    progress_->move(over.center() - QPoint(progress_->width() / 2, progress_->height() / 2));
  }
  progress_->show();
  host_.bringForward(*progress_);
}

std::unique_ptr<view::ProgressView> Program::progressWindowFromModule(App& app) {
  ProgressWindowOrProblem made = makeProgressWindowFromModule(app);
  if (!made.window) runtime_->message(MessageId::ProgressWindowCannotOpen, {{"reason", made.problem}});
  return std::move(made.window);
}

void Program::showReadingTest() {
  if (!readingTest_) readingTest_ = std::make_unique<view::ReadingTestWindow>(*app_);
  readingTest_->open();
}

void Program::watchScreen(const std::string& file) {
  runtime_->setAfterEvent([this, file, reported = std::set<std::string>()]() mutable {
    for (const view::ScreenMismatch& m : view::compareScreenWithModel(host_, *runtime_))
      if (reported.insert(m.key()).second) appendLine(file, m.describe());
  });
}

void Program::start() {
  QTimer::singleShot(0, [this] {
    runtime_->dispatch([this] {
      app_->firstStart = !runtime_->data().find(kSettingsFileName);
      // The files start-up reads are copied first (and report their own trouble
      // when they are read); the rest while the title window shows.
      const std::vector<std::string> startUpFiles = {kSettingsFileName, interfaceTextFile(1), interfaceTextFile(2)};
      shippedCopy_ = std::make_unique<ShippedCopy>(runtime_->data(), defaultsDir_, startUpFiles);
      tellDataFolderProblem(shippedCopy_->copyNow(startUpFiles, runtime_->messageLanguage()));
      // The rest once the start-up's loop runs, the title window up: the first
      // window waits for none of it.
      QTimer::singleShot(0, &lifetime_, [this] { shippedCopy_->copyTheRestMeanwhile(); });
      app_->awaitDataFolder = [this] { tellDataFolderProblem(shippedCopy_->finish(runtime_->messageLanguage())); };
      runtime_->show(MainMenu::kName);
    });
  });
}

void Program::tellDataFolderProblem(const std::string& problem) {
  if (!problem.empty()) runtime_->message(MessageId::DataFolderNotPrepared, {{"reason", problem}});
}

void Program::requestClose() {
  if (runtime_->ended()) return;
  Form* menu = runtime_->isLoaded(MainMenu::kName) ? &runtime_->form(MainMenu::kName) : nullptr;
  if (menu && !menu->unloading()) {
    runtime_->userClose(*menu);
    return;
  }
  // Nothing to save yet, or the menu's close is already under way.
  runtime_->dispatch([this] { runtime_->end(); });
}

std::string Program::saveForSession() {
  if (runtime_->ended()) return {};
  try {
    return saveSettingsWithRunInProgress(*app_);
  } catch (const std::exception& e) {
    return runtime_->messageText(MessageId::SaveInterrupted, {{"reason", e.what()}});
  }
}

void Program::saveOnUnexpectedExit() {
  if (runtime_->ended()) return;
  // No window can show a message any more.
  host_.setMessageSink([](const std::string& text) { printProblem(text); });
  if (const std::string problem = saveForSession(); !problem.empty()) printProblem(problem);
}

void Program::showMessage(const std::string& text) {
  runtime_->dispatch([&] { runtime_->message(text); });
}

}  // namespace sk
