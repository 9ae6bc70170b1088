/*
 * Implements the end-to-end harness. SetUp gives each ProgramTest a fresh temporary data folder
 * filled from the shipped defaults. startProgram then runs the real Program with the fixture's
 * message sink, clock and language. TearDown closes a program that still runs, then removes the
 * folder. After every program event, checkScreen compares the visible widgets with the runtime's
 * model and reports each distinct mismatch once. The waiting helpers run nested Qt event loops, so
 * the program keeps handling events while a test waits. resetQuitRequest clears the quit request
 * that ending a program leaves pending.
 */
#include "e2e/harness.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "core/main_menu.h"
#include "view/caption_fit.h"
#include "view/control_widgets.h"
#include "view/form_window.h"
#include "view/screen_check.h"

namespace sk::e2e {

// The folder is created on every call, so a fresh build still gets its screenshots;
// create_directories without an error_code throws if it cannot create the folder.
std::filesystem::path screenshotDir() {
  const std::filesystem::path dir = SKIMTRAK_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);
  return dir;
}

// The gtest failure is recorded before the throw, so the reason is in the report even when a test
// catches HelperFailed and carries on, as the keyboard table test does for each row.
void require(bool ok, const std::string& what) {
  if (ok) return;
  ADD_FAILURE() << what;
  throw HelperFailed(what);
}

// mkdtemp fills in the XXXXXX in place and creates the folder, which is why pattern must be a
// writable string. The assertions return from SetUp, and gtest then skips the test body. Any text
// returned by fillFromDefaults fails the comparison and is printed.
void ProgramTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-e2e-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dataDir_ = pattern;
  ASSERT_EQ(fillFromDefaults(DataFolder(dataDir_), SKIMTRAK_SOURCE_DATA_DIR), "");
}

void ProgramTest::TearDown() {
  // program_ is null when the test never started the program, and a test that already closed it
  // leaves ended() true, so closeProgram runs only for a program that is still going.
  if (program_ && !program_->runtime().ended()) closeProgram();
  program_.reset();
  // Let windows scheduled for deletion go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The error_code overload keeps a failed removal from throwing inside TearDown; the only effect
  // is a folder left behind in the temporary directory.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

// The file is truncated and written in binary, so it holds exactly content with no newline
// translation; a file that cannot be opened is skipped silently.
void ProgramTest::writeDataFile(const std::string& name, const std::string& content) {
  std::ofstream(dataDir_ / name, std::ios::binary) << content;
}

// A file that cannot be read yields an empty string, since nothing is copied into s.
std::string ProgramTest::readDataFile(const std::string& name) const {
  std::ifstream in(dataDir_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ProgramTest::startProgram(bool showMessageBoxes) {
  ProgramOptions options;
  options.dataDir = dataDir_;
  if (!restoreShippedFiles) options.defaultsDir = dataDir_;  // the folder is its own defaults: nothing to copy
  // Without a sink the program shows real message boxes; with one, each message text is appended
  // to messages for the test to inspect.
  if (!showMessageBoxes) options.messageSink = [this](const std::string& text) { messages.push_back(text); };
  options.clock = fakeClock_.get();
  options.desktopLanguage = desktopLanguage;
  options.makeProgressWindow = [](App& app) { return std::make_unique<view::ProgressWindow>(app); };
  // The program gets a raw pointer to the fake clock, so useFakeClock must come first. fakeClock_
  // is declared before program_, so it is destroyed after the program.
  program_ = std::make_unique<Program>(options);
  // This hook makes checkScreen the guard of every test: it runs after each event the runtime
  // handles.
  program_->runtime().setAfterEvent([this] { checkScreen(); });
  // A fake clock is moved on while the program starts, from a timer: the title
  // pause waits inside the program's own loop.
  QTimer clockDriver;
  if (fakeClock_) {
    // Every 5 ms tick moves the fake clock one second. clockDriver is local, so the ticks stop
    // when startProgram returns, and from then on only advanceClock moves the clock.
    QObject::connect(&clockDriver, &QTimer::timeout, [this] { fakeClock_->advance(1); });
    clockDriver.start(5);
  }
  program_->start();
  // The wait is real time, up to 15 s; a failure throws HelperFailed out of the test body.
  require(waitFor([this] { return isActive(MainMenu::kName); }, 15000), "the menu did not come up");
}

void ProgramTest::checkScreen() {
  // insert's second member is false for a key already reported, so a difference that persists over
  // many events fails the test only once.
  for (const view::ScreenMismatch& m : view::compareScreenWithModel(program_->host(), program_->runtime()))
    if (reportedMismatches_.insert(m.key()).second)
      ADD_FAILURE() << "The screen differs from the program: " << m.describe();
}

void ProgramTest::checkNoPlaceholders(const std::string& where) {
  // Unlike checkScreen, every placeholder is reported on every call, with no deduplication.
  for (const view::ScreenMismatch& m : view::compareScreenWithModel(program_->host(), program_->runtime()))
    if (m.placeholder) ADD_FAILURE() << where << ": " << m.describe();
  for (const std::string& shown : view::visibleControlNames(program_->host(), program_->runtime()))
    ADD_FAILURE() << where << ": " << shown << ", its own name";
}

void ProgramTest::useFakeClock() { fakeClock_ = std::make_unique<test::FakeClock>(); }

void ProgramTest::advanceClock(double seconds) {
  require(fakeClock_ != nullptr, "the program runs on the real clock");
  fakeClock_->advance(seconds);
}

void ProgramTest::closeProgram() {
  // resetQuitRequest afterwards consumes the quit request that the end of the program leaves, so
  // later waits do not return at once.
  program_->requestClose();
  require(waitFor([this] { return program_->runtime().ended(); }, 5000), "the program did not end");
  resetQuitRequest();
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The microseconds are summed before dividing: 2 s 600000 µs of user time and 1 s 700000 µs of
  // system time give 3 + 1.3 = 4.3 s.
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The result is processor seconds divided by real seconds over the wait: 0.05 s of processor time
// over a 1000 ms wait gives 0.05, which is five per cent of one core. The nested loop lets the
// program's timers and paints run meanwhile, so their cost is counted.
double idleCpuShare(int ms) {
  const double before = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return (cpuSeconds() - before) / (wall.elapsed() / 1000.0);
}

// The sampler calls sample every kSampleMs, while the application-wide filter stamps each paint,
// so sampling waits until painting has settled.
PauseMeter::PauseMeter(std::function<bool()> inPause) : inPause_(std::move(inPause)) {
  clock_.start();
  QObject::connect(&sampler_, &QTimer::timeout, [this] { sample(); });
  sampler_.start(kSampleMs);
  QCoreApplication::instance()->installEventFilter(this);
}

PauseMeter::~PauseMeter() { QCoreApplication::instance()->removeEventFilter(this); }

// While inPause_ holds and painting has settled, the first sample goes to first_ and each later
// one overwrites last_. When inPause_ turns false, a pause with both samples adds its differences
// to totals_: samples at 1000 ms (3.0 s of processor time) and 2500 ms (3.2 s) add 0.2 s of
// processor time and 1.5 s of wall time. A pause with a single sample, or one that never settled,
// is dropped.
void PauseMeter::sample() {
  const qint64 now = clock_.elapsed();
  if (!inPause_()) {
    if (first_ && last_) {
      ++totals_.pauses;
      totals_.cpu += last_->cpu - first_->cpu;
      totals_.wall += (last_->ms - first_->ms) / 1000.0;
    }
    first_.reset();
    last_.reset();
    return;
  }
  // A sample within kSettledMs of the last paint is skipped, so the cost of drawing the window
  // stays out of the pause.
  if (now - lastPaintMs_ < kSettledMs) return;
  (first_ ? last_ : first_) = Sample{cpuSeconds(), now};
}

bool PauseMeter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) lastPaintMs_ = clock_.elapsed();
  // Returning false lets every event reach its receiver; the filter only records when the latest
  // paint happened.
  return false;
}

// The 2 ms poll checks done between event passes without sleeping. The loop ends on done or after
// timeoutMs, and done is asked once more so that the result reflects the state after the loop.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer since;
  since.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || since.elapsed() > timeoutMs) loop.quit();
  });
  poll.start(2);
  loop.exec();
  return done();
}

std::filesystem::path flashLogOfThisProcess() {
  const auto log = std::filesystem::temp_directory_path() / ("skimtrak-flash-" + std::to_string(::getpid()) + ".log");
  ::setenv("SKIMTRAK_FLASH_LOG", log.c_str(), 0);
  return std::getenv("SKIMTRAK_FLASH_LOG");
}

void idleFor(int ms) {
  QElapsedTimer since;
  since.start();
  // The condition ends the loop after ms; the extra second in the timeout only bounds it.
  runEventsUntil([&] { return since.elapsed() >= ms; }, ms + 1000);
}

bool flashIsOver(const view::ButtonView& target) { return target.flashFace() == view::ButtonView::FlashFace::Blank; }

std::vector<FlashLogLine> readFlashLog(const std::filesystem::path& path) {
  std::vector<FlashLogLine> lines;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    // The classic locale makes numbers read with a '.' decimal point whatever the test's locale. A
    // line missing any of the first four fields is skipped. If the three mask fields do not all
    // parse, maskRequestedMs is set back to 0.
    fields.imbue(std::locale::classic());
    FlashLogLine line;
    if (!(fields >> line.requestedMs >> line.frames >> line.framePeriodMs >> line.achievedMs)) continue;
    if (!(fields >> line.maskRequestedMs >> line.maskFrames >> line.maskAchievedMs)) line.maskRequestedMs = 0;
    lines.push_back(line);
  }
  return lines;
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
  // pred is checked before the clock, so a condition that already holds returns without waiting;
  // otherwise QTest::qWait handles events in 10 ms steps.
  while (!pred()) {
    if (timer.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}

void ProgramTest::pause(int ms) { QTest::qWait(ms); }

QWidget* ProgramTest::window(const std::string& formName) {
  // A form that is not loaded has no window and yields null rather than being asked of the host.
  if (!rt().isLoaded(formName)) return nullptr;
  return program_->host().windowOf(rt().form(formName));
}

bool ProgramTest::isActive(const std::string& formName) {
  const Form* active = rt().activeForm();
  // The runtime's active form alone is not enough: its window must also exist and be visible.
  return active && active->name() == formName && window(formName) && window(formName)->isVisible();
}

void ProgramTest::openFromMenu(const char* button, const char* formName) {
  // The menu is activated first when another form is on top, so that its button can be clicked;
  // the new form must then become active within the default 10 s.
  if (!isActive(MainMenu::kName)) rt().userActivate(rt().form(MainMenu::kName));
  click(MainMenu::kName, button);
  require(waitFor([&] { return isActive(formName); }), std::string(formName) + " did not come up");
}

void ProgramTest::click(const std::string& formName, const std::string& controlName) {
  QWidget* w = widget(formName, controlName);
  require(w != nullptr, formName + "." + controlName + " not found");
  // A missing, hidden or disabled widget stops the test, because a person could not click it
  // either.
  require(w->isVisible() && w->isEnabled(), formName + "." + controlName + " cannot be clicked");
  // Text boxes take clicks on their editor (a multi-line one on its viewport);
  // everything else on itself.
  QWidget* target = w;
  if (auto* area = w->findChild<QWidget*>("qt_scrollarea_viewport"))
    target = area;
  else if (auto* line = w->findChild<QLineEdit*>())
    target = line;
  // The click lands at the target's centre, and processEvents handles what it posted before the
  // caller checks the effect.
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
  QCoreApplication::processEvents();
}

void ProgramTest::screenshot(const std::string& formName, const std::string& fileName) {
  QWidget* w = window(formName);
  require(w != nullptr, formName + " has no window");
  // The 50 ms pause lets pending paints finish before grab renders the window.
  pause(50);
  const auto path = screenshotDir() / fileName;
  require(w->grab().save(QString::fromStdString(path.string()), "PNG"), "cannot save " + path.string());
}

void ProgramTest::screenshotAtDesignSize(const std::string& formName, const std::string& fileName) {
  atSize(formName, designSize(formName), [&] { screenshot(formName, fileName); });
}

QSize ProgramTest::designSize(const std::string& formName) {
  const Form& form = rt().form(formName);
  // Form dimensions are divided by 15: a form 9000 wide and 6000 high gives 600 × 400 pixels.
  return QSize(form.width / 15, form.height / 15);
}

void ProgramTest::atSize(const std::string& formName, QSize size, const std::function<void()>& look) {
  QWidget* w = window(formName);
  require(w != nullptr, formName + " has no window");
  // showNormal comes first so that the resize applies to a normal window; each 100 ms pause lets
  // layout and painting follow the change.
  w->showNormal();
  w->resize(size);
  pause(100);
  look();
  if (rt().form(formName).maximized) {
    w->showMaximized();
    pause(100);
  }
}

}  // namespace sk::e2e

namespace sk::e2e {

std::vector<std::string> ProgramTest::captionsCheck(const std::string& formName) {
  std::vector<std::string> overflowing;
  auto* formWindow = dynamic_cast<view::FormWindow*>(window(formName));
  if (!formWindow) {
    ADD_FAILURE() << formName << " has no window";
    return overflowing;
  }
  // Design font sizes are scaled by the window's current factor, so the minimum checked follows
  // the window's size.
  const double factor = formWindow->scale().factor;
  const Form& form = rt().form(formName);
  for (QWidget* w : formWindow->findChildren<QWidget*>()) {
    auto* button = dynamic_cast<view::ButtonView*>(w);
    auto* label = qobject_cast<QLabel*>(w);
    if ((!button && !label) || !w->isVisible()) continue;
    // Widgets are matched to controls by object name; a visible button or label with no control of
    // that name is skipped.
    const Control* control = form.findControl(w->objectName().toStdString());
    if (!control) continue;
    const double design = view::designPixelSize(control->font, factor);
    EXPECT_GE(w->font().pixelSize(), view::kSmallestShare * design - 1e-6)
        << formName << "." << control->name() << " is set at " << w->font().pixelSize() << " px of " << design;
    const QFontMetrics metrics(w->font());
    bool fits = true;
    if (button) {
      for (const QString& line : button->shownText().split('\n'))
        fits = fits && metrics.horizontalAdvance(line) <= w->width() - 4;
    } else if (label->wordWrap()) {
      // Word-wrapped labels are measured as wrapped text within the contents rectangle, so both
      // the width and the height must fit.
      const QRect needed = metrics.boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
      fits = needed.width() <= label->width() && needed.height() <= label->height();
    } else {
      for (const QString& line : label->text().split('\n'))
        fits = fits && metrics.horizontalAdvance(line) <= w->width();
    }
    if (!fits) {
      // The report quotes text(), while a button's fit was measured on shownText().
      const QString text = button ? button->text() : label->text();
      overflowing.push_back(control->name() + " \"" + text.toStdString() + "\"");
    }
  }
  return overflowing;
}

}  // namespace sk::e2e
