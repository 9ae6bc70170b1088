#pragma once
// The whole program put together: real services, the Qt view, every form.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app.h"
#include "runtime/shipped_copy.h"
#include "runtime/system_services.h"
#include "view/progress_window.h"
#include "view/qt_host.h"
#include "view/qt_services.h"
#include "view/reading_test_window.h"

namespace sk {

struct ProgramOptions {
  std::filesystem::path dataDir;      // empty: the per-user default
  std::filesystem::path defaultsDir;  // empty: the shipped data folder
  // When set, messages are passed here instead of shown in dialogs.
  std::function<void(const std::string&)> messageSink;
  // The language of the messages until the settings are read.
  MessageLanguage desktopLanguage = MessageLanguage::English;
  // When set, used instead of the system clock and random source (tests that
  // check sequences and times); they must outlive the program.
  Clock* clock = nullptr;
  RandomSource* random = nullptr;
  // Makes the Progress window; empty: made by the module the program loads the
  // first time the window opens.
  std::function<std::unique_ptr<view::ProgressView>(App&)> makeProgressWindow{};
};

std::filesystem::path defaultDataDir();
std::filesystem::path shippedDataDir();

class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();
  // Prepares the data folder and starts the main menu once the event loop runs.
  void start();
  // Closes the main menu the normal way: the run in progress recorded, the
  // settings saved, the program ended. A second request while that close waits
  // on a message ends the program at once.
  void requestClose();
  // The desktop session asks for the user's data: records the run in progress
  // and writes the settings file, without ending the program and without a
  // message. Returns what went wrong, empty when all is saved.
  std::string saveForSession();
  // Shows a message to the user from outside every window's handler.
  void showMessage(const std::string& text);
  // The process ends under the program's feet (Qt's X platform calls exit()
  // when the display's connection breaks): records the run in progress and
  // saves, telling what went wrong on standard error. Nothing after a normal end.
  void saveOnUnexpectedExit();

  Runtime& runtime() { return *runtime_; }
  App& app() { return *app_; }
  view::QtHost& host() { return host_; }
  view::QtPrinter& printer() { return *printer_; }
  const DataFolder& data() const { return runtime_->data(); }
  // The Progress window once the Score Summary opened it, else nullptr.
  // For tests, which link the window's own code.
  view::ProgressWindow* progressWindow() { return static_cast<view::ProgressWindow*>(progress_.get()); }
  // The reading test window once the menu opened it, else nullptr.
  view::ReadingTestWindow* readingTestWindow() { return readingTest_.get(); }

 private:
  // Opens the Progress window of the current reader, or brings it up to date and to the front.
  void showProgress();
  // The window from the module loaded the first time, or nothing, the reason told in a message.
  std::unique_ptr<view::ProgressView> progressWindowFromModule(App& app);
  // Opens the reading test window, or brings a test under way to the front.
  void showReadingTest();
  void tellDataFolderProblem(const std::string& problem);
  // After every event, writes each new difference between the windows and
  // their forms into the file (SKIMTRAK_SCREEN_CHECK: the end-to-end tests of
  // the real process read it).
  void watchScreen(const std::string& file);

  // In the order they depend on each other: the runtime uses the services and
  // the host above it, the app the runtime. The host's windows show the
  // runtime's forms, so the destructor closes them before anything goes.
  std::filesystem::path defaultsDir_;
  SystemClock clock_;
  StandardRandom random_;
  view::QtSound sound_;
  view::QtHost host_;
  std::unique_ptr<view::QtPrinter> printer_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<App> app_;
  std::unique_ptr<QObject> sessionEndFilter_;
  // The first start's copy of the shipped files; its thread ends before the runtime goes.
  std::unique_ptr<ShippedCopy> shippedCopy_;
  // The context of the program's own timers: none fires once the program is gone.
  QObject lifetime_;
  // Refer to the app: go before it.
  std::unique_ptr<view::ProgressView> progress_;
  std::function<std::unique_ptr<view::ProgressView>(App&)> makeProgressWindow_;
  std::unique_ptr<view::ReadingTestWindow> readingTest_;
};

}  // namespace sk
