/*
 * Plays the beep tone through the sound server's simple API, which is loaded with dlopen inside a
 * worker thread. play() counts one pending tone and starts that thread on its first call. The
 * thread opens a ServerStream once, computes the samples once, and then plays one tone per pending
 * count, releasing the mutex while it plays. The destructor sets stopping_ and joins the thread.
 * If the stream cannot be opened or a write fails, unavailable_ becomes true and each later tone
 * only calls noSound_.
 */
#include "view/tone_player.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sk::view {
namespace {

// The few declarations of the sound server's simple interface (pulse/simple.h,
// an interface that has not changed since 2006), taken from its library at run
// time.
struct pa_simple;
struct SampleFormat {  // the library's sample description
  int format;
  std::uint32_t rate;
  std::uint8_t channels;
};
constexpr int kSampleS16LE = 3;     // PA_SAMPLE_S16LE
constexpr int kStreamPlayback = 1;  // PA_STREAM_PLAYBACK
using NewFunction = pa_simple* (*)(const char* server, const char* name, int direction, const char* device,
                                   const char* streamName, const SampleFormat* format, const void* channelMap,
                                   const void* bufferAttributes, int* error);
using WriteFunction = int (*)(pa_simple* stream, const void* data, std::size_t bytes, int* error);
using DrainFunction = int (*)(pa_simple* stream, int* error);
using FreeFunction = void (*)(pa_simple* stream);

// A playback stream of the sound server, or none.
class ServerStream {
 public:
  ServerStream() {
    // RTLD_LOCAL keeps the library's symbols out of the global namespace. When loading fails,
    // stream_ stays null and open() reports false.
    library_ = ::dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    const auto open = reinterpret_cast<NewFunction>(::dlsym(library_, "pa_simple_new"));
    write_ = reinterpret_cast<WriteFunction>(::dlsym(library_, "pa_simple_write"));
    drain_ = reinterpret_cast<DrainFunction>(::dlsym(library_, "pa_simple_drain"));
    free_ = reinterpret_cast<FreeFunction>(::dlsym(library_, "pa_simple_free"));
    // If any symbol is missing, no stream is made. The destructor then never calls free_, since
    // stream_ is still null.
    if (!open || !write_ || !drain_ || !free_) return;
    const SampleFormat format{kSampleS16LE, kToneSampleRate, 1};
    int error = 0;
    // The stream takes mono signed 16-bit little-endian samples at kToneSampleRate, matching what
    // toneSamples produces.
    stream_ = open(nullptr, "Skimtrak", kStreamPlayback, nullptr, "beep", &format, nullptr, nullptr, &error);
  }
  ~ServerStream() {
    if (stream_) free_(stream_);
    if (library_) ::dlclose(library_);
  }
  ServerStream(const ServerStream&) = delete;
  ServerStream& operator=(const ServerStream&) = delete;

  bool open() const { return stream_ != nullptr; }
  // Plays the samples to their end.
  bool play(const std::vector<short>& samples) {
    int error = 0;
    // Drain blocks until the server has played the written samples, so the worker plays one tone
    // at a time. Any non-zero return counts as failure.
    return write_(stream_, samples.data(), samples.size() * sizeof(short), &error) == 0 && drain_(stream_, &error) == 0;
  }

 private:
  void* library_ = nullptr;
  pa_simple* stream_ = nullptr;
  WriteFunction write_ = nullptr;
  DrainFunction drain_ = nullptr;
  FreeFunction free_ = nullptr;
};

}  // namespace

std::vector<short> toneSamples() {
  // At 44100 Hz: 3969 samples of tone and 7056 in all, so 3087 samples of silence follow. The fade
  // is 352 samples.
  constexpr int toneSamples = kToneSampleRate * 90 / 1000;
  constexpr int totalSamples = kToneSampleRate * 160 / 1000;
  constexpr int fade = kToneSampleRate * 8 / 1000;
  std::vector<short> samples(totalSamples, 0);
  for (int i = 0; i < toneSamples; ++i) {
    // The ramp rises over the first fade samples and falls over the last. Example: at i = 176,
    // edge = 0.5; in the middle, edge = 1, giving a peak near 0.35 × 32767 ≈ 11468.
    const double edge = std::min({1.0, i / double(fade), (toneSamples - i) / double(fade)});
    samples[static_cast<std::size_t>(i)] =
        static_cast<short>(0.35 * edge * std::sin(2 * M_PI * 880.0 * i / kToneSampleRate) * 32767);
  }
  return samples;
}

TonePlayer::TonePlayer(std::function<void()> noSound) : noSound_(std::move(noSound)) {}

TonePlayer::~TonePlayer() {
  {
    std::lock_guard lock(mutex_);
    // stopping_ is set under the lock so the worker cannot miss it between its predicate check and
    // its wait.
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void TonePlayer::play() {
  {
    std::lock_guard lock(mutex_);
    ++pending_;
    // The thread starts under the lock on the first call only, which is when the library first
    // gets loaded.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void TonePlayer::run() {
  ServerStream stream;
  unavailable_ = !stream.open();
  const std::vector<short> tone = toneSamples();
  std::unique_lock lock(mutex_);
  for (;;) {
    // stopping_ is tested before pending_, so tones still queued when the player is destroyed are
    // not played.
    wake_.wait(lock, [this] { return stopping_ || pending_ > 0; });
    if (stopping_) return;
    --pending_;
    // The lock is released during playback so play() can queue further tones without waiting for
    // the sound.
    lock.unlock();
    if (unavailable_ || !stream.play(tone)) {
      // Once set, unavailable_ stays true: later tones skip the server and go straight to
      // noSound_, without reopening the stream.
      unavailable_ = true;
      noSound_();
    }
    lock.lock();
  }
}

}  // namespace sk::view
