#include "e2e/wayland_desktop.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace sk::e2e {

namespace fs = std::filesystem;

namespace {

// No panel, so that a maximised window fills the output from its top-left
// corner; no animations, so that a window is whole as soon as it is mapped; no
// idle fade or lock in a long test.
constexpr const char* kWestonConfig =
    "[core]\n"
    "idle-time=0\n"
    "[shell]\n"
    "panel-position=none\n"
    "locking=false\n"
    "animation=none\n"
    "close-animation=none\n"
    "startup-animation=none\n"
    "focus-animation=none\n"
    "background-color=0xff203040\n";

}  // namespace

WaylandDesktop::WaylandDesktop() {
  if (!x_.ready()) {
    error_ = x_.error();
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "skimtrak-wayland-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error_ = "cannot make a runtime folder for Weston";
    return;
  }
  runtimeDir_ = pattern;  // made private to its owner, as Wayland wants
  const fs::path dir = runtimeDir_;
  std::ofstream(dir / "weston.ini") << kWestonConfig;
  const std::string socket = "skimtrak-test-" + std::to_string(::getpid());
  ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
  compositor_.emplace(
      std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman",
                               "--width=" + std::to_string(kWidth), "--height=" + std::to_string(kHeight),
                               "--socket=" + socket, "--config=" + (dir / "weston.ini").string(), "--debug",
                               "--log=" + (dir / "weston.log").string()},
      std::vector<std::string>{"DISPLAY=" + x_.display()});
  ::setenv("WAYLAND_DISPLAY", socket.c_str(), 1);

  // Ready once its screenshooter answers: the output is up and the debug
  // protocol that the screenshots need is on.
  const fs::path probe = dir / "probe";
  fs::create_directory(probe);
  ::setenv("XDG_PICTURES_DIR", probe.c_str(), 1);
  const long long deadline = monotonicMs() + 20000;
  bool shot = false;
  while (!shot && monotonicMs() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shot = runCommand({"weston-screenshooter"}).has_value() && !fs::is_empty(probe);
  }
  ::unsetenv("XDG_PICTURES_DIR");
  if (!shot) {
    error_ = "Weston did not come up on " + x_.display() + " (are weston and its x11 backend installed?)\n" + log();
    return;
  }
  // The pointer enters Weston's output from outside: Weston takes the pointer's
  // place from that entry (one made while its window was being mapped can be
  // lost), and without a window manager the X keyboard follows the pointer.
  enterOutput(kWidth - 10, kHeight - 10);
}

bool WaylandDesktop::enterOutput(int x, int y) {
  return runCommand({"xdotool", "mousemove", std::to_string(kWidth + 50), std::to_string(kHeight + 50), "mousemove",
                     std::to_string(x), std::to_string(y)})
      .has_value();
}

WaylandDesktop::~WaylandDesktop() {
  compositor_.reset();
  if (!runtimeDir_.empty()) {
    std::error_code ec;
    fs::remove_all(runtimeDir_, ec);
  }
}

std::string WaylandDesktop::log() const {
  std::ifstream in(fs::path(runtimeDir_) / "weston.log");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace sk::e2e
