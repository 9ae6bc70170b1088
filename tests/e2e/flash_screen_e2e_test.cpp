// The flash of the target as it reaches the screen: the real program on Qt's xcb
// platform, on Xvfb with openbox, while a thread of the test reads the target
// button's pixels back from the X server over a connection of its own.
//
// What a frame is here: Xvfb has no vertical blank, so a frame is a slot of the
// screen's frame period (1000 / QScreen::refreshRate, 16.667 ms on Xvfb). The
// player shows the target for the whole number of periods nearest the request,
// counted from the moment the server confirmed it had drawn the frame with the
// target, and then has the server draw the frame without it. The screen is read
// between those two moments and after, so the time the target stood there is
// known within the gaps between two readings, whatever the player's counters say.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/main_menu.h"
#include "e2e/desktop.h"
#include "e2e/desktop_harness.h"
#include "e2e/screen_sampler.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

using Clock = SampleClock;

// What the screen readings tell of one flash.
struct SeenFlash {
  std::string fault;  // what the screen showed that a flash never shows
  bool seen = false;  // some reading showed the target
  // The target stood on the screen at least shortestMs and at most longestMs.
  double shortestMs = 0, longestMs = 0;
  std::uint64_t shownPixels = 0;
};

// The flash of a key pressed at `pressed` whose clearing frame was on the screen
// by `cleared` (the program had it confirmed by then), from readings that go on
// past `cleared`. The target appeared between the last reading answered before
// the press (which must show it cleared) and the first that shows it, and went
// between the last that shows it and the next; one unbroken run, and it does not
// come back. A reading held back by a busy machine only widens the bounds, or
// misses a short flash altogether (seen stays false).
SeenFlash findFlash(const std::vector<ScreenSampler::Sample>& samples, Clock::time_point pressed,
                    Clock::time_point clearedBy, std::uint64_t clearedPixels) {
  SeenFlash flash;
  const auto shown = [&](std::size_t i) { return samples[i].pixels != clearedPixels; };
  std::size_t before = samples.size();
  for (std::size_t i = 0; i < samples.size() && samples[i].received < pressed; ++i) before = i;
  if (before == samples.size() || samples.back().sent <= clearedBy) {
    flash.fault = "the readings do not cover the flash";
    return flash;
  }
  if (shown(before)) {
    flash.fault = "the target was on the screen before the key was pressed";
    return flash;
  }
  std::size_t first = before + 1;
  while (first < samples.size() && !shown(first)) ++first;
  if (first == samples.size()) return flash;
  std::size_t last = first;
  while (last + 1 < samples.size() && shown(last + 1)) ++last;
  if (samples[last].sent > clearedBy) flash.fault = "the target was still on the screen after it was cleared";
  for (std::size_t i = last + 1; i < samples.size(); ++i)
    if (shown(i)) flash.fault = "the target came back after it was cleared";
  if (!flash.fault.empty()) return flash;
  flash.seen = true;
  flash.shortestMs = msBetween(samples[first].received, samples[last].sent);
  flash.longestMs = msBetween(samples[first - 1].sent, samples[last + 1].received);
  flash.shownPixels = samples[first].pixels;
  return flash;
}

class FlashOnScreen : public DesktopProgramTest {
 protected:
  // Flashes read finely enough (the readings around each edge of the flash less
  // than a frame apart) that each exposure needs; a busy machine delays some
  // readings, so more flashes are shown until there are enough, up to kMostFlashes.
  static constexpr int kFineFlashes = 7;
  static constexpr int kMostFlashes = 30;
  // Cleared readings before each key press and after each flash.
  static constexpr int kClearedGapMs = 60;
  void TearDown() override {
    DesktopProgramTest::TearDown();
    std::error_code ec;
    std::filesystem::remove(logPath_, ec);
  }
  static void idle(int ms) { idleFor(ms); }
  const std::filesystem::path logPath_ = flashLogOfThisProcess();
};

TEST_F(FlashOnScreen, TheTargetStaysOnTheScreenForTheRequestedExposureWithinOneFrame) {
  startProgram();
  const double framePeriodMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
  Settings& s = app().settings;
  s.Repetitions = 100;
  s.SpanX2 = 1;
  TrainingOptions& o = app().options;
  o.answerKeys = true;
  o.flash = true;

  for (const int requestedMs : {50, 100, 200}) {
    SCOPED_TRACE(std::to_string(requestedMs) + " ms");
    o.exposureMs = requestedMs;
    openFromMenuOnScreen("Recogspan", RecognitionSpan::kName);
    auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
    QWidget* exercise = window(RecognitionSpan::kName);
    // The first trial flashes as the window comes up; the readings start once it
    // is over and the window has settled.
    ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
    idle(300);
    ScreenSampler sampler(QRect(target->mapToGlobal(QPoint(0, 0)), target->size()));
    ASSERT_TRUE(sampler.connected());
    idle(kClearedGapMs);
    const std::vector<ScreenSampler::Sample> first = sampler.samples();
    ASSERT_FALSE(first.empty());
    const std::uint64_t cleared = first.front().pixels;

    // Per flash read finely: the least and the most time the screen can have
    // shown the target, the achieved time the program logged, and how far that
    // lies outside the readings' bounds.
    std::vector<double> shortest, longest, achieved, logOffScreen;
    int flashes = 0;
    for (; flashes < kMostFlashes && static_cast<int>(shortest.size()) < kFineFlashes; ++flashes) {
      SCOPED_TRACE("flash " + std::to_string(flashes));
      const std::size_t loggedBefore = readFlashLog(logPath_).size();
      const Clock::time_point pressed = Clock::now();
      QTest::keyClick(exercise->focusWidget() ? exercise->focusWidget() : exercise, Qt::Key_1);
      ASSERT_TRUE(runEventsUntil([&] { return flashIsOver(*target); }, 5000));
      const Clock::time_point clearedBy = Clock::now();
      const std::vector<FlashLogLine> log = readFlashLog(logPath_);
      ASSERT_EQ(log.size(), loggedBefore + 1) << "the flash was not logged to " << logPath_;
      const FlashLogLine& logged = log.back();
      // The program's frames are the screen's, and as many as cover the request.
      EXPECT_EQ(logged.requestedMs, requestedMs);
      EXPECT_NEAR(logged.framePeriodMs, framePeriodMs, 0.01);
      EXPECT_LE(std::fabs(logged.frames * framePeriodMs - requestedMs), framePeriodMs / 2);

      idle(kClearedGapMs);
      runEventsUntil([&] { return sampler.samples().back().sent > clearedBy; }, 5000);
      const SeenFlash seen = findFlash(sampler.samples(), pressed, clearedBy, cleared);
      ASSERT_EQ(seen.fault, "");
      if (!seen.seen) continue;  // no reading came while the target stood there
      if (shortest.empty()) {
        const auto dir = screenshotDir();
        sampler.image(seen.shownPixels).save(QString::fromStdString((dir / "flash-on-screen-shown.png").string()));
        sampler.image(cleared).save(QString::fromStdString((dir / "flash-on-screen-cleared.png").string()));
      }
      if (seen.longestMs - seen.shortestMs > framePeriodMs) continue;  // read too coarsely to judge
      shortest.push_back(seen.shortestMs);
      longest.push_back(seen.longestMs);
      achieved.push_back(logged.achievedMs);
      logOffScreen.push_back(std::max({0.0, seen.shortestMs - logged.achievedMs, logged.achievedMs - seen.longestMs}));
    }
    sampler.stop();
    rt().userClose(rt().form(RecognitionSpan::kName));
    ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));

    ASSERT_EQ(static_cast<int>(shortest.size()), kFineFlashes)
        << "of " << flashes << " flashes, too few were read within a frame of their edges";
    // A busy machine can hold back a frame, or the program's reading of the time,
    // now and then: the typical flash keeps to the request within one frame, and
    // the program reports what the screen showed within one frame.
    const double typicalShortest = median(shortest), typicalLongest = median(longest);
    std::printf(
        "%4d ms asked, %d frames of %.3f ms: on the screen %.1f to %.1f ms (%.2f to %.2f frames), logged %.1f ms; "
        "%d of %d flashes read finely\n",
        requestedMs, readFlashLog(logPath_).back().frames, framePeriodMs, typicalShortest, typicalLongest,
        typicalShortest / framePeriodMs, typicalLongest / framePeriodMs, median(achieved), kFineFlashes, flashes);
    EXPECT_LE(typicalShortest, requestedMs + framePeriodMs) << "the target stays on the screen too long";
    EXPECT_GE(typicalLongest, requestedMs - framePeriodMs) << "the target leaves the screen too early";
    EXPECT_LE(median(logOffScreen), framePeriodMs) << "the log does not say how long the screen showed the target";
  }
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
