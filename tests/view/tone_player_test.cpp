// The beep's player when the sound server is out of reach: every tone asked
// for ends in the stand-in (the system bell), one for each, and the player
// then knows there is no sound to be had.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "view/tone_player.h"

namespace sk::view {
namespace {

TEST(TonePlayer, WithNoSoundServerEachToneRingsTheStandIn) {
  // A server address where none listens: the connection is refused at once.
  ::setenv("PULSE_SERVER", "unix:/nonexistent/skimtrak-test-pulse", 1);
  std::mutex mutex;
  int rung = 0;
  {
    TonePlayer player([&] {
      std::lock_guard lock(mutex);
      ++rung;
    });
    player.play();
    player.play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(mutex);
        if (rung == 2) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(player.unavailable());
  }
  EXPECT_EQ(rung, 2);
  ::unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace sk::view
