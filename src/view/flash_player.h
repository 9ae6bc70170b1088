#pragma once
// The timed flash of a trial's target. The model says which controls carry the
// target, for how many milliseconds, whether a ready moment comes first and
// whether a mask follows; the window shows each step for the display frames
// that cover its time, counted from the frame that first showed it:
//   ready (a run's first trial: the fixation mark, from the window's first frame on)
//   -> target (the exposure) -> mask (if asked) -> blank until the next trial.
// Each step is presented as one frame whose arrival on the display the
// FramePresenter reports (under X a round trip to the server, on Wayland the
// compositor's frame callback), and the next step is timed from that arrival.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <vector>

#include "runtime/form.h"
#include "view/control_widgets.h"
#include "view/frame_presenter.h"

namespace sk::view {

class FormWindow;

// How many display frames show a target for the time asked: the nearest whole
// number of frames, at least one.
int framesFor(int exposureMs, double framePeriodMs);

class FlashPlayer : public QObject {
 public:
  explicit FlashPlayer(FormWindow& window);
  // Follows the form's flash after the window was synchronised: a new trial
  // begins its steps now.
  void follow(const Form::CaptionFlash& flash, const std::vector<ButtonView*>& targets);
  void stop();

  // The display's frame period as the window's screen reports it.
  double framePeriodMs() const;

 private:
  using Clock = FramePresenter::Clock;
  using Face = ButtonView::FlashFace;
  void begin(const Form::CaptionFlash& flash, const std::vector<ButtonView*>& targets);
  // Presents the step; the whole window for a trial's first frame.
  void show(Face face, bool wholeWindow);
  void presented(Face face, Clock::time_point at);
  // The next step, started early enough to reach the display at `due`.
  void showAt(Face face, Clock::time_point due);
  Clock::duration lead() const;
  void setFace(Face face);
  void log() const;

  FormWindow& window_;
  FramePresenter presenter_;
  std::vector<ButtonView*> targets_;
  unsigned long trial_ = 0;
  int exposureMs_ = 0;
  int frames_ = 0;
  int readyMs_ = 0;
  int maskMs_ = 0;
  int maskFrames_ = 0;
  double periodMs_ = 0;
  Clock::time_point shownAt_, maskedAt_, startedAt_;
  double achievedMs_ = 0;
  double maskAchievedMs_ = 0;
  // What presenting a timed step takes, learnt from the steps so far.
  Clock::duration takes_{};
  Face next_ = Face::Caption;
  QTimer stepTimer_;
  // A trial that came while the window was not yet on the display waits for it.
  Form::CaptionFlash waiting_;
  std::vector<ButtonView*> waitingTargets_;
  QTimer exposedTimer_;
  int exposedTries_ = 0;
};

}  // namespace sk::view
