// The flash of the target as it reaches the screen: the real program on Qt's xcb
// platform, on Xvfb with openbox, while a thread of the test reads the target
// button's pixels back from the X server over a connection of its own.
//
// What a frame is here: Xvfb has no vertical blank, so a frame is a slot of the
// screen's frame period (1000 / QScreen::refreshRate, 16.667 ms on Xvfb). The
// player shows the target for the whole number of periods nearest the request,
// counted from the moment the server confirmed it had drawn the frame with the
// target, and then has the server draw the frame without it. The screen is read
// between those two moments and after, so the time the target stood there is
// known within the gaps between two readings, whatever the player's counters say.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "core/main_menu.h"
#include "e2e/desktop.h"
#include "e2e/desktop_harness.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Reads a rectangle of the screen from the X server about every millisecond, on
// a thread and a connection of its own, so that neither the program's event
// loop nor its connection decides when a reading is taken. Each reading keeps
// when it was asked for and when the answer came: the server took it in between.
class ScreenSampler {
 public:
  struct Sample {
    Clock::time_point sent, received;
    std::uint64_t pixels = 0;  // a hash of the rectangle's pixels
  };

  explicit ScreenSampler(QRect area) : area_(area) {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    thread_ = std::thread([this] { run(); });
  }
  ~ScreenSampler() {
    stop();
    xcb_disconnect(connection_);
  }
  ScreenSampler(const ScreenSampler&) = delete;
  ScreenSampler& operator=(const ScreenSampler&) = delete;

  bool connected() const { return !xcb_connection_has_error(connection_); }
  // Ends the readings; the samples are complete from then on.
  const std::vector<Sample>& stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    return samples_;
  }
  // The rectangle as it looked in the first reading with these pixels.
  QImage image(std::uint64_t pixels) const {
    const auto found = images_.find(pixels);
    if (found == images_.end()) return {};
    return QImage(reinterpret_cast<const uchar*>(found->second.data()), area_.width(), area_.height(),
                  QImage::Format_RGB32)
        .copy();
  }

 private:
  static std::uint64_t hash(const std::uint8_t* data, int length) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (int i = 0; i < length; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
  }

  void run() {
    while (!stopping_) {
      Sample sample;
      sample.sent = Clock::now();
      const auto cookie =
          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area_.x()),
                        static_cast<std::int16_t>(area_.y()), static_cast<std::uint16_t>(area_.width()),
                        static_cast<std::uint16_t>(area_.height()), ~0u);
      xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
      sample.received = Clock::now();
      if (!reply) return;
      const std::uint8_t* data = xcb_get_image_data(reply);
      const int length = xcb_get_image_data_length(reply);
      sample.pixels = hash(data, length);
      // Few distinct pictures: the cleared target and one per trial.
      if (images_.size() < 64 && length == area_.width() * area_.height() * 4)
        images_.try_emplace(sample.pixels, data, data + length);
      free(reply);
      samples_.push_back(sample);
      std::this_thread::sleep_until(sample.sent + std::chrono::milliseconds(1));
    }
  }

  QRect area_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  std::vector<Sample> samples_;
  std::map<std::uint64_t, std::vector<std::uint8_t>> images_;
};

// What the screen readings tell of one flash.
struct SeenFlash {
  bool found = false;
  std::string fault;  // why the readings do not show one clean flash
  // The target stood on the screen at least shortestMs and at most longestMs.
  double shortestMs = 0, longestMs = 0;
  std::uint64_t shownPixels = 0;
};

// The flash in the readings taken from a little before its key press to a
// little before the next one: cleared readings, one unbroken run of readings
// with the target, cleared readings again. The target appeared between the last
// cleared reading before the run and the run's first one, and went between the
// run's last reading and the next.
SeenFlash findFlash(const std::vector<ScreenSampler::Sample>& samples, Clock::time_point from, Clock::time_point to,
                    std::uint64_t cleared) {
  SeenFlash seen;
  std::vector<const ScreenSampler::Sample*> span;
  for (const auto& s : samples)
    if (s.sent >= from && s.sent < to) span.push_back(&s);
  const auto shown = [&](std::size_t i) { return span[i]->pixels != cleared; };
  std::size_t first = 0;
  while (first < span.size() && !shown(first)) ++first;
  if (first == span.size()) {
    seen.fault = "no reading showed the target";
    return seen;
  }
  if (first == 0) {
    seen.fault = "the target was on the screen before the key was pressed";
    return seen;
  }
  std::size_t last = first;
  while (last + 1 < span.size() && shown(last + 1)) ++last;
  if (last + 1 == span.size()) {
    seen.fault = "the target was still on the screen at the end";
    return seen;
  }
  for (std::size_t i = last + 1; i < span.size(); ++i)
    if (shown(i)) {
      seen.fault = "the target came back after it was cleared";
      return seen;
    }
  seen.found = true;
  seen.shortestMs = msBetween(span[first]->received, span[last]->sent);
  seen.longestMs = msBetween(span[first - 1]->sent, span[last + 1]->received);
  seen.shownPixels = span[first]->pixels;
  return seen;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

class FlashOnScreen : public DesktopProgramTest {
 protected:
  static constexpr int kFlashes = 9;
  static constexpr int kClearedGapMs = 60;
  void SetUp() override {
    DesktopProgramTest::SetUp();
    // The program reads the variable at its first flash; a log named before keeps its name.
    const auto log = std::filesystem::temp_directory_path() / ("skimtrak-flash-" + std::to_string(::getpid()) + ".log");
    ::setenv("SKIMTRAK_FLASH_LOG", log.c_str(), 0);
    logPath_ = std::getenv("SKIMTRAK_FLASH_LOG");
  }
  void TearDown() override {
    DesktopProgramTest::TearDown();
    std::error_code ec;
    std::filesystem::remove(logPath_, ec);
  }
  std::filesystem::path logPath_;
};

TEST_F(FlashOnScreen, TheTargetStaysOnTheScreenForTheRequestedExposureWithinOneFrame) {
  startProgram();
  const double framePeriodMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
  Settings& s = app().settings;
  s.Repetitions = 100;
  s.SpanX2 = 1;
  TrainingOptions& o = app().options;
  o.answerKeys = true;
  o.flash = true;

  for (const int requestedMs : {50, 100, 200}) {
    SCOPED_TRACE(std::to_string(requestedMs) + " ms");
    o.exposureMs = requestedMs;
    openFromMenuOnScreen("Recogspan", RecognitionSpan::kName);
    auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
    QWidget* exercise = window(RecognitionSpan::kName);
    // The first trial flashes as the window comes up; the readings start once it
    // is over and the window has settled.
    ASSERT_TRUE(runEventsUntil([&] { return target->captionHidden(); }, 5000));
    runEventsUntil([] { return false; }, 300);
    ScreenSampler sampler(QRect(target->mapToGlobal(QPoint(0, 0)), target->size()));
    ASSERT_TRUE(sampler.connected());

    std::vector<Clock::time_point> keyPressed;
    std::vector<FlashLogLine> logged;
    for (int flash = 0; flash < kFlashes; ++flash) {
      const Clock::time_point gap = Clock::now();
      runEventsUntil([&] { return Clock::now() - gap >= std::chrono::milliseconds(kClearedGapMs); }, 1000);
      const std::size_t loggedBefore = readFlashLog(logPath_).size();
      keyPressed.push_back(Clock::now());
      QTest::keyClick(exercise->focusWidget() ? exercise->focusWidget() : exercise, Qt::Key_1);
      ASSERT_TRUE(runEventsUntil([&] { return target->captionHidden(); }, 5000)) << "flash " << flash;
      const std::vector<FlashLogLine> log = readFlashLog(logPath_);
      ASSERT_EQ(log.size(), loggedBefore + 1) << "the flash was not logged to " << logPath_;
      logged.push_back(log.back());
    }
    const Clock::time_point end = Clock::now();
    runEventsUntil([&] { return Clock::now() - end >= std::chrono::milliseconds(kClearedGapMs); }, 1000);
    const std::vector<ScreenSampler::Sample>& samples = sampler.stop();
    rt().userClose(rt().form(RecognitionSpan::kName));
    ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));

    // Before the first key press the target stood cleared.
    ASSERT_FALSE(samples.empty());
    ASSERT_LT(samples.front().received, keyPressed.front());
    const std::uint64_t cleared = samples.front().pixels;
    std::vector<double> shortest, longest, resolution;
    for (int flash = 0; flash < kFlashes; ++flash) {
      SCOPED_TRACE("flash " + std::to_string(flash));
      const FlashLogLine& log = logged[static_cast<std::size_t>(flash)];
      // The program's frames are the screen's, and as many as cover the request.
      EXPECT_EQ(log.requestedMs, requestedMs);
      EXPECT_NEAR(log.framePeriodMs, framePeriodMs, 0.01);
      EXPECT_LE(std::fabs(log.frames * framePeriodMs - requestedMs), framePeriodMs / 2);

      const auto from = keyPressed[static_cast<std::size_t>(flash)] - std::chrono::milliseconds(kClearedGapMs / 2);
      const auto to = flash + 1 < kFlashes ? keyPressed[static_cast<std::size_t>(flash + 1)] -
                                                 std::chrono::milliseconds(kClearedGapMs / 2)
                                           : Clock::time_point::max();
      const SeenFlash seen = findFlash(samples, from, to, cleared);
      if (!seen.found) {
        ADD_FAILURE() << seen.fault;
        continue;
      }
      if (flash == 0) {
        const auto dir = screenshotDir();
        sampler.image(seen.shownPixels).save(QString::fromStdString((dir / "flash-on-screen-shown.png").string()));
        sampler.image(cleared).save(QString::fromStdString((dir / "flash-on-screen-cleared.png").string()));
      }
      // The program reports what the screen showed: its achieved exposure lies
      // within the readings' bounds, give or take one frame.
      EXPECT_GE(log.achievedMs, seen.shortestMs - framePeriodMs)
          << "the screen showed the target for at least " << seen.shortestMs << " ms";
      EXPECT_LE(log.achievedMs, seen.longestMs + framePeriodMs)
          << "the screen showed the target for at most " << seen.longestMs << " ms";
      shortest.push_back(seen.shortestMs);
      longest.push_back(seen.longestMs);
      resolution.push_back(seen.longestMs - seen.shortestMs);
    }
    ASSERT_EQ(shortest.size(), static_cast<std::size_t>(kFlashes));
    // A busy machine can hold back a frame now and then; the typical flash keeps
    // to the request within one frame, and the readings were fine enough to tell.
    const double typicalShortest = median(shortest), typicalLongest = median(longest);
    std::printf(
        "%4d ms asked, %d frames of %.3f ms: on the screen %.1f to %.1f ms (%.2f to %.2f frames), reading "
        "gaps %.1f ms\n",
        requestedMs, logged.front().frames, framePeriodMs, typicalShortest, typicalLongest,
        typicalShortest / framePeriodMs, typicalLongest / framePeriodMs, median(resolution));
    EXPECT_LE(typicalShortest, requestedMs + framePeriodMs) << "the target stays on the screen too long";
    EXPECT_GE(typicalLongest, requestedMs - framePeriodMs) << "the target leaves the screen too early";
    EXPECT_LE(median(resolution), framePeriodMs);
  }
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
