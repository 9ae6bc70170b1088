#pragma once
// A desktop for the tests about windows, focus and the end of the program: a
// private X display (Xvfb) with a real window manager (openbox), the tools that
// act on it as a person would (xdotool) and look at it (xprop), and the real
// program started as a process of its own.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace sk::e2e {

// A program started by a test. It is stopped (SIGTERM, then SIGKILL) when the
// object goes, unless it has ended before.
class ChildProcess {
 public:
  // Starts argv[0] (searched on PATH) with extra "NAME=value" environment
  // entries; its output goes nowhere. Descriptors without close-on-exec stay
  // open in the child.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void signal(int sig) const;
  // Waits for the end; false on time-out. The wait status is kept.
  bool waitForExit(int timeoutMs);
  bool exited() const { return exited_; }
  int waitStatus() const { return status_; }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// Runs a command to its end on the test's display; its standard output without
// the last line end, or nullopt when it cannot start or fails.
std::optional<std::string> runCommand(const std::vector<std::string>& argv);

// Clicks the left button at a point of the screen with the real pointer, through
// the window manager, as a person does; false when xdotool fails.
bool clickScreenAt(int x, int y);

class XDesktop {
 public:
  // Starts Xvfb on the display numbered by SKIMTRAK_TEST_DISPLAY when set, else
  // on the first free one, and openbox on it; waits until the window manager runs.
  // Without a window manager the display only hosts another (a nested compositor).
  explicit XDesktop(bool withWindowManager = true);
  // The same on display :number, whatever SKIMTRAK_TEST_DISPLAY says (a second
  // display of a test's own). DISPLAY names it from then on.
  XDesktop(bool withWindowManager, const std::string& number);
  ~XDesktop();
  // Kills the X server (SIGKILL), as when it crashes; its clients lose their connection.
  void killServer();
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // ":N"
  const std::string& display() const { return display_; }

 private:
  std::string display_;
  std::string error_;
  std::optional<ChildProcess> server_;
  std::optional<ChildProcess> windowManager_;
};

// Milliseconds since an arbitrary start, for time-outs.
long long monotonicMs();

}  // namespace sk::e2e
