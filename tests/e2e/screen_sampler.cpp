/*
 * Samples a screen area from a thread of its own over an XCB connection, about once per
 * millisecond. Each sample keeps a hash of the pixels and the times its request was sent and its
 * reply received. The first few distinct pictures are kept by hash. stepsSeen groups the samples
 * into runs of one picture, with the shortest and longest time each could have been shown.
 * maskedFlashSeen expects blank, target, mask, blank. samples() and image() share a mutex with the
 * thread, and the destructor stops the thread before disconnecting.
 */
#include "e2e/screen_sampler.h"

#include <algorithm>
#include <cstdlib>

namespace sk::e2e {

double msBetween(SampleClock::time_point from, SampleClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

namespace {

// Two samples with equal hashes count as the same picture in every comparison below.
std::uint64_t hash(const std::uint8_t* data, int length) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (int i = 0; i < length; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

}  // namespace

ScreenSampler::ScreenSampler(QRect area) : area_(area) {
  connection_ = xcb_connect(nullptr, nullptr);
  // After a connection error no thread starts, so samples stay empty.
  if (xcb_connection_has_error(connection_)) return;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // Started last, so the thread sees the connection and root already set.
  thread_ = std::thread([this] { run(); });
}

ScreenSampler::~ScreenSampler() {
  stop();
  xcb_disconnect(connection_);
}

void ScreenSampler::stop() {
  // run checks the flag once per reading, so the join waits at most for the reply in flight.
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<ScreenSampler::Sample> ScreenSampler::samples() const {
  const std::lock_guard lock(mutex_);
  return samples_;
}

QImage ScreenSampler::image(std::uint64_t pixels) const {
  const std::lock_guard lock(mutex_);
  const auto found = images_.find(pixels);
  if (found == images_.end()) return {};
  // The kept bytes are read as 32-bit pixels of the area's size. copy() gives the image its own
  // pixels, since the map's buffer is only safe to read under the lock.
  return QImage(reinterpret_cast<const uchar*>(found->second.data()), area_.width(), area_.height(),
                QImage::Format_RGB32)
      .copy();
}

void ScreenSampler::run() {
  while (!stopping_) {
    Sample sample;
    sample.sent = SampleClock::now();
    const auto cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area_.x()),
                      static_cast<std::int16_t>(area_.y()), static_cast<std::uint16_t>(area_.width()),
                      static_cast<std::uint16_t>(area_.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
    sample.received = SampleClock::now();
    // A failed request ends the thread; the samples gathered so far remain.
    if (!reply) return;
    const std::uint8_t* data = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    sample.pixels = hash(data, length);
    {
      const std::lock_guard lock(mutex_);
      // Few distinct pictures: the cleared target, the marks and one per trial.
      if (images_.size() < 64 && length == area_.width() * area_.height() * 4)
        images_.try_emplace(sample.pixels, data, data + length);
      samples_.push_back(sample);
    }
    free(reply);
    // The next request goes out 1 ms after this one was sent, or at once if the reply took longer.
    std::this_thread::sleep_until(sample.sent + std::chrono::milliseconds(1));
  }
}

std::vector<SeenStep> stepsSeen(const std::vector<ScreenSampler::Sample>& samples, std::size_t from) {
  std::vector<SeenStep> steps;
  for (std::size_t i = from; i < samples.size(); ++i) {
    if (steps.empty() || steps.back().pixels != samples[i].pixels) steps.push_back({samples[i].pixels, i, i, 0, 0});
    steps.back().last = i;
  }
  for (SeenStep& step : steps) {
    // The shortest time runs from the first reply to the last request. Example: received at 10.4
    // ms and sent at 26.0 ms gives 15.6 ms surely on screen.
    step.shortestMs = msBetween(samples[step.first].received, samples[step.last].sent);
    // The longest time reaches from the neighbours' send and receive times, where the picture may
    // already have changed. At the list's ends, the step's own sample is used instead.
    const auto before = step.first > 0 ? samples[step.first - 1].sent : samples[step.first].sent;
    const auto after = step.last + 1 < samples.size() ? samples[step.last + 1].received : samples[step.last].received;
    step.longestMs = msBetween(before, after);
  }
  return steps;
}

MaskedFlashSeen maskedFlashSeen(const std::vector<ScreenSampler::Sample>& samples, std::size_t from,
                                std::uint64_t blank, double framePeriodMs) {
  MaskedFlashSeen seen;
  const std::vector<SeenStep> steps = stepsSeen(samples, from);
  if (steps.empty() || steps.front().pixels != blank || steps.back().pixels != blank)
    seen.fault = "the place was not blank before and after the flash";
  else if (steps.size() > 4)
    seen.fault = "the place showed " + std::to_string(steps.size()) + " pictures in turn";
  else if (steps.size() == 4 && steps[1].pixels == steps[2].pixels)
    seen.fault = "the mask looks like the target";
  // With fewer steps, a step fell between two readings: nothing to judge.
  if (!seen.fault.empty() || steps.size() != 4) return seen;
  seen.read = true;
  seen.target = steps[1];
  seen.mask = steps[2];
  // A step counts as judged only when its timing uncertainty fits within one frame period, for
  // example 16.7 ms.
  const auto fine = [&](const SeenStep& s) { return s.longestMs - s.shortestMs <= framePeriodMs; };
  seen.judged = fine(seen.target) && fine(seen.mask);
  return seen;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // For an even count this takes the upper of the two middle values: {1, 2, 3, 4} gives 3. Empty
  // gives 0.
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace sk::e2e
