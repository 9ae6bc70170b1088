#include "app/program.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>

#include "app/data_location.h"
#include "core/main_menu.h"
#include "forms/registry.h"

namespace sk {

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
  if (options.messageSink) host_.setMessageSink(options.messageSink);
  printer_ = std::make_unique<view::QtPrinter>(host_, folder);
  runtime_ = std::make_unique<Runtime>(Services{clock_, random_, sound_, *printer_, host_, folder});
  host_.setRuntime(*runtime_);
  app_ = std::make_unique<App>(*runtime_);
  registerAllForms(*app_);
}

Program::~Program() = default;

void Program::start() {
  QTimer::singleShot(0, [this] {
    // The files start-up reads report their own trouble when they are read.
    const std::string problem = fillFromDefaults(runtime_->data(), defaultsDir_,
                                                 {kSettingsFileName, interfaceTextFile(1), interfaceTextFile(2)});
    if (!problem.empty()) runtime_->message("Skimtrak could not prepare its data folder: " + problem + ".");
    runtime_->dispatch([this] { runtime_->show(MainMenu::kName); });
  });
}

void Program::requestClose() {
  if (runtime_->ended()) return;
  if (runtime_->isLoaded(MainMenu::kName))
    runtime_->userClose(runtime_->form(MainMenu::kName));
  else
    QCoreApplication::exit(0);
}

}  // namespace sk
