#pragma once
// Drives the real program in-process: the Qt view on the offscreen platform, the
// real clock or one of the test's own, a temporary data folder, messages
// collected instead of dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/fakes.h"

namespace sk::e2e {

// Thrown by a helper that could not do what the test asked, after it reported
// why: the test stops there rather than going on with a false picture.
struct HelperFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Reports a failure and stops the test when ok is false.
void require(bool ok, const std::string& what);

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a data file before the program starts (the shipped files are copied first).
  void writeDataFile(const std::string& name, const std::string& content);
  std::string readDataFile(const std::string& name) const;
  // Starts the program and waits (real time) until the menu is the active form.
  // Messages are collected in `messages`, or shown in real message boxes.
  void startProgram(bool showMessageBoxes = false);
  // When false, a shipped file the test removed is not copied back at the start.
  bool restoreShippedFiles = true;
  // The language the desktop asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  MessageLanguage desktopLanguage = MessageLanguage::English;
  // Before startProgram: the program runs on a clock of the test's own
  // (12:00:00 at the start), which moves only with advanceClock and, while
  // startProgram waits for the menu, a second every few milliseconds so that
  // the title pause passes at once.
  void useFakeClock();
  void advanceClock(double seconds);
  // Closes the menu the normal way and waits until the program has ended.
  void closeProgram();

  // Runs the event loop until pred holds or the time is up; false on time-out.
  // The helpers below stop the test (HelperFailed) when they cannot do their part.
  static bool waitFor(const std::function<bool()>& pred, int timeoutMs = 10000);
  // Lets the event loop run for a while.
  static void pause(int ms);

  QWidget* window(const std::string& formName);
  // The widget mirroring a control of a form (a QPushButton, QLabel, ...).
  template <class W = QWidget>
  W* widget(const std::string& formName, const std::string& controlName) {
    QWidget* w = window(formName);
    return w ? w->findChild<W*>(QString::fromStdString(controlName)) : nullptr;
  }
  // Opens a screen with its menu button, as a person would, and waits until it is active.
  void openFromMenu(const char* button, const char* formName);
  // Clicks a button, label, text box or picture box as a person would.
  void click(const std::string& formName, const std::string& controlName);
  // Saves a PNG of a window into the build's screenshots folder.
  void screenshot(const std::string& formName, const std::string& fileName);
  // The same at the form's design size, then maximised again.
  void screenshotAtDesignSize(const std::string& formName, const std::string& fileName);
  // Runs look with the window at size (a normal window, not maximised), then
  // maximises it again when the form opens maximised.
  void atSize(const std::string& formName, QSize size, const std::function<void()>& look);
  QSize designSize(const std::string& formName);
  bool isActive(const std::string& formName);
  // Every visible caption of a window is shown at no less than 85 % of its design
  // size (a failure names the control); returns the captions that still overflow
  // their control, as "control \"caption\"".
  std::vector<std::string> captionsCheck(const std::string& formName);

  // The guard of every end-to-end test: after every event, each visible widget
  // shows what its control holds. A difference fails the test once, naming the
  // form, the control and both values.
  void checkScreen();
  // Fails the test for every visible control that shows a design placeholder:
  // its own name ("Label1") or, while the program holds another text, its design caption.
  void checkNoPlaceholders(const std::string& where);

  Program& program() { return *program_; }
  App& app() { return program_->app(); }
  Runtime& rt() { return program_->runtime(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::vector<std::string> messages;

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<test::FakeClock> fakeClock_;
  std::unique_ptr<Program> program_;
  std::set<std::string> reportedMismatches_;
};

// Processor time used by this process so far (user and system), in seconds.
double cpuSeconds();
// Share of one core the process uses while the event loop idles for ms.
double idleCpuShare(int ms);

// Processor time inside the pauses of the real program, while inPause() holds
// (the title window is shown, the sentence window is the active one). Drawing
// the window takes a moment at the start; a pause is counted from the first
// sample taken when no window has been painted for kSettledMs, to the last
// sample taken while inPause() still holds. Measures every such pause
// while the meter exists.
class PauseMeter : public QObject {
 public:
  static constexpr int kSettledMs = 100;
  static constexpr int kSampleMs = 250;
  explicit PauseMeter(std::function<bool()> inPause);
  ~PauseMeter() override;

  struct Totals {
    int pauses = 0;
    double cpu = 0;   // seconds of processor time
    double wall = 0;  // seconds of real time
    double share() const { return wall > 0 ? cpu / wall : 0; }
  };
  const Totals& totals() const { return totals_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Sample {
    double cpu = 0;
    qint64 ms = 0;
  };
  void sample();
  std::function<bool()> inPause_;
  qint64 lastPaintMs_ = 0;
  std::optional<Sample> first_, last_;
  QElapsedTimer clock_;
  QTimer sampler_;
  Totals totals_;
};

// Runs the event loop until done holds or the time is up, as the running program
// idles: without the sleeps QTest::qWait takes between its passes, which would
// make a flash's timer late. Returns done().
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs);

// One line of the flash log the program writes when SKIMTRAK_FLASH_LOG names a
// file: a flash's requested exposure, its frames and frame period, and the time
// from the frame that showed the target to the one that cleared it.
struct FlashLogLine {
  int requestedMs = 0;
  int frames = 0;
  double framePeriodMs = 0;
  double achievedMs = 0;
};
// Every well-formed line of the log, in order (none when it cannot be read).
std::vector<FlashLogLine> readFlashLog(const std::filesystem::path& path);

// Call after a program made outside ProgramTest has ended, before the next one starts.
void resetQuitRequest();

// Screenshot folder (created on demand).
std::filesystem::path screenshotDir();

}  // namespace sk::e2e
