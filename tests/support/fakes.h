#pragma once
// Fake services: a clock the test advances, a scripted random sequence, a beep
// counter, a recording printer and a host without windows.
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/services.h"

namespace sk::test {

// Time passing moves both clocks (advance); setting the time of day or stepping
// the wall clock back or forward (the end of summer time, an NTP correction)
// leaves the monotonic clock where it is.
class FakeClock : public Clock {
 public:
  double now = 12 * 3600.0;  // the wall clock, seconds since midnight
  double steady = 1000.0;    // the monotonic clock
  double secondsSinceMidnight() override { return now; }
  std::string timeOfDay() override;
  int secondOfMinute() override;
  double monotonicSeconds() override { return steady; }
  void advance(double seconds);
  void setTime(int hour, int minute, double second) { now = hour * 3600.0 + minute * 60.0 + second; }
  // The wall clock alone jumps by seconds: back when negative, forward when positive.
  void stepWallClock(double seconds);
};

class ScriptedRandom : public RandomSource {
 public:
  // Values handed out first, in order; after them a fixed pseudo-random sequence.
  void script(std::vector<double> values) { script_.assign(values.begin(), values.end()); }
  double next() override;
  void reseed(double) override { ++reseeds; }
  int draws = 0;
  int reseeds = 0;
  bool scriptUsedUp() const { return script_.empty(); }

 private:
  std::deque<double> script_;
  std::mt19937 fallback_{12345};
};

class BeepCounter : public Sound {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

class RecordingPrinter : public Printer {
 public:
  PrintOutcome printForm(Form& form) override {
    printed.push_back(form.name());
    return outcome;
  }
  std::vector<std::string> printed;
  PrintOutcome outcome{true, "printed"};
};

class FakeHost : public Host {
 public:
  explicit FakeHost(FakeClock& clock) : clock_(clock) {}
  void formLoaded(Form& form) override { loads.push_back(form.name()); }
  void formUnloaded(Form& form) override { unloads.push_back(form.name()); }
  void refresh() override { ++refreshes; }
  void activationChanged(Form& form) override { activations.push_back(form.name()); }
  // Waiting lets the fake clock run on by the wait's length; events the test
  // queued for "while waiting" run here.
  void processEvents(double maxSeconds) override;
  void quit() override { quitCalled = true; }
  // Events the test queued for "while a message is open" run here, one per message.
  void showMessage(const std::string& text) override;
  // The wall clock steps (back when negative) while the wait wakes for the
  // wake-th time from now (1: the next wake); monotonic time does not move.
  void stepWallClockAtWake(int wake, double seconds);

  std::vector<std::string> loads, unloads, activations, messages;
  std::vector<std::function<void()>> duringWait;     // run one per processEvents call
  std::vector<std::function<void()>> duringMessage;  // run one per message, while it is open
  int refreshes = 0;
  int waits = 0;
  std::vector<double> sleeps;  // what each processEvents call was given
  bool quitCalled = false;

 private:
  FakeClock& clock_;
};

}  // namespace sk::test
