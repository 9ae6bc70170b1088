// The program as a native Wayland client, on Weston (no activation protocol):
// the real program in-process on Qt's Wayland platform, driven with the real
// pointer and keyboard (xdotool on the X display Weston is nested in), and what
// the compositor's output shows read back with weston-screenshooter. A shot is
// compared with the window as the program paints it at that moment (a grab of
// the widget): the window is what the screen shows where it stands.
//
// Commands (screenshots, key presses) run beside the event loop: the program's
// reading pauses are nested event loops, and a test driven from a timer goes on
// while they run.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "e2e/desktop.h"
#include "e2e/harness.h"
#include "e2e/screen_sampler.h"
#include "e2e/wayland_desktop.h"
#include "mind/mind_board.h"
#include "mind/mind_imaging.h"
#include "mind/sentence_window.h"
#include "mind/who_buys.h"
#include "scores/score_summary.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

namespace fs = std::filesystem;

// Where a widget stands on Weston's output. A maximised window fills the output
// from its top-left corner (the test's Weston has no panel); inside it, below
// and beside the decoration Qt draws, the widget's own place.
QRect onOutput(const QWidget& w) {
  const QWidget* window = w.window();
  const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
  return QRect(QPoint(frame.left(), frame.top()) + w.mapTo(window, QPoint(0, 0)), w.size());
}

// The share of pixels of two pictures of one size that differ visibly.
double differingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  long long differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col)
      if (std::abs(qRed(p[col]) - qRed(q[col])) > 40 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 40 ||
          std::abs(qBlue(p[col]) - qBlue(q[col])) > 40)
        ++differing;
  }
  return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

// Where the picture stands whole on the screen, if it does: a grid of its
// pixels first, then all of them.
std::optional<QPoint> findOnScreen(const QImage& screen, const QImage& picture) {
  const QImage s = screen.convertToFormat(QImage::Format_RGB32), p = picture.convertToFormat(QImage::Format_RGB32);
  if (p.isNull() || p.width() > s.width() || p.height() > s.height()) return std::nullopt;
  std::vector<QPoint> grid;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) grid.emplace_back(i * (p.width() - 1) / 7, j * (p.height() - 1) / 7);
  for (int y = 0; y + p.height() <= s.height(); ++y)
    for (int x = 0; x + p.width() <= s.width(); ++x) {
      const bool likely =
          std::all_of(grid.begin(), grid.end(), [&](QPoint g) { return s.pixel(x + g.x(), y + g.y()) == p.pixel(g); });
      if (likely && differingShare(s.copy(x, y, p.width(), p.height()), p) < 0.02) return QPoint(x, y);
    }
  return std::nullopt;
}

// Counts the frames the compositor has taken up from a window: each update
// request after the first comes with the frame callback of the frame before.
class FrameCounter : public QObject {
 public:
  explicit FrameCounter(QWindow& window) : window_(window) { window_.installEventFilter(this); }
  ~FrameCounter() override { window_.removeEventFilter(this); }
  int frames() const { return frames_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) ++frames_;
    return false;
  }

 private:
  QWindow& window_;
  int frames_ = 0;
};

// The window is on the compositor's output: two frames of it have been taken
// up since (a window is exposed before its first frame is drawn).
bool drawnOnOutput(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (!handle || !runEventsUntil([&] { return handle->isExposed(); }, 5000)) return false;
  FrameCounter counter(*handle);
  for (int frame = 1; frame <= 3; ++frame) {
    handle->requestUpdate();
    if (!runEventsUntil([&] { return counter.frames() >= frame; }, 2000)) return false;
  }
  return true;
}

// A command that runs beside the event loop.
class Aside {
 public:
  bool busy() const { return process_.state() != QProcess::NotRunning; }
  void start(const QStringList& argv, const QProcessEnvironment& env, std::function<void(bool)> done) {
    done_ = std::move(done);
    QObject::disconnect(&process_, nullptr, nullptr, nullptr);
    QObject::connect(&process_, &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
      if (done_) done_(status == QProcess::NormalExit && code == 0);
    });
    process_.setProcessEnvironment(env);
    process_.setProgram(argv.front());
    process_.setArguments(argv.mid(1));
    process_.start();
  }

 private:
  QProcess process_;
  std::function<void(bool)> done_;
};

// A shot of the output, and what the program painted at the place it checks.
struct Shot {
  std::string name;
  QRect place;     // on the output
  QImage painted;  // the widget as the program painted it when the shot was asked for
  QImage seen;     // what the output showed there
  bool done = false;
};

class WaylandE2E : public ProgramTest {
 protected:
  void TearDown() override {
    ProgramTest::TearDown();
    std::error_code ec;
    fs::remove(flashLog_, ec);
  }

  // The real pointer clicks a control of a maximised window.
  void clickOnOutput(const std::string& formName, const std::string& control) {
    QWidget* w = widget(formName, control);
    require(w && w->isVisible(), formName + "." + control + " is not on the screen");
    require(drawnOnOutput(*w->window()), formName + " is not on the output");
    const QPoint at = onOutput(*w).center();
    require(WaylandDesktop::enterOutput(at.x(), at.y()) && runCommand({"xdotool", "click", "1"}).has_value(),
            "xdotool could not click");
  }
  void keys(const std::vector<std::string>& names, std::function<void(bool)> done = nullptr) {
    QStringList argv{"xdotool", "key", "--delay", "80"};
    for (const std::string& k : names) argv << QString::fromStdString(k);
    aside_.start(
        argv, QProcessEnvironment::systemEnvironment(), done ? std::move(done) : [](bool) {});
  }
  // Asks Weston for a shot of its output; the widget's place in it is kept with
  // the widget as painted now, to be compared once the shot is in.
  void shoot(const std::string& name, QWidget& w) {
    shots_.push_back({name, onOutput(w), w.grab().toImage(), {}, false});
    const std::size_t index = shots_.size() - 1;
    const QString folder = QDir::temp().filePath(QString::fromStdString("skimtrak-shot-XXXXXX"));
    std::string pattern = folder.toStdString();
    require(::mkdtemp(pattern.data()) != nullptr, "no folder for a shot");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_PICTURES_DIR", QString::fromStdString(pattern));
    aside_.start({"weston-screenshooter"}, env, [this, index, pattern](bool ok) {
      Shot& shot = shots_[index];
      shot.done = true;
      const QStringList files = QDir(QString::fromStdString(pattern)).entryList({"*.png"});
      if (ok && files.size() == 1) {
        const QString file = QDir(QString::fromStdString(pattern)).filePath(files.front());
        const QImage output(file);
        output.save(QString::fromStdString((screenshotDir() / ("wayland-" + shot.name + ".png")).string()));
        shot.seen = output.copy(shot.place);
      }
      std::error_code ec;
      fs::remove_all(pattern, ec);
    });
  }
  bool shotsDone() const {
    return !aside_.busy() && std::all_of(shots_.begin(), shots_.end(), [](const Shot& s) { return s.done; });
  }
  // The shot shows the widget as the program painted it.
  void expectShown(const Shot& shot) {
    ASSERT_FALSE(shot.seen.isNull()) << shot.name << ": no screenshot";
    EXPECT_LT(differingShare(shot.seen, shot.painted), 0.02)
        << shot.name << ": the screen does not show the window the program put in front (see wayland-" << shot.name
        << ".png)";
  }

  Aside aside_;
  std::vector<Shot> shots_;
  // The program reads the variable at its first flash, whichever test makes it:
  // one log for them all.
  const fs::path flashLog_ = [] {
    const fs::path log = fs::temp_directory_path() / ("skimtrak-wayland-flash-" + std::to_string(::getpid()) + ".log");
    ::setenv("SKIMTRAK_FLASH_LOG", log.c_str(), 0);
    return fs::path(std::getenv("SKIMTRAK_FLASH_LOG"));
  }();
};

TEST_F(WaylandE2E, EveryReadingPauseOfACycleShowsTheSentenceInFrontAndEveryBoardComesInFrontAfterIt) {
  startProgram();
  Settings& s = app().settings;
  s.ReadTime = 3;
  s.Repetitions = 2;
  app().options.answerKeys = true;
  clickOnOutput(MainMenu::kName, "MindI");

  // The six steps of the first cycle, its question, and the first sentence of
  // the next cycle, which comes in front of the board and the question window.
  constexpr int kPauses = 7;
  int pauses = 0;
  bool inPause = false, pauseShot = false, boardShot = false;
  int boardsAnswered = 0;
  bool questionAnswered = false;
  QElapsedTimer since;
  const auto active = [this](const char* name) {
    const Form* f = rt().activeForm();
    return f && f->name() == name;
  };
  const auto tour = [&] {
    if (aside_.busy()) return;
    if (rt().waiting() && active(SentenceWindow::kName)) {
      if (!inPause) {
        inPause = true;
        pauseShot = false;
        ++pauses;
        since.start();
      }
      // Well inside the pause, which lasts two to three seconds.
      if (!pauseShot && since.elapsed() >= 700) {
        pauseShot = true;
        shoot("sentence-" + std::to_string(pauses), *window(SentenceWindow::kName));
      }
      return;
    }
    if (inPause) since.start();  // the board or the question comes now
    inPause = false;
    if (pauses >= kPauses || since.elapsed() < 500) return;
    MindState& mind = rt().form<MindBoard>().mind();
    if (active(MindBoard::kName) && boardsAnswered < pauses) {
      if (!boardShot) {
        boardShot = true;
        shoot("board-" + std::to_string(pauses), *window(MindBoard::kName));
        return;
      }
      // The right picture (Q W E over A S D, as the board shows them) and the right word.
      static const char* kPictureKeys[] = {"", "q", "w", "a", "e", "s", "d"};
      boardShot = false;
      ++boardsAnswered;
      keys({kPictureKeys[mind.TargetSlots[mind.step()]], std::to_string(mind.TargetButton)});
    } else if (active(WhoBuys::kName) && !questionAnswered) {
      questionAnswered = true;
      keys({std::to_string(mind.BuyerPair)});
    }
  };
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, tour);
  driver.start(20);
  ASSERT_TRUE(runEventsUntil([&] { return pauses == kPauses && pauseShot && shotsDone(); }, 120000))
      << pauses << " reading pauses seen, " << boardsAnswered << " boards answered";
  driver.stop();

  ASSERT_EQ(shots_.size(), static_cast<std::size_t>(2 * kPauses - 1));
  for (const Shot& shot : shots_) expectShown(shot);
  // Every answer went to the window in front: the cycle's thirteen, all right.
  const MindState& mind = rt().form<MindBoard>().mind();
  EXPECT_EQ(mind.MindAnswers, 13);
  EXPECT_EQ(mind.MindCorrect, 13);
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

TEST_F(WaylandE2E, AFlashedRecognitionSpanRunShowsEachTargetOnTheScreenAndThenBlanksIt) {
  startProgram();
  Settings& s = app().settings;
  s.Repetitions = 2;
  s.SpanX2 = 1;
  TrainingOptions& o = app().options;
  o.answerKeys = true;
  o.flash = true;
  o.mask = true;
  o.exposureMs = 1000;
  clickOnOutput(MainMenu::kName, "Recogspan");
  require(runEventsUntil([this] { return isActive(RecognitionSpan::kName); }, 10000),
          "Recognition Span did not come up");
  auto& form = rt().form<RecognitionSpan>();
  auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
  using Face = view::ButtonView::FlashFace;
  const unsigned long firstTrial = form.flash.trial;

  for (int trial = 1; trial <= 3; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    ASSERT_TRUE(runEventsUntil([&] { return target->flashFace() == Face::Caption; }, 5000));
    shoot("span-" + std::to_string(trial) + "-target", *target);
    ASSERT_TRUE(runEventsUntil([&] { return shotsDone(); }, 10000));
    ASSERT_EQ(target->flashFace(), Face::Caption) << "the shot came too late to see the target";
    ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
    shoot("span-" + std::to_string(trial) + "-blank", *target);
    ASSERT_TRUE(runEventsUntil([&] { return shotsDone(); }, 10000));
    keys({std::to_string(form.spanTargetSlot())});
    ASSERT_TRUE(runEventsUntil([&] { return !aside_.busy(); }, 10000));
  }
  ASSERT_TRUE(runEventsUntil([this] { return isActive(MainMenu::kName); }, 10000)) << "the run did not end";

  ASSERT_EQ(shots_.size(), 6u);
  for (std::size_t i = 0; i < shots_.size(); i += 2) {
    const Shot& shown = shots_[i];
    const Shot& blank = shots_[i + 1];
    expectShown(shown);
    expectShown(blank);
    EXPECT_GT(differingShare(shown.seen, blank.seen), 0.01) << shown.name << ": the target never showed, or never went";
  }
  // Three answers, each to the trial on the screen: no late report of an
  // activation started the run again.
  EXPECT_EQ(s.SpanTrials, 3);
  EXPECT_EQ(s.SpanCorrect, 3);
  EXPECT_EQ(form.flash.trial - firstTrial, 3u);
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

// Weston draws its output into its window on the X display: the target's place
// on the output is read back from the X server, as on the desktop tests' Xvfb.
TEST_F(WaylandE2E, TheTargetAndItsMaskKeepToTheirFramesOnTheCompositorsOutput) {
  startProgram();
  Settings& s = app().settings;
  s.Repetitions = 100;
  s.SpanX2 = 1;
  s.SpanLength = 3;
  TrainingOptions& o = app().options;
  o.answerKeys = true;
  o.flash = true;
  o.mask = true;
  o.exposureMs = 100;
  clickOnOutput(MainMenu::kName, "Recogspan");
  require(runEventsUntil([this] { return isActive(RecognitionSpan::kName); }, 10000),
          "Recognition Span did not come up");
  auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
  ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
  idleFor(300);
  ScreenSampler sampler(onOutput(*target));
  ASSERT_TRUE(sampler.connected());
  idleFor(100);
  const std::uint64_t blank = sampler.samples().back().pixels;
  // The output's frame period, as Qt learns it from the compositor.
  const double frame = 1000.0 / window(RecognitionSpan::kName)->screen()->refreshRate();

  constexpr int kFine = 5;
  std::vector<double> targetMs, maskMs, loggedMs;
  int flashes = 0;
  for (; flashes < 25 && static_cast<int>(targetMs.size()) < kFine; ++flashes) {
    SCOPED_TRACE("flash " + std::to_string(flashes));
    const std::size_t before = sampler.samples().size() - 1;
    require(runCommand({"xdotool", "key", "1"}).has_value(), "xdotool could not press a key");
    // The key goes through the compositor: the next trial starts once it arrives.
    ASSERT_TRUE(runEventsUntil([&] { return target->flashFace() == view::ButtonView::FlashFace::Caption; }, 5000));
    ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
    const auto over = SampleClock::now();
    runEventsUntil([&] { return sampler.samples().back().sent > over + std::chrono::milliseconds(60); }, 5000);
    const MaskedFlashSeen seen = maskedFlashSeen(sampler.samples(), before, blank, frame);
    ASSERT_EQ(seen.fault, "");
    if (!seen.judged) continue;  // a step fell between readings, or was read too coarsely
    targetMs.push_back(stepMs(seen.target));
    maskMs.push_back(stepMs(seen.mask));
    const std::vector<FlashLogLine> log = readFlashLog(flashLog_);
    ASSERT_FALSE(log.empty()) << "the flash was not logged to " << flashLog_;
    loggedMs.push_back(log.back().achievedMs);
  }
  sampler.stop();
  ASSERT_EQ(static_cast<int>(targetMs.size()), kFine) << "of " << flashes << " flashes, too few were read finely";
  std::printf("on Weston, frames of %.3f ms: target %.1f ms on the output (logged %.1f ms), mask %.1f ms\n", frame,
              median(targetMs), median(loggedMs), median(maskMs));
  EXPECT_NEAR(median(targetMs), 100, frame);
  EXPECT_NEAR(median(maskMs), kMaskMs, frame);
  // What the program logs is what the output showed, within a frame.
  EXPECT_NEAR(median(loggedMs), median(targetMs), frame);
  rt().userClose(rt().form(RecognitionSpan::kName));
  ASSERT_TRUE(runEventsUntil([this] { return isActive(MainMenu::kName); }, 10000));
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

TEST_F(WaylandE2E, AMessageStaysInFrontOfItsWindowUntilItIsAnswered) {
  startProgram(true);
  clickOnOutput(MainMenu::kName, "ScoreSum");
  require(runEventsUntil([this] { return isActive(ScoreSummary::kName); }, 10000), "the Score Summary did not come up");
  idleFor(500);
  // With no printer the page goes to a PDF file, and a message says where. The
  // message waits in an event loop of its own: the test goes on from a timer.
  QPointer<QMessageBox> box;
  bool answered = false;
  QElapsedTimer since;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (aside_.busy() || answered) return;
    if (!box) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
      if (box) since.start();
    } else if (shots_.empty() && since.elapsed() > 500) {
      shoot("message", *box);
    } else if (shotsDone() && !shots_.empty()) {
      answered = true;
      keys({"Return"});
    }
  });
  driver.start(20);
  clickOnOutput(ScoreSummary::kName, "Command1");
  ASSERT_TRUE(runEventsUntil([&] { return answered && !aside_.busy() && (!box || !box->isVisible()); }, 20000))
      << "the message did not come, or stayed";
  driver.stop();
  const QImage output(QString::fromStdString((screenshotDir() / "wayland-message.png").string()));
  EXPECT_TRUE(findOnScreen(output, shots_.front().painted).has_value())
      << "the message is not whole in front of the window (see wayland-message.png)";
  idleFor(500);
  shoot("after-message", *window(ScoreSummary::kName));
  ASSERT_TRUE(runEventsUntil([&] { return shotsDone(); }, 10000));
  expectShown(shots_.back());
  EXPECT_TRUE(isActive(ScoreSummary::kName));
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
