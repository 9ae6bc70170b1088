#pragma once
// The outside world as the screens see it, behind small interfaces so that tests
// can replace every piece: clock, random source, sound, printer and the host
// that shows the forms (the Qt view in the program, a fake in tests).
#include <string>

namespace sk {

class Form;

// The wall clock (time of day) and a monotonic clock beside it. The wall clock
// can step, back or forward (the end of summer time, an NTP correction), so it
// only tells the time of day and when its seconds change; every interval is
// measured on the monotonic clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, with fractions.
  virtual double secondsSinceMidnight() = 0;
  // Time of day as text in the system's format.
  virtual std::string timeOfDay() = 0;
  // Seconds of the current minute, 0 to 59.
  virtual int secondOfMinute() = 0;
  // Seconds, with fractions, from an arbitrary start (above 0) on a clock that
  // moves on with real time only: a step of the wall clock does not move it.
  virtual double monotonicSeconds() = 0;
};

// Seconds the wall clock has counted from start to now (both seconds since
// midnight); a count that crosses midnight gets the day added back.
double elapsedSeconds(double start, double now);

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [0, 1).
  virtual double next() = 0;
  // Starts a new sequence from a seed (the exercises pass the clock).
  virtual void reseed(double seed) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void beep() = 0;
};

struct PrintOutcome {
  bool printed = false;  // true only when the image really went out
  std::string message;   // what to tell the user (where it went, or why it failed)
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints an image of the form as it stands on screen.
  virtual PrintOutcome printForm(Form& form) = 0;
};

// What the runtime needs from the windowing side.
class Host {
 public:
  virtual ~Host() = default;
  virtual void formLoaded(Form& form) = 0;
  // The form object is about to be discarded: drop every reference to it.
  virtual void formUnloaded(Form& form) = 0;
  // Mirror the loaded forms into their windows: every property that differs
  // from what a window shows is set again; a window whose form did not change
  // is left alone (and not repainted).
  virtual void refresh() = 0;
  // The runtime made this form the active one; bring its window to the front.
  virtual void activationChanged(Form& form) = 0;
  // Sleeps until window events arrive or maxSeconds have passed, whichever comes
  // first, and lets the events that came run.
  virtual void processEvents(double maxSeconds) = 0;
  // Leave the program's event loop.
  virtual void quit() = 0;
  // A message to the user, shown and acknowledged before the call returns (or
  // closed when the program ends while it is open).
  virtual void showMessage(const std::string& text) = 0;
};

}  // namespace sk
