#pragma once
// Production services that need no windowing: the local clock (with the system's
// monotonic clock beside it) and the random source.
#include <random>

#include "runtime/services.h"

namespace sk {

class SystemClock : public Clock {
 public:
  double secondsSinceMidnight() override;
  std::string timeOfDay() override;
  int secondOfMinute() override;
  double monotonicSeconds() override;
};

class StandardRandom : public RandomSource {
 public:
  StandardRandom();
  double next() override;
  void reseed(double seed) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace sk
