/*
 * Fake clock, random source and host for the tests, in which time and randomness move only when a
 * test says so. FakeClock keeps a steady counter and a wall clock wrapped to one day.
 * ScriptedRandom hands out queued values before falling back to a uniform generator. FakeHost
 * records waits and messages and runs one queued event for each.
 */
#include "support/fakes.h"

#include <cmath>
#include <cstdio>

namespace sk::test {

std::string FakeClock::timeOfDay() {
  const int whole = static_cast<int>(std::floor(now));
  char buf[16];
  // For example, 3725.7 s formats as 01:02:05.
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return buf;
}

int FakeClock::secondOfMinute() { return static_cast<int>(std::floor(now)) % 60; }

void FakeClock::advance(double seconds) {
  steady += seconds;
  stepWallClock(seconds);
}

// Wraps the wall clock into [0, 86400): 86399.5 plus 1 becomes 0.5, and -2 becomes 86398. The
// steady counter is never wrapped.
void FakeClock::stepWallClock(double seconds) {
  now += seconds;
  while (now >= 86400.0) now -= 86400.0;
  while (now < 0) now += 86400.0;
}

double ScriptedRandom::next() {
  // Every call is counted, whether its value is scripted or comes from the fallback.
  ++draws;
  if (!script_.empty()) {
    const double v = script_.front();
    script_.pop_front();
    return v;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(fallback_);
}

void FakeHost::processEvents(double maxSeconds) {
  ++waits;
  sleeps.push_back(maxSeconds);
  // The clock advances by the full maximum before the queued event runs, so the event sees the
  // later time.
  clock_.advance(maxSeconds);
  if (!duringWait.empty()) {
    auto event = std::move(duringWait.front());
    duringWait.erase(duringWait.begin());
    event();
  }
}

// wake is 1-based. No-op events pad the queue so that the step runs on the wake-th wait; wake 3 on
// an empty queue runs two no-ops first. The step is inserted ahead of any event already at that
// position.
void FakeHost::stepWallClockAtWake(int wake, double seconds) {
  while (static_cast<int>(duringWait.size()) < wake - 1) duringWait.push_back([] {});
  duringWait.insert(duringWait.begin() + (wake - 1), [this, seconds] { clock_.stepWallClock(seconds); });
}

void FakeHost::showMessage(const std::string& text) {
  messages.push_back(text);
  if (!duringMessage.empty()) {
    auto event = std::move(duringMessage.front());
    duringMessage.erase(duringMessage.begin());
    event();
  }
}

}  // namespace sk::test
