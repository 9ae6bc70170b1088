#include "view/flash_player.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "view/control_widgets.h"
#include "view/form_window.h"

#if __has_include(<xcb/xcb.h>) && defined(SKIMTRAK_WITH_XCB)
#include <xcb/xcb.h>
#define SKIMTRAK_XCB_ROUND_TRIP 1
#endif

namespace sk::view {

int framesFor(int exposureMs, double framePeriodMs) {
  if (framePeriodMs <= 0) return 1;
  return std::max(1, static_cast<int>(std::lround(exposureMs / framePeriodMs)));
}

FlashPlayer::FlashPlayer(FormWindow& window) : QObject(&window), window_(window) {
  clearTimer_.setSingleShot(true);
  clearTimer_.setTimerType(Qt::PreciseTimer);
  connect(&clearTimer_, &QTimer::timeout, this, [this] { clearTarget(); });
  exposedTimer_.setSingleShot(true);
  connect(&exposedTimer_, &QTimer::timeout, this, [this] { follow(waiting_, waitingTargets_); });
}

double FlashPlayer::framePeriodMs() const {
  const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
  const double rate = screen ? screen->refreshRate() : 60.0;
  return 1000.0 / (rate > 1 ? rate : 60.0);
}

void FlashPlayer::follow(const Form::CaptionFlash& flash, const std::vector<ButtonView*>& targets) {
  if (flash.exposureMs <= 0 || targets.empty()) {
    stop();
    return;
  }
  if (flash.trial == trial_) return;
  // A window that was just shown reaches the display a little later: the first
  // frame of the exposure is the first one the reader can see. Tried for two
  // seconds at most, so a window that never shows does not keep the timer busy.
  const QWindow* handle = window_.windowHandle();
  constexpr int kExposedTries = 400;
  if ((!handle || !handle->isExposed()) && exposedTries_ < kExposedTries) {
    if (flash.trial != waiting_.trial) exposedTries_ = 0;
    ++exposedTries_;
    waiting_ = flash;
    waitingTargets_ = targets;
    setHidden(false);
    exposedTimer_.start(5);
    return;
  }
  exposedTries_ = 0;
  exposedTimer_.stop();
  trial_ = flash.trial;
  targets_ = targets;
  exposureMs_ = flash.exposureMs;
  periodMs_ = framePeriodMs();
  frames_ = framesFor(exposureMs_, periodMs_);
  clearTimer_.stop();
  setHidden(false);
  // The whole new trial in one frame: target, answers and score line together.
  shownAt_ = present(false);
  // The clearing frame is started early by what it takes to reach the display,
  // so that it arrives when the last frame of the exposure ends.
  const auto due =
      shownAt_ +
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(frames_ * periodMs_)) -
      clearTakes_;
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
  clearTimer_.start(std::max<int>(0, static_cast<int>(wait.count())));
}

void FlashPlayer::stop() {
  clearTimer_.stop();
  exposedTimer_.stop();
  exposedTries_ = 0;
  setHidden(false);
  targets_.clear();
  trial_ = 0;
}

void FlashPlayer::clearTarget() {
  const Clock::time_point started = Clock::now();
  setHidden(true);
  const Clock::time_point clearedAt = present(true);
  // A running estimate, so that one slow frame does not shift the next flash much.
  clearTakes_ = clearTakes_ == Clock::duration{} ? clearedAt - started : (clearTakes_ * 3 + (clearedAt - started)) / 4;
  log(std::chrono::duration<double, std::milli>(clearedAt - shownAt_).count());
}

void FlashPlayer::setHidden(bool hidden) {
  for (ButtonView* target : targets_) target->setCaptionHidden(hidden);
}

FlashPlayer::Clock::time_point FlashPlayer::present(bool targetsOnly) {
  // Painted and flushed to the window system now, not at the next pass of the
  // event loop; one flush, so that every part of it lands in the same frame.
  if (targetsOnly) {
    QRegion region;
    for (ButtonView* target : targets_) region += QRect(target->mapTo(&window_, QPoint(0, 0)), target->size());
    window_.repaint(region);
  } else {
    window_.repaint();
  }
#ifdef SKIMTRAK_XCB_ROUND_TRIP
  auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                  ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
    // The server answers only once it has drawn every request before this one.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }
#endif
  return Clock::now();
}

void FlashPlayer::log(double achievedMs) const {
  // The measurement of the exposures: one line a flash, when asked for.
  static const char* path = std::getenv("SKIMTRAK_FLASH_LOG");
  if (!path || !*path) return;
  // Numbers with a decimal point whatever the desktop's language.
  auto fixed = [](double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
  };
  if (FILE* f = std::fopen(path, "a")) {
    const std::string line = std::to_string(exposureMs_) + " " + std::to_string(frames_) + " " + fixed(periodMs_) +
                             " " + fixed(achievedMs) + "\n";
    std::fputs(line.c_str(), f);
    std::fclose(f);
  }
}

}  // namespace sk::view
