/*
 * Reads the local wall clock from std::chrono::system_clock through localNow, which turns the
 * current instant into local broken-down time and, when asked, the fraction of a second past it.
 * Monotonic readings come from std::chrono::steady_clock instead. Random numbers come from a
 * 64-bit Mersenne Twister seeded from std::random_device.
 */
#include "runtime/system_services.h"

#include <chrono>
#include <cstring>
#include <ctime>

namespace sk {
namespace {

std::tm localNow(double* fraction) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  if (fraction) {
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
    *fraction = std::chrono::duration<double>(sinceSecond).count();
  }
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace

double SystemClock::secondsSinceMidnight() {
  double fraction = 0;
  const std::tm t = localNow(&fraction);
  // For example, 13:05:07 with a fraction of 0.25 gives 46800 + 300 + 7 + 0.25 = 47107.25.
  return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + fraction;
}

std::string SystemClock::timeOfDay() {
  const std::tm t = localNow(nullptr);
  char buf[64];
  // %X is the locale's time representation, so the text follows the system's format.
  std::strftime(buf, sizeof buf, "%X", &t);
  return buf;
}

int SystemClock::secondOfMinute() { return localNow(nullptr).tm_sec; }

double SystemClock::monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

StandardRandom::StandardRandom() : engine_(std::random_device{}()) {}

double StandardRandom::next() {
  // 53 random bits: always below 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void StandardRandom::reseed(double seed) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  // The double's bit pattern becomes the seed, so every distinct double seeds differently.
  std::memcpy(&bits, &seed, sizeof bits);
  // Mixing in a fresh random_device value means the same seed does not replay the same sequence.
  engine_.seed(bits ^ static_cast<std::uint64_t>(std::random_device{}()));
}

}  // namespace sk
