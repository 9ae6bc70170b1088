#include "e2e/harness.h"

#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "core/main_menu.h"

namespace sk::e2e {

std::filesystem::path screenshotDir() {
  const std::filesystem::path dir = SKIMTRAK_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);
  return dir;
}

void ProgramTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-e2e-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dataDir_ = pattern;
  ASSERT_EQ(fillFromDefaults(DataFolder(dataDir_), SKIMTRAK_SOURCE_DATA_DIR), "");
}

void ProgramTest::TearDown() {
  if (program_ && !program_->runtime().ended()) closeProgram();
  program_.reset();
  // Let windows scheduled for deletion go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void ProgramTest::writeDataFile(const std::string& name, const std::string& content) {
  std::ofstream(dataDir_ / name, std::ios::binary) << content;
}

std::string ProgramTest::readDataFile(const std::string& name) const {
  std::ifstream in(dataDir_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ProgramTest::startProgram() {
  ProgramOptions options;
  options.dataDir = dataDir_;
  options.messageSink = [this](const std::string& text) { messages.push_back(text); };
  program_ = std::make_unique<Program>(options);
  program_->start();
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }, 15000)) << "the menu did not come up";
}

void ProgramTest::closeProgram() {
  program_->requestClose();
  ASSERT_TRUE(waitFor([this] { return program_->runtime().ended(); }, 5000));
  resetQuitRequest();
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double idleCpuShare(int ms) {
  const double before = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return (cpuSeconds() - before) / (wall.elapsed() / 1000.0);
}

void resetQuitRequest() {
  // Ending the program asks the application's event loop to exit; with no loop
  // running that request would stay pending and make every later nested loop
  // return at once. Running the application loop once consumes it.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

bool ProgramTest::waitFor(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!pred()) {
    if (timer.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}

void ProgramTest::pause(int ms) { QTest::qWait(ms); }

QWidget* ProgramTest::window(const std::string& formName) {
  if (!rt().isLoaded(formName)) return nullptr;
  return program_->host().windowOf(rt().form(formName));
}

bool ProgramTest::isActive(const std::string& formName) {
  const Form* active = rt().activeForm();
  return active && active->name() == formName && window(formName) && window(formName)->isVisible();
}

void ProgramTest::openFromMenu(const char* button, const char* formName) {
  if (!isActive(MainMenu::kName)) rt().userActivate(rt().form(MainMenu::kName));
  click(MainMenu::kName, button);
  ASSERT_TRUE(waitFor([&] { return isActive(formName); })) << formName << " did not come up";
}

void ProgramTest::click(const std::string& formName, const std::string& controlName) {
  QWidget* w = widget(formName, controlName);
  ASSERT_NE(w, nullptr) << formName << "." << controlName << " not found";
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << formName << "." << controlName << " cannot be clicked";
  // Text boxes take clicks on their editor (a multi-line one on its viewport);
  // everything else on itself.
  QWidget* target = w;
  if (auto* area = w->findChild<QWidget*>("qt_scrollarea_viewport"))
    target = area;
  else if (auto* line = w->findChild<QLineEdit*>())
    target = line;
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
  QCoreApplication::processEvents();
}

void ProgramTest::screenshot(const std::string& formName, const std::string& fileName) {
  QWidget* w = window(formName);
  ASSERT_NE(w, nullptr) << formName << " has no window";
  pause(50);
  const auto path = screenshotDir() / fileName;
  ASSERT_TRUE(w->grab().save(QString::fromStdString(path.string()), "PNG")) << path;
}

void ProgramTest::screenshotAtDesignSize(const std::string& formName, const std::string& fileName) {
  QWidget* w = window(formName);
  ASSERT_NE(w, nullptr) << formName << " has no window";
  const Form& form = rt().form(formName);
  w->showNormal();
  w->resize(form.width / 15, form.height / 15);
  pause(100);
  screenshot(formName, fileName);
  w->showMaximized();
  pause(100);
}

}  // namespace sk::e2e
