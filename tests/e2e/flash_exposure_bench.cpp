// The flash's achieved exposures on a real display (not run by ctest): the real
// program in-process on Qt's xcb platform, on Xvfb with openbox, Recognition
// Span answered from the keyboard
// with a fixed exposure of 50, 100 and 500 ms, 100 trials each. Each flash is
// measured from the presentation of the frame that shows the target to the
// presentation of the frame that clears it (see view/flash_player.h) and
// written to SKIMTRAK_FLASH_LOG; the summary gives, per exposure, the share of
// trials within one frame period of the request.
// It starts its own Xvfb and openbox, like the desktop tests:
//   SKIMTRAK_TEST_DISPLAY=99 SKIMTRAK_FLASH_LOG=/tmp/flash.log build/tests/e2e/flash_exposure_bench
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

#include "core/main_menu.h"
#include "e2e/desktop_harness.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

constexpr int kTrials = 100;

class FlashExposure : public DesktopProgramTest {};

TEST_F(FlashExposure, AchievedExposuresAt50_100And500Ms) {
  const char* log = std::getenv("SKIMTRAK_FLASH_LOG");
  ASSERT_TRUE(log && *log) << "set SKIMTRAK_FLASH_LOG to a file for the measurements";
  std::remove(log);
  startProgram();
  app().settings.Repetitions = 100;
  app().settings.SpanX2 = 1;
  app().options.answerKeys = true;
  app().options.flash = true;
  std::mt19937 gaps(7);
  for (int exposure : {50, 100, 500}) {
    app().options.exposureMs = exposure;
    openFromMenuOnScreen("Recogspan", RecognitionSpan::kName);
    auto& form = rt().form<RecognitionSpan>();
    auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
    for (int trial = 0; trial < kTrials && form.visible(); ++trial) {
      runEventsUntil([&] { return flashIsOver(*target); }, 5000);
      ASSERT_TRUE(flashIsOver(*target));
      QElapsedTimer gap;
      gap.start();
      const int gapMs = 40 + static_cast<int>(gaps() % 120);
      runEventsUntil([&] { return gap.elapsed() >= gapMs; }, 1000);
      QWidget* w = window(RecognitionSpan::kName);
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, static_cast<Qt::Key>(Qt::Key_0 + form.spanTargetSlot()));
    }
    rt().userClose(form);
    ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  }
  closeProgram();

  struct Tally {
    std::vector<double> errors;
    double period = 0;
    int frames = 0;
  };
  std::map<int, Tally> byExposure;
  for (const FlashLogLine& line : readFlashLog(log)) {
    Tally& t = byExposure[line.requestedMs];
    t.errors.push_back(line.achievedMs - line.requestedMs);
    t.period = line.framePeriodMs;
    t.frames = line.frames;
  }
  for (auto& [requested, t] : byExposure) {
    std::vector<double> abs;
    for (double e : t.errors) abs.push_back(std::fabs(e));
    std::sort(abs.begin(), abs.end());
    const auto within = std::count_if(abs.begin(), abs.end(), [&](double e) { return e <= t.period; });
    const double share = 100.0 * static_cast<double>(within) / static_cast<double>(abs.size());
    std::printf(
        "%4d ms: %zu flashes, %d frames of %.3f ms; within one frame %.1f %%; |error| median %.2f ms, "
        "95th percentile %.2f ms, largest %.2f ms\n",
        requested, abs.size(), t.frames, t.period, share, abs[abs.size() / 2], abs[abs.size() * 95 / 100], abs.back());
    EXPECT_GE(share, 95.0) << requested << " ms";
  }
}

}  // namespace
}  // namespace sk::e2e
