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
#include <string>

#include "view/form_window.h"

namespace sk::view {

namespace {

using Ms = std::chrono::duration<double, std::milli>;

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return Ms(to - from).count();
}

}  // namespace

int framesFor(int exposureMs, double framePeriodMs) {
  if (framePeriodMs <= 0) return 1;
  return std::max(1, static_cast<int>(std::lround(exposureMs / framePeriodMs)));
}

FlashPlayer::FlashPlayer(FormWindow& window) : QObject(&window), window_(window), presenter_(window) {
  stepTimer_.setSingleShot(true);
  stepTimer_.setTimerType(Qt::PreciseTimer);
  connect(&stepTimer_, &QTimer::timeout, this, [this] {
    startedAt_ = Clock::now();
    show(next_, false);
  });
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
  // frame of the trial is the first one the reader can see, and until then the
  // target does not show. Tried for two seconds at most, so a window that never
  // shows does not keep the timer busy.
  const QWindow* handle = window_.windowHandle();
  constexpr int kExposedTries = 400;
  if ((!handle || !handle->isExposed()) && exposedTries_ < kExposedTries) {
    if (flash.trial != waiting_.trial) exposedTries_ = 0;
    ++exposedTries_;
    waiting_ = flash;
    waitingTargets_ = targets;
    for (ButtonView* target : targets) target->setFlashFace(flash.readyMs > 0 ? Face::Fixation : Face::Blank);
    exposedTimer_.start(5);
    return;
  }
  exposedTries_ = 0;
  exposedTimer_.stop();
  begin(flash, targets);
}

void FlashPlayer::begin(const Form::CaptionFlash& flash, const std::vector<ButtonView*>& targets) {
  stepTimer_.stop();
  presenter_.cancel();
  startedAt_ = {};
  trial_ = flash.trial;
  targets_ = targets;
  exposureMs_ = flash.exposureMs;
  readyMs_ = flash.readyMs;
  maskMs_ = flash.maskMs;
  periodMs_ = framePeriodMs();
  frames_ = framesFor(exposureMs_, periodMs_);
  maskFrames_ = maskMs_ > 0 ? framesFor(maskMs_, periodMs_) : 0;
  // The new captions stay off the screen until the trial's first frame is
  // presented: a frame the window system takes before that must not show them.
  setFace(Face::Blank);
  // The whole new trial in one frame: its first step, the answers and the score line together.
  show(readyMs_ > 0 ? Face::Fixation : Face::Caption, true);
}

void FlashPlayer::stop() {
  stepTimer_.stop();
  exposedTimer_.stop();
  presenter_.cancel();
  exposedTries_ = 0;
  setFace(Face::Caption);
  for (ButtonView* target : waitingTargets_) target->setFlashFace(Face::Caption);
  waitingTargets_.clear();
  targets_.clear();
  trial_ = 0;
}

void FlashPlayer::show(Face face, bool wholeWindow) {
  QRegion region;
  if (!wholeWindow)
    for (ButtonView* target : targets_) region += QRect(target->mapTo(&window_, QPoint(0, 0)), target->size());
  presenter_.present(
      region, [this, face] { setFace(face); }, [this, face](Clock::time_point at) { presented(face, at); });
}

void FlashPlayer::presented(Face face, Clock::time_point at) {
  // A timed step teaches how long the next one will take to reach the display:
  // a running estimate, so that one slow frame does not shift the next flash much.
  if (startedAt_ != Clock::time_point{}) {
    const Clock::duration took = at - startedAt_;
    takes_ = takes_ == Clock::duration{} ? took : (takes_ * 3 + took) / 4;
    startedAt_ = {};
  }
  const auto frames = [this](int count) { return std::chrono::duration_cast<Clock::duration>(Ms(count * periodMs_)); };
  switch (face) {
    case Face::Fixation:
      showAt(Face::Caption, at + std::chrono::duration_cast<Clock::duration>(Ms(readyMs_)));
      break;
    case Face::Caption:
      shownAt_ = at;
      showAt(maskFrames_ > 0 ? Face::Mask : Face::Blank, at + frames(frames_));
      break;
    case Face::Mask:
      maskedAt_ = at;
      achievedMs_ = msBetween(shownAt_, at);
      showAt(Face::Blank, at + frames(maskFrames_));
      break;
    case Face::Blank:
      if (maskFrames_ > 0)
        maskAchievedMs_ = msBetween(maskedAt_, at);
      else
        achievedMs_ = msBetween(shownAt_, at);
      log();
      break;
  }
}

FlashPlayer::Clock::duration FlashPlayer::lead() const {
  // A compositor takes up what was committed before its next repaint: half a
  // frame early lands in the frame that is due, whatever the repaint's phase.
  if (presenter_.usesFrameCallbacks()) return std::chrono::duration_cast<Clock::duration>(Ms(periodMs_ / 2));
  // Under X the frame is on the display once painted: started early by what that takes.
  return takes_;
}

void FlashPlayer::showAt(Face face, Clock::time_point due) {
  next_ = face;
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - lead() - Clock::now());
  stepTimer_.start(std::max<int>(0, static_cast<int>(wait.count())));
}

void FlashPlayer::setFace(Face face) {
  for (ButtonView* target : targets_) target->setFlashFace(face);
}

void FlashPlayer::log() const {
  // The measurement of the exposures: one line a flash, when asked for.
  static const char* path = std::getenv("SKIMTRAK_FLASH_LOG");
  if (!path || !*path) return;
  // Numbers with a decimal point whatever the desktop's language.
  auto fixed = [](double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
  };
  std::string line =
      std::to_string(exposureMs_) + " " + std::to_string(frames_) + " " + fixed(periodMs_) + " " + fixed(achievedMs_);
  // The mask after it, on the same line: requested ms, frames, achieved ms.
  if (maskFrames_ > 0)
    line += " " + std::to_string(maskMs_) + " " + std::to_string(maskFrames_) + " " + fixed(maskAchievedMs_);
  if (FILE* f = std::fopen(path, "a")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

}  // namespace sk::view
