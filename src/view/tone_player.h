#pragma once
// The beep's tone through the desktop's sound server (PulseAudio, or the
// PulseAudio service of PipeWire). Its library is loaded when the first beep
// sounds, not at start-up (a program that never beeps never loads it), and the
// tone is played on a thread of its own: a window never waits for the sound.
// Tones asked for while one plays follow it, so that two beeps are heard as two.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sk::view {

class TonePlayer {
 public:
  // noSound runs (on the thread that plays) for each tone that could not be
  // played: no sound server, or no library to reach one.
  explicit TonePlayer(std::function<void()> noSound);
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // One tone, after those already asked for.
  void play();
  // The sound server turned out to be out of reach: tones only call noSound.
  bool unavailable() const { return unavailable_; }

 private:
  void run();
  std::function<void()> noSound_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int pending_ = 0;
  bool stopping_ = false;
  std::atomic<bool> unavailable_ = false;
  std::thread thread_;
};

// The tone: 880 Hz for 90 ms with soft edges, then 70 ms of silence, as 16-bit
// mono samples at this rate.
inline constexpr int kToneSampleRate = 44100;
std::vector<short> toneSamples();

}  // namespace sk::view
