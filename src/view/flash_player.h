#pragma once
// The timed flash of a trial's target. The model says which controls carry the
// target and for how many milliseconds; the window shows them for the display
// frames that cover that time, counted from the frame that first showed them,
// and then draws them without their captions until the next trial. It knows
// when the frame that showed the target and the frame that cleared it reached
// the display: each is painted and flushed at once, and under X the server is
// asked to confirm it has drawn it (a round trip) before the time is taken.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <vector>

#include "runtime/form.h"

namespace sk::view {

class ButtonView;
class FormWindow;

// How many display frames show a target for the time asked: the nearest whole
// number of frames, at least one.
int framesFor(int exposureMs, double framePeriodMs);

class FlashPlayer : public QObject {
 public:
  explicit FlashPlayer(FormWindow& window);
  // Follows the form's flash after the window was synchronised: a new trial
  // shows its target now and starts counting frames.
  void follow(const Form::CaptionFlash& flash, const std::vector<ButtonView*>& targets);
  void stop();

  // The display's frame period as the window's screen reports it.
  double framePeriodMs() const;

 private:
  using Clock = std::chrono::steady_clock;
  // Paints the window (or only the targets) now and waits until the display has
  // it; the time it got there.
  Clock::time_point present(bool targetsOnly);
  void setHidden(bool hidden);
  void clearTarget();
  void log(double achievedMs) const;

  FormWindow& window_;
  std::vector<ButtonView*> targets_;
  unsigned long trial_ = 0;
  int exposureMs_ = 0;
  int frames_ = 0;
  double periodMs_ = 0;
  Clock::time_point shownAt_;
  // What presenting the clearing frame takes, learnt from the flashes so far.
  Clock::duration clearTakes_{};
  QTimer clearTimer_;
  // A trial that came while the window was not yet on the display waits for it.
  Form::CaptionFlash waiting_;
  std::vector<ButtonView*> waitingTargets_;
  QTimer exposedTimer_;
  int exposedTries_ = 0;
};

}  // namespace sk::view
