/*
 * Starts and stops the helper processes of the desktop tests. spawn forks and executes a command
 * with a chosen environment and a chosen standard output. ChildProcess owns one such process and
 * ends it when it goes, and runCommand reads a short command's output through a pipe until the
 * command ends. XDesktop starts Xvfb and reads its display number from a pipe whose descriptor it
 * passes with -displayfd, then points DISPLAY at it. It can also start openbox and poll the root
 * window until openbox has announced itself.
 */
#include "e2e/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

// The whole current environment, read by environmentWith.
extern char** environ;

namespace sk::e2e {
namespace {

// The current environment with the given "NAME=value" entries put in place.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // The name keeps its "=", so the prefix test rfind(name, 0) == 0 matches "PATH=..." but not
    // "PATHX=..."; with extra {"DISPLAY=:5"} the old DISPLAY entry is dropped and ":5" goes on the
    // end.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || x.rfind(name, 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// The pointers point into strings, so that vector must outlive them and not change; the trailing
// nullptr ends the array as exec requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Starts argv with stdin from /dev/null, stdout to outFd (or /dev/null) and
// stderr to /dev/null; descriptors without close-on-exec stay open in the child.
// The child is killed when the test ends, however it ends, so that no server
// outlives a crashed test.
pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, int outFd) {
  // Both arrays are built before fork, so the child only calls into the kernel and allocates
  // nothing.
  std::vector<std::string> env = environmentWith(extraEnv);
  std::vector<char*> argp = pointers(argv);
  std::vector<char*> envp = pointers(env);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // In the child only calls that are safe after fork.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died before prctl took effect, no death signal would ever come, so the child
  // ends itself.
  if (::getppid() != parent) ::_exit(127);
  // The signal mask survives exec; clearing it lets the SIGTERM sent by ChildProcess reach the new
  // program.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Descriptors 0, 1 and 2 are replaced; any other descriptor without close-on-exec, such as
  // Xvfb's ready pipe, stays open across exec.
  const int devNull = ::open("/dev/null", O_RDWR);
  ::dup2(devNull, 0);
  ::dup2(outFd >= 0 ? outFd : devNull, 1);
  ::dup2(devNull, 2);
  ::execvpe(argp[0], argp.data(), envp.data());
  ::_exit(127);
}

}  // namespace

long long monotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
    : pid_(spawn(argv, extraEnv, -1)) {}

ChildProcess::~ChildProcess() {
  // Nothing to stop when fork failed or the process has already been reaped.
  if (!started() || exited_) return;
  signal(SIGTERM);
  // SIGTERM gets 5 s to end the process, then SIGKILL and another 5 s.
  if (!waitForExit(5000)) {
    signal(SIGKILL);
    waitForExit(5000);
  }
}

void ChildProcess::signal(int sig) const {
  if (started() && !exited_) ::kill(pid_, sig);
}

bool ChildProcess::waitForExit(int timeoutMs) {
  if (!started()) return false;
  const long long deadline = monotonicMs() + timeoutMs;
  while (!exited_) {
    // WNOHANG makes this a poll, repeated every 2 ms; an error from waitpid, or the deadline
    // passing, returns false, and status_ keeps the status once reaped.
    const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
    if (done == pid_) {
      exited_ = true;
      break;
    }
    if (done < 0 || monotonicMs() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::optional<std::string> runCommand(const std::vector<std::string>& argv) {
  int out[2];
  // Both ends are close-on-exec, so the child keeps only its copy on stdout; closing the write end
  // here lets read see end of file when the child ends.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = spawn(argv, {}, out[1]);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  // Reads until end of file, going on after EINTR; on a failed spawn it reads nothing.
  while (pid > 0 && ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  if (pid <= 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A nonzero exit or a death by signal gives nullopt, whatever was printed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool clickScreenAt(int x, int y) {
  return runCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}).has_value();
}

XDesktop::XDesktop(bool withWindowManager)
    : XDesktop(withWindowManager, [] {
        // An empty number lets Xvfb take the first free display.
        const char* wanted = std::getenv("SKIMTRAK_TEST_DISPLAY");
        return std::string(wanted ? wanted : "");
      }()) {}

XDesktop::XDesktop(bool withWindowManager, const std::string& number) {
  // The server writes the number of the display it listens on into this pipe once it is ready.
  int ready[2];
  // The pipe is made close-on-exec and the flag is then cleared on the write end only, so Xvfb
  // inherits the end it must write to.
  if (::pipe2(ready, O_CLOEXEC) != 0 || ::fcntl(ready[1], F_SETFD, 0) != 0) {
    error_ = "cannot make a pipe for Xvfb";
    return;
  }
  std::vector<std::string> argv = {"Xvfb"};
  if (!number.empty()) argv.push_back(":" + number);
  argv.insert(argv.end(),
              {"-displayfd", std::to_string(ready[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"});
  server_.emplace(argv);
  ::close(ready[1]);
  std::string shown;
  pollfd wait{ready[0], POLLIN, 0};
  // Each byte is waited for up to 15 s; "99\n" gives shown "99" and display ":99".
  while (server_->started() && ::poll(&wait, 1, 15000) > 0) {
    char c;
    if (::read(ready[0], &c, 1) != 1 || c == '\n') break;
    shown += c;
  }
  ::close(ready[0]);
  if (shown.empty()) {
    error_ = "Xvfb did not start (is the xvfb package installed, and the display free?)";
    return;
  }
  display_ = ":" + shown;
  ::setenv("DISPLAY", display_.c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  if (!withWindowManager) return;

  windowManager_.emplace(std::vector<std::string>{"openbox", "--sm-disable"});
  const long long deadline = monotonicMs() + 15000;
  while (monotonicMs() < deadline) {
    // openbox puts _NET_SUPPORTING_WM_CHECK on the root window; xprop prints "window id" only once
    // it is there, checked every 20 ms for up to 15 s.
    const auto check = runCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
    if (check && check->find("window id") != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  error_ = "openbox did not start on " + display_ + " (are openbox and x11-utils installed?)";
}

void XDesktop::killServer() {
  if (!server_) return;
  server_->signal(SIGKILL);
  server_->waitForExit(10000);
}

XDesktop::~XDesktop() {
  // The window manager stops first, while its display still exists.
  windowManager_.reset();
  server_.reset();
}

}  // namespace sk::e2e
