#pragma once
// A Wayland desktop for the tests: Weston, the reference compositor, with its
// desktop shell, nested in a private X display (Xvfb): it draws its output into
// an X window at the display's top-left corner and takes its pointer and
// keyboard from it, so that xdotool on that display is real input to the
// Wayland clients, and weston-screenshooter (with Weston's --debug) reads back
// what the output shows.
#include <optional>
#include <string>

#include "e2e/desktop.h"

namespace sk::e2e {

class WaylandDesktop {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;

  // Sets WAYLAND_DISPLAY and XDG_RUNTIME_DIR (a private folder) for the
  // clients, DISPLAY for xdotool; waits until a screenshot can be taken.
  WaylandDesktop();
  ~WaylandDesktop();
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Weston's log, for a failing test to show.
  std::string log() const;
  // Moves the pointer out of Weston's output and in again, to a point of it.
  static bool enterOutput(int x, int y);

 private:
  XDesktop x_{false};
  std::string runtimeDir_;
  std::string error_;
  std::optional<ChildProcess> compositor_;
};

}  // namespace sk::e2e
