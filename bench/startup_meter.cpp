// Start-up time and memory of the program against the floor (an empty
// maximised Qt widgets window), measured in one run with the runs alternating:
//
//   DISPLAY=:N skimtrak_startup_meter [--runs 7] [--also EXE]... FLOOR PROGRAM
//
// on a display of its own (Xvfb, no window manager: a window is mapped as soon
// as it asks). Each run starts the executable under /usr/bin/time -v and takes
// the time from the start to the first window mapped on the display (a
// MapNotify seen by the X server); once the main window is mapped (the floor's
// only window, the program's menu) and has had a moment to draw, it notes the
// resident memory, ends the process with SIGTERM and reads the maximum resident
// set size from time's report. The program runs on an existing data folder and
// on a first start (a new, empty folder). Medians are printed at the end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window's WM_NAME, or empty.
std::string windowName(xcb_connection_t* x, xcb_window_t window) {
  const auto cookie = xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
  if (!reply) return {};
  std::string name(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  std::free(reply);
  return name;
}

// The first child of a process (time's child: the measured program).
std::optional<pid_t> childOf(pid_t parent) {
  std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  pid_t child = 0;
  if (in >> child) return child;
  return std::nullopt;
}

// A field of /proc/PID/status in kB.
long statusKb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

struct Run {
  double firstMapMs = -1;
  double mainMapMs = -1;
  long rssAtMainKb = -1;
  long maxRssKb = -1;
};

struct Kind {
  std::string label;
  std::vector<std::string> argv;
  std::string mainWindowName;  // empty: the first window is the main one
  std::function<void()> prepare;
};

Run measure(xcb_connection_t* x, const Kind& kind, int settleMs) {
  Run run;
  const fs::path report = fs::temp_directory_path() / ("startup_meter_time_" + std::to_string(getpid()));
  std::vector<std::string> argv = {"/usr/bin/time", "-v", "-o", report.string()};
  argv.insert(argv.end(), kind.argv.begin(), kind.argv.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  // Drop what earlier runs left in the queue.
  xcb_flush(x);
  while (xcb_generic_event_t* e = xcb_poll_for_event(x)) std::free(e);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(args[0], args.data());
    _exit(127);
  }
  const auto deadline = start + std::chrono::seconds(30);
  while (run.mainMapMs < 0 && Clock::now() < deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (!event) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const double at = msSince(start);
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (run.firstMapMs < 0) run.firstMapMs = at;
      if (kind.mainWindowName.empty() || windowName(x, map->window) == kind.mainWindowName) run.mainMapMs = at;
    }
    std::free(event);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const std::optional<pid_t> program = childOf(pid);
  if (program) {
    run.rssAtMainKb = statusKb(*program, "VmRSS");
    kill(*program, SIGTERM);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);)
    if (const auto at = line.find("Maximum resident set size (kbytes):"); at != std::string::npos)
      run.maxRssKb = std::atol(line.c_str() + line.find(':', at) + 1);
  fs::remove(report);
  return run;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int runs = 7;
  int settleMs = 1500;
  std::vector<std::string> paths;
  std::vector<std::string> alsoFloors;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--also" && i + 1 < argc)
      alsoFloors.push_back(argv[++i]);
    else if (a == "--runs" && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else if (a == "--settle-ms" && i + 1 < argc)
      settleMs = std::atoi(argv[++i]);
    else
      paths.push_back(a);
  }
  if (paths.size() != 2) {
    std::cerr << "usage: skimtrak_startup_meter [--runs N] [--settle-ms MS] [--also EXE]... FLOOR PROGRAM\n";
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::cerr << "skimtrak_startup_meter: no X display\n";
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const fs::path work = fs::temp_directory_path() / ("startup_meter_" + std::to_string(getpid()));
  const fs::path existing = work / "existing";
  const fs::path fresh = work / "first";
  const std::string program = paths[1];
  std::vector<Kind> kinds = {
      {"floor", {paths[0]}, "", [] {}},
      {"program, existing data folder", {program, "--data-dir", existing.string()}, "Skimtrak", [] {}},
      {"program, first start", {program, "--data-dir", fresh.string()}, "Skimtrak", [&] { fs::remove_all(fresh); }},
  };
  // Other executables measured like the floor (a single window), for comparison.
  for (const std::string& also : alsoFloors) kinds.push_back({fs::path(also).filename().string(), {also}, "", [] {}});
  // One start fills the existing folder (and warms the file cache) first.
  fs::create_directories(work);
  measure(x, kinds[1], 200);
  measure(x, kinds[0], 200);

  std::map<std::string, std::vector<Run>> results;
  for (int r = 0; r < runs; ++r)
    for (const Kind& kind : kinds) {
      kind.prepare();
      const Run run = measure(x, kind, settleMs);
      std::printf("%-32s first window %7.1f ms, main window %7.1f ms, RSS at main %6ld kB, max RSS %6ld kB\n",
                  kind.label.c_str(), run.firstMapMs, run.mainMapMs, run.rssAtMainKb, run.maxRssKb);
      std::fflush(stdout);
      results[kind.label].push_back(run);
    }
  fs::remove_all(work);

  std::printf("\nmedians of %d runs\n", runs);
  double floorMap = 0, floorMax = 0;
  for (const Kind& kind : kinds) {
    std::vector<double> map, rss, maxRss;
    for (const Run& run : results[kind.label]) {
      map.push_back(run.firstMapMs);
      rss.push_back(static_cast<double>(run.rssAtMainKb));
      maxRss.push_back(static_cast<double>(run.maxRssKb));
    }
    const double m = median(map), peak = median(maxRss);
    if (kind.label == "floor") floorMap = m, floorMax = peak;
    std::printf("%-32s first window %7.1f ms (%.2fx), RSS at main %7.1f MB, max RSS %7.1f MB (%.2fx)\n",
                kind.label.c_str(), m, m / floorMap, median(rss) / 1024, peak / 1024, peak / floorMax);
  }
  xcb_disconnect(x);
  return 0;
}
