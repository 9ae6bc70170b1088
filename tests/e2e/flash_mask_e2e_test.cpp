// The steps of a flash as they reach the screen: the ready moment before a run's
// first target and the mask after each exposure. The real program on Qt's xcb
// platform, on Xvfb with openbox, while a thread of the test reads the target's
// place back from the X server (see flash_screen_e2e_test.cpp for what a frame
// is on Xvfb and how the readings bound the time a picture stood there).
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "e2e/desktop_harness.h"
#include "e2e/screen_sampler.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

QRect onScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

void save(const QImage& image, const std::string& name) {
  image.save(QString::fromStdString((screenshotDir() / name).string()));
}

class FlashSteps : public DesktopProgramTest {
 protected:
  void TearDown() override {
    DesktopProgramTest::TearDown();
    std::error_code ec;
    std::filesystem::remove(logPath_, ec);
  }
  static double framePeriodMs() { return 1000.0 / QGuiApplication::primaryScreen()->refreshRate(); }
  const std::filesystem::path logPath_ = flashLogOfThisProcess();
};

TEST_F(FlashSteps, AfterTheExposureTheMaskCoversTheTargetForItsFramesThenThePlaceGoesBlank) {
  startProgram();
  const double frame = framePeriodMs();
  Settings& s = app().settings;
  s.Repetitions = 100;
  s.SpanX2 = 1;
  s.SpanLength = 3;
  TrainingOptions& o = app().options;
  o.answerKeys = true;
  o.flash = true;
  o.mask = true;
  o.exposureMs = 100;
  openFromMenuOnScreen("Recogspan", RecognitionSpan::kName);
  auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
  QWidget* exercise = window(RecognitionSpan::kName);
  ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
  idleFor(300);
  ScreenSampler sampler(onScreen(*target));
  ASSERT_TRUE(sampler.connected());
  idleFor(60);
  const std::uint64_t blank = sampler.samples().front().pixels;

  constexpr int kFine = 5;
  constexpr int kMostFlashes = 25;
  std::vector<double> targetMs, maskMs;
  std::set<std::uint64_t> targets, masks;
  int flashes = 0;
  for (; flashes < kMostFlashes && static_cast<int>(targetMs.size()) < kFine; ++flashes) {
    SCOPED_TRACE("flash " + std::to_string(flashes));
    const std::size_t before = sampler.samples().size() - 1;
    QTest::keyClick(exercise->focusWidget() ? exercise->focusWidget() : exercise, Qt::Key_1);
    ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
    const auto over = SampleClock::now();
    idleFor(60);
    runEventsUntil([&] { return sampler.samples().back().sent > over; }, 5000);
    const MaskedFlashSeen seen = maskedFlashSeen(sampler.samples(), before, blank, frame);
    ASSERT_EQ(seen.fault, "");
    if (!seen.read) continue;  // a step fell between two readings
    targets.insert(seen.target.pixels);
    masks.insert(seen.mask.pixels);
    if (targetMs.empty()) {
      save(sampler.image(seen.target.pixels), "flash-mask-1-target.png");
      save(sampler.image(seen.mask.pixels), "flash-mask-2-mask.png");
      save(sampler.image(blank), "flash-mask-3-blank.png");
    }
    if (!seen.judged) continue;
    targetMs.push_back(stepMs(seen.target));
    maskMs.push_back(stepMs(seen.mask));
  }
  sampler.stop();
  ASSERT_EQ(static_cast<int>(targetMs.size()), kFine) << "of " << flashes << " flashes, too few were read finely";
  // Every target is another string of three letters; every mask is the same row of three marks.
  EXPECT_EQ(masks.size(), 1u);
  EXPECT_GT(targets.size(), 1u);
  EXPECT_EQ(masks.count(blank), 0u);
  // Each step keeps to its frames: as many as cover its time, within one frame.
  EXPECT_NEAR(median(targetMs), 100, frame);
  EXPECT_NEAR(median(maskMs), kMaskMs, frame);
  const std::vector<FlashLogLine> log = readFlashLog(logPath_);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().maskRequestedMs, kMaskMs);
  EXPECT_EQ(log.back().maskFrames, view::framesFor(kMaskMs, frame));
  rt().userClose(rt().form(RecognitionSpan::kName));
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

TEST_F(FlashSteps, AFlashedRunShowsItsFixationMarkForHalfASecondOnceTheWindowIsOnScreenBeforeTheFirstTarget) {
  startProgram();
  const double frame = framePeriodMs();
  TrainingOptions& o = app().options;
  o.flash = true;
  o.exposureMs = 200;
  // Once to learn where the target stands; the window opens the same way again.
  openFromMenuOnScreen("CharRec", CharacterRecognition::kName);
  const QRect place = onScreen(*widget(CharacterRecognition::kName, "Command2"));
  rt().userClose(rt().form(CharacterRecognition::kName));
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  idleFor(200);

  ScreenSampler sampler(place);
  ASSERT_TRUE(sampler.connected());
  idleFor(60);
  const std::uint64_t menu = sampler.samples().back().pixels;
  openFromMenuOnScreen("CharRec", CharacterRecognition::kName);
  auto* target = widget<view::ButtonView>(CharacterRecognition::kName, "Command2");
  ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
  idleFor(60);
  sampler.stop();

  // The menu, the window coming up, the fixation mark, the target, blank.
  const std::vector<SeenStep> steps = stepsSeen(sampler.samples(), 0);
  ASSERT_GE(steps.size(), 4u);
  ASSERT_EQ(steps.front().pixels, menu);
  const SeenStep& blank = steps.back();
  const SeenStep& shown = steps[steps.size() - 2];
  const SeenStep& ready = steps[steps.size() - 3];
  save(sampler.image(ready.pixels), "flash-ready-1-fixation.png");
  save(sampler.image(shown.pixels), "flash-ready-2-target.png");
  save(sampler.image(blank.pixels), "flash-ready-3-blank.png");
  EXPECT_NE(ready.pixels, blank.pixels) << "no fixation mark stood where the target came";
  EXPECT_NE(ready.pixels, menu);
  // From the window's first frame on, about half a second; the frames that show
  // the window coming up show the mark too.
  EXPECT_GE(ready.longestMs, kReadyMs - frame);
  EXPECT_LE(ready.shortestMs, kReadyMs + 3 * frame);
  EXPECT_NEAR(stepMs(shown), 200, 2 * frame);
  rt().userClose(rt().form(CharacterRecognition::kName));
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
