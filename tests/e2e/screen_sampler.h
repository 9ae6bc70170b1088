#pragma once
// Reads a rectangle of the X screen about every millisecond, on a thread and a
// connection of its own, so that neither the program's event loop nor its
// connection decides when a reading is taken; and what the readings tell of the
// steps of a flash.
#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sk::e2e {

using SampleClock = std::chrono::steady_clock;

double msBetween(SampleClock::time_point from, SampleClock::time_point to);

// Each reading keeps when it was asked for and when the answer came: the server
// took it in between.
class ScreenSampler {
 public:
  struct Sample {
    SampleClock::time_point sent, received;
    std::uint64_t pixels = 0;  // a hash of the rectangle's pixels
  };

  explicit ScreenSampler(QRect area);
  ~ScreenSampler();
  ScreenSampler(const ScreenSampler&) = delete;
  ScreenSampler& operator=(const ScreenSampler&) = delete;

  bool connected() const { return !xcb_connection_has_error(connection_); }
  void stop();
  // The readings so far, in the order they were taken.
  std::vector<Sample> samples() const;
  // The rectangle as it looked in the first reading with these pixels.
  QImage image(std::uint64_t pixels) const;

 private:
  void run();

  QRect area_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  mutable std::mutex mutex_;
  std::vector<Sample> samples_;
  std::map<std::uint64_t, std::vector<std::uint8_t>> images_;
};

// An unbroken run of readings with the same pixels, and how long the screen can
// have shown them: at least from the answer to its first reading to the request
// of its last, at most from the request of the reading before to the answer of
// the reading after.
struct SeenStep {
  std::uint64_t pixels = 0;
  std::size_t first = 0, last = 0;
  double shortestMs = 0, longestMs = 0;
};
// The runs of readings from `from` on, in order.
std::vector<SeenStep> stepsSeen(const std::vector<ScreenSampler::Sample>& samples, std::size_t from);

// A masked flash as the readings from `from` on saw it: blank, the target, its
// mask, blank again; nothing else and nothing twice.
struct MaskedFlashSeen {
  std::string fault;    // what the place showed that such a flash never shows
  bool read = false;    // a reading came while each step stood there
  bool judged = false;  // and each step was read within a frame of its edges
  SeenStep target, mask;
};
MaskedFlashSeen maskedFlashSeen(const std::vector<ScreenSampler::Sample>& samples, std::size_t from,
                                std::uint64_t blank, double framePeriodMs);
// The time a step stood there, halfway between its bounds.
inline double stepMs(const SeenStep& step) { return (step.shortestMs + step.longestMs) / 2; }

double median(std::vector<double> values);

}  // namespace sk::e2e
