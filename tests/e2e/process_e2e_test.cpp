// The real program as a process of its own on the test desktop: every way it is
// asked to end saves the run in progress, a kill at any moment leaves every
// file whole, and a step of the system clock during a run leaves its time as
// it was played.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "core/main_menu.h"
#include "core/score_table.h"
#include "core/settings.h"
#include "e2e/desktop.h"
#include "history/run_history.h"
#include "scores/score_summary.h"
#include "span/recognition_span.h"
#include "support/file_bytes.h"
#include "support/large_history.h"
#include "support/test_app.h"
#include "view/view_scale.h"
#include "wordrec/word_recognition.h"

namespace sk::e2e {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) { return test::fileBytes(path); }

void writeFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

fs::path makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "skimtrak-process-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

struct TempDir {
  fs::path path = makeTempDir();
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Runs until pred holds or the time is up, looking again every few milliseconds.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
  const long long deadline = monotonicMs() + timeoutMs;
  while (!pred()) {
    if (monotonicMs() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  return true;
}

// The design of a form, for finding its controls on screen.
struct Design {
  int width = 0, height = 0;  // twips
  std::map<std::string, std::array<int, 4>> controls;
};

Design designOf(const std::string& formName) {
  static test::TestApp forms(test::TestApp::Data::Empty);
  const Form& form = forms.rt->form(formName);
  Design d{form.width, form.height, {}};
  for (const Control* c : form.controls()) d.controls[c->name()] = {c->left, c->top, c->width, c->height};
  return d;
}

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The real program, started on the test desktop with its own data folder.
class RunningProgram {
 public:
  // The program compares its windows with its forms after every event and
  // writes each difference into a file beside the data folder; the test fails
  // on any. extraEnv: "NAME=value" entries for the program's environment.
  explicit RunningProgram(const fs::path& dataDir, std::vector<std::string> extraEnv = {})
      : screenCheck_(dataDir.string() + "-screen-check.txt"),
        process_({SKIMTRAK_EXECUTABLE, "--data-dir", dataDir.string()},
                 withDesktop(std::move(extraEnv), screenCheck_)) {}
  ~RunningProgram() {
    std::ifstream differences(screenCheck_);
    for (std::string line; std::getline(differences, line);)
      ADD_FAILURE() << "The screen differs from the program: " << line;
    std::error_code ignored;
    fs::remove(screenCheck_, ignored);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  ChildProcess& process() { return process_; }

  // The id of its visible window with this title (any window for an empty title), or "".
  std::string window(const std::string& title = {}) const {
    // --all: a window must meet every condition, not just one of them.
    std::vector<std::string> args = {"xdotool", "search", "--all", "--onlyvisible", "--pid"};
    args.push_back(std::to_string(process_.pid()));
    if (!title.empty()) args.insert(args.end(), {"--name", "^" + title + "$"});
    const auto found = runCommand(args);
    return found ? found->substr(0, found->find('\n')) : std::string();
  }
  // Its window with this title is maximised and has the keyboard focus.
  bool inFront(const std::string& title) const {
    const std::string id = window(title);
    if (id.empty() || runCommand({"xdotool", "getactivewindow"}) != id) return false;
    const auto state = runCommand({"xprop", "-id", id, "_NET_WM_STATE"});
    return state && state->find("MAXIMIZED_VERT") != std::string::npos &&
           state->find("MAXIMIZED_HORZ") != std::string::npos;
  }
  // Where a control of a maximised form stands on the screen.
  ScreenRect controlOnScreen(const std::string& title, const std::string& formName, const std::string& control) const {
    // xwininfo, not xdotool: the latter counts the window manager's frame twice.
    const auto info = runCommand({"xwininfo", "-id", window(title)});
    std::map<std::string, int> g;
    std::istringstream lines(info.value_or(""));
    for (std::string line; std::getline(lines, line);) {
      const auto start = line.find_first_not_of(' ');
      const auto colon = line.find(':');
      if (start < colon && colon != std::string::npos)
        g[line.substr(start, colon - start)] = std::atoi(&line[colon + 1]);
    }
    const Design design = designOf(formName);
    const view::ViewScale scale = view::fitDesign(g["Width"], g["Height"], design.width, design.height);
    const auto [left, top, width, height] = design.controls.at(control);
    const QRect r = scale.rect(left, top, width, height);
    return {g["Absolute upper-left X"] + r.x(), g["Absolute upper-left Y"] + r.y(), r.width(), r.height()};
  }

 private:
  static std::vector<std::string> withDesktop(std::vector<std::string> env, const fs::path& screenCheck) {
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("SKIMTRAK_SCREEN_CHECK=" + screenCheck.string());
    return env;
  }
  fs::path screenCheck_;
  ChildProcess process_;
};

bool clickAt(const ScreenRect& r) { return clickScreenAt(r.x + r.width / 2, r.y + r.height / 2); }

// The pixels of a rectangle of the screen that DISPLAY names, read on a
// connection of the test's own (a test may run the program on a display of its own).
std::vector<std::uint8_t> onScreen(const ScreenRect& r) {
  std::vector<std::uint8_t> pixels;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (!xcb_connection_has_error(connection)) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(r.x),
                                      static_cast<std::int16_t>(r.y), static_cast<std::uint16_t>(r.width),
                                      static_cast<std::uint16_t>(r.height), ~0u);
    if (xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr)) {
      const std::uint8_t* data = xcb_get_image_data(reply);
      pixels.assign(data, data + xcb_get_image_data_length(reply));
      std::free(reply);
    }
  }
  xcb_disconnect(connection);
  return pixels;
}

// Waits until a click on a control of the window in front has been taken: the
// score label or the target shows something else.
bool answerShows(const RunningProgram& program, const std::string& title, const std::string& formName,
                 const std::string& answerControl, const std::string& scoreLabel, const std::string& target) {
  const ScreenRect score = program.controlOnScreen(title, formName, scoreLabel);
  const ScreenRect shown = program.controlOnScreen(title, formName, target);
  const auto scoreBefore = onScreen(score), targetBefore = onScreen(shown);
  if (!clickAt(program.controlOnScreen(title, formName, answerControl))) return false;
  return waitUntil([&] { return onScreen(score) != scoreBefore || onScreen(shown) != targetBefore; }, 15000);
}

// A settings file whose Word Recognition cell (row 10, reader 1) holds values no
// run can give, so that the saved file shows whether the run reached it.
std::string settingsBeforeTheRun() {
  Settings s = firstStartSettings();
  s.RecordScores = 2;
  s.Repetitions = 10;
  s.WordLevel = 1;
  s.WordSynonym = 1;
  s.WordX2 = 1;
  s.Reader = 1;
  s.Language = 1;
  s.ExerciseLanguage = 1;
  ScoreTable scores;
  scores.cell(1, 10, 1) = 0.125;
  scores.cell(2, 10, 1) = 99;
  return formatSettingsFile(s, scores);
}

struct EndingSignal {
  const char* name;
  int number;
  friend std::ostream& operator<<(std::ostream& out, const EndingSignal& s) { return out << s.name; }
};

class EndingSignals : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(EndingSignals, SaveTheRunOfTheExerciseInFront) {
  TempDir data;
  writeFile(data.path / kSettingsFileName, settingsBeforeTheRun());
  RunningProgram program(data.path);
  ASSERT_TRUE(program.process().started());
  ASSERT_TRUE(waitUntil([&] { return program.inFront("Skimtrak"); }, 30000)) << "the menu did not come up";
  ASSERT_TRUE(clickAt(program.controlOnScreen("Skimtrak", MainMenu::kName, "WRecog")));
  const std::string wordWindow = "Word Recognition";
  ASSERT_TRUE(waitUntil([&] { return program.inFront(wordWindow); }, 20000)) << "Word Recognition did not open";

  // Three answers at a person's pace. Each one rewrites the score label (and
  // puts up a new target): waiting for that to show tells the answer was taken.
  for (int i = 1; i <= 3; ++i) {
    const long long clickedAt = monotonicMs();
    ASSERT_TRUE(answerShows(program, wordWindow, WordRecognition::kName, "Command1", "Label2", "Label3"))
        << "answer " << i << " did not show";
    // A little over a second between answers, so that the time line moves on too.
    if (i < 3)
      std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                    std::chrono::milliseconds(std::max(0LL, 1150 - (monotonicMs() - clickedAt))));
  }

  program.process().signal(GetParam().number);
  ASSERT_TRUE(program.process().waitForExit(20000)) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(program.process().waitStatus()))
      << "ended by signal " << WTERMSIG(program.process().waitStatus());
  EXPECT_EQ(WEXITSTATUS(program.process().waitStatus()), 0);

  Settings saved = firstStartSettings();
  ScoreTable scores;
  const std::string text = readFile(data.path / kSettingsFileName);
  ASSERT_FALSE(parseSettingsFile(text, saved, scores).malformed()) << text;
  EXPECT_EQ(saved.WordTrials, 3);
  const double share = scores.cell(1, 10, 1) * 3;
  EXPECT_NEAR(share, std::round(share), 1e-9) << "not a share of three answers: " << scores.cell(1, 10, 1);
  EXPECT_GE(scores.cell(2, 10, 1), 0.5);  // at least two answers a second or more apart
  EXPECT_LT(scores.cell(2, 10, 1), 20);
}

INSTANTIATE_TEST_SUITE_P(Process, EndingSignals,
                         ::testing::Values(EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGINT", SIGINT},
                                           EndingSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// The delays from the ending signal to the kill in one sweep: none, then
// doubling from 25 µs to widestUs, each tried twice. The short ones kill the
// program before it has saved, the long ones after; those between land in the
// middle of the save, wherever it falls on this machine.
std::vector<int> killDelaysUs(int widestUs) {
  std::vector<int> delays = {0, 0, 0};
  for (int us = 25; us <= widestUs; us *= 2) delays.insert(delays.end(), {us, us});
  return delays;
}

TEST(Kill, AKillRightAfterTheEndingSignalLeavesTheOldOrTheNewSettingsFile) {
  const std::string before = test::compactSettingsFile(33);  // the program writes it back in print zones
  Settings settings = firstStartSettings();
  ScoreTable scores;
  parseSettingsFile(before, settings, scores);
  const std::string after = formatSettingsFile(settings, scores);
  ASSERT_NE(before, after);

  TempDir data;
  int oldFiles = 0, newFiles = 0;
  // Both outcomes must occur, or the sweep did not reach both sides of the save.
  // A loaded machine saves more slowly: a sweep that never found the new file is
  // followed by one four times as wide, a sweep that never found the old file is
  // tried again, up to a bound.
  constexpr int kSweeps = 5;
  int widestUs = 25600;
  for (int sweep = 1; sweep <= kSweeps && (oldFiles == 0 || newFiles == 0); ++sweep) {
    std::string outcomes;
    for (const int delayUs : killDelaysUs(widestUs)) {
      SCOPED_TRACE("sweep " + std::to_string(sweep) + ", kill " + std::to_string(delayUs) + " us after the signal");
      writeFile(data.path / kSettingsFileName, before);
      RunningProgram program(data.path);
      // A window is up once start-up has read the settings: from then on the end saves.
      if (!waitUntil([&] { return !program.window().empty(); }, 20000)) {
        ADD_FAILURE() << "no window came up";
        continue;
      }
      program.process().signal(SIGTERM);
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
      program.process().signal(SIGKILL);
      EXPECT_TRUE(program.process().waitForExit(10000));
      const std::string text = readFile(data.path / kSettingsFileName);
      if (text == before) ++oldFiles;
      if (text == after) ++newFiles;
      outcomes += " " + std::to_string(delayUs) + (text == before ? ":old" : text == after ? ":new" : ":broken");
      EXPECT_TRUE(text == before || text == after) << text.size() << " bytes:\n" << text;
    }
    std::cout << "sweep " << sweep << ", delay in us and the file left:" << outcomes << "\n";
    if (newFiles == 0) widestUs *= 4;
  }
  EXPECT_GT(oldFiles, 0) << "no kill came before the save";
  EXPECT_GT(newFiles, 0) << "no kill came after the save";
}

// Each shipped file is copied under a temporary name and renamed into place, so
// a kill during the first start leaves no truncated file behind.
TEST(Kill, AKillDuringTheFirstStartLeavesEveryDataFileWholeAfterTheNextStart) {
  const fs::path shipped = SKIMTRAK_SOURCE_DATA_DIR;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killDelayMs(0, 300);
  for (int round = 1; round <= 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir home;
    const fs::path data = home.path / "skimtrak";
    {
      RunningProgram first(data);
      std::this_thread::sleep_for(std::chrono::milliseconds(killDelayMs(random)));
      first.process().signal(SIGKILL);
      EXPECT_TRUE(first.process().waitForExit(10000));
    }
    {
      RunningProgram next(data);
      if (!waitUntil([&] { return !next.window().empty(); }, 20000)) {
        ADD_FAILURE() << "the next start showed no window";
        continue;
      }
      next.process().signal(SIGTERM);
      EXPECT_TRUE(next.process().waitForExit(20000));
    }
    for (const auto& entry : fs::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      const std::string copy = readFile(data / name), original = readFile(entry.path());
      EXPECT_TRUE(copy == original) << name << " is not whole: " << copy.size() << " of " << original.size()
                                    << " bytes";
    }
  }
}

// libfaketime (Debian package faketime), preloaded into the program, fakes its
// wall clock from a file that the test rewrites while it runs; the monotonic
// clock stays the system's.
std::optional<fs::path> libfaketime() {
  std::error_code ec;
  for (const auto& dir : fs::directory_iterator("/usr/lib", ec)) {
    const fs::path lib = dir.path() / "faketime" / "libfaketime.so.1";
    if (fs::exists(lib, ec)) return lib;
  }
  return std::nullopt;
}

// The offset of the faked clock from the real one, as libfaketime reads it
// ("-3600": an hour back); written whole, so the program never reads half a line.
void setClockOffset(const fs::path& file, const std::string& offset) {
  writeFile(file.string() + ".new", offset + "\n");
  fs::rename(file.string() + ".new", file);
}

// A program built with the address sanitizer (CI) wants the sanitizer's library
// first among those loaded; libfaketime comes first, and does no harm to it.
std::string sanitizerOptionsAllowingThePreload() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ":" : "") +
         "verify_asan_link_order=0";
}

std::string settingsForASpanRun() {
  Settings s = firstStartSettings();
  s.RecordScores = 2;
  s.Repetitions = 2;  // three answers end the run
  s.SpanLength = 1;
  s.SpanX2 = 1;
  s.Reader = 1;
  s.Language = 1;
  ScoreTable scores;
  scores.cell(2, 1, 1) = 99;  // no run of a few seconds gives it
  return formatSettingsFile(s, scores);
}

TEST(ClockStep, TheSystemClockGoingBackDuringARunLeavesItsRecordedTimeAsPlayed) {
  const std::optional<fs::path> faketime = libfaketime();
  ASSERT_TRUE(faketime) << "libfaketime is missing: scripts/install-deps.sh installs the package faketime";
  TempDir data;
  writeFile(data.path / kSettingsFileName, settingsForASpanRun());
  const fs::path offset = data.path / "faketime.rc";
  setClockOffset(offset, "+0");
  RunningProgram program(data.path, {"LD_PRELOAD=" + faketime->string(), "FAKETIME_TIMESTAMP_FILE=" + offset.string(),
                                     "FAKETIME_NO_CACHE=1", "FAKETIME_DONT_FAKE_MONOTONIC=1", "NO_FAKE_STAT=1",
                                     sanitizerOptionsAllowingThePreload()});
  ASSERT_TRUE(program.process().started());
  ASSERT_TRUE(waitUntil([&] { return program.inFront("Skimtrak"); }, 30000)) << "the menu did not come up";

  // An hour back before the run, so that its date shows the program runs on the faked clock.
  setClockOffset(offset, "-3600");
  const auto realStart = std::chrono::system_clock::now();
  ASSERT_TRUE(clickAt(program.controlOnScreen("Skimtrak", MainMenu::kName, "Recogspan")));
  const std::string spanWindow = "Recognition Span";
  ASSERT_TRUE(waitUntil([&] { return program.inFront(spanWindow); }, 20000)) << "Recognition Span did not open";
  auto answer = [&] {
    return answerShows(program, spanWindow, RecognitionSpan::kName, "Command1", "Label2", "Command3");
  };
  ASSERT_TRUE(answer()) << "the first answer did not show";
  // The end of summer time while the next trial is on screen: another hour back.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  setClockOffset(offset, "-7200");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  ASSERT_TRUE(answer()) << "the second answer did not show";
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  ASSERT_TRUE(answer()) << "the third answer did not show";
  ASSERT_TRUE(waitUntil([&] { return program.inFront("Skimtrak"); }, 20000)) << "the run did not end";

  program.process().signal(SIGTERM);
  ASSERT_TRUE(program.process().waitForExit(20000)) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(program.process().waitStatus()));

  Settings saved = firstStartSettings();
  ScoreTable scores;
  const std::string text = readFile(data.path / kSettingsFileName);
  ASSERT_FALSE(parseSettingsFile(text, saved, scores).malformed()) << text;
  EXPECT_EQ(saved.SpanTrials, 3);
  // Two answers a second or more apart, over three answers; the step would
  // have added 22 hours.
  EXPECT_GE(scores.cell(2, 1, 1), 0.3);
  EXPECT_LT(scores.cell(2, 1, 1), 10);

  history::HistoryStore history(data.path / history::kHistoryFileName);
  const std::vector<history::RunRecord> runs = history.runs(1, {1, 1});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_DOUBLE_EQ(runs[0].answers, 3);
  EXPECT_NEAR(runs[0].totalTime / 3, scores.cell(2, 1, 1), 1e-12);  // the file keeps 15 digits
  const auto hourBack =
      std::chrono::duration_cast<std::chrono::milliseconds>((realStart - std::chrono::hours(1)).time_since_epoch())
          .count();
  EXPECT_NEAR(static_cast<double>(runs[0].started.utcMs), static_cast<double>(hourBack), 60000)
      << "the run is dated by the faked clock";
}

// Each answer of the window in front taken, at a person's pace.
void answer(const RunningProgram& program, const std::string& title, const std::string& formName,
            const std::string& target, int answers) {
  for (int i = 1; i <= answers; ++i) {
    ASSERT_TRUE(answerShows(program, title, formName, "Command1", "Label2", target))
        << "answer " << i << " did not show";
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
}

// A whole Recognition Span run of three answers (Repetitions 2), back to the menu.
void playASpanRun(const RunningProgram& program) {
  ASSERT_TRUE(clickAt(program.controlOnScreen("Skimtrak", MainMenu::kName, "Recogspan")));
  ASSERT_TRUE(waitUntil([&] { return program.inFront("Recognition Span"); }, 20000)) << "Recognition Span did not open";
  answer(program, "Recognition Span", RecognitionSpan::kName, "Command3", 3);
  ASSERT_TRUE(waitUntil([&] { return program.inFront("Skimtrak"); }, 20000)) << "the run did not end";
}

SettingsAndScores savedSettings(const fs::path& dataDir) {
  SettingsAndScores saved;
  const std::string text = readFile(dataDir / kSettingsFileName);
  EXPECT_FALSE(parseSettingsFile(text, saved.settings, saved.scores).malformed()) << text;
  return saved;
}

bool endedWithStatus0(ChildProcess& process) {
  return process.waitForExit(20000) && WIFEXITED(process.waitStatus()) && WEXITSTATUS(process.waitStatus()) == 0;
}

TEST(TwoCopies, ASecondStartBringsTheRunningCopyForwardAndEndsSoTheRunsOfTheFirstAreKept) {
  for (const bool secondBeforeTheRun : {true, false}) {
    SCOPED_TRACE(secondBeforeTheRun ? "second start before the run" : "second start after the run");
    TempDir data;
    writeFile(data.path / kSettingsFileName, settingsForASpanRun());
    RunningProgram first(data.path);
    ASSERT_TRUE(waitUntil([&] { return first.inFront("Skimtrak"); }, 30000)) << "the menu did not come up";
    auto startTheSecond = [&] {
      // The first copy's menu out of sight, as under another program's window.
      ASSERT_TRUE(runCommand({"xdotool", "windowminimize", first.window("Skimtrak")}));
      ASSERT_TRUE(waitUntil([&] { return !first.inFront("Skimtrak"); }, 10000));
      RunningProgram second(data.path);
      EXPECT_TRUE(endedWithStatus0(second.process())) << "the second start did not end by itself";
      EXPECT_TRUE(waitUntil([&] { return first.inFront("Skimtrak"); }, 10000)) << "the first copy did not come forward";
      // A person looks at the window that came forward before clicking in it.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
    };
    if (secondBeforeTheRun) startTheSecond();
    playASpanRun(first);
    if (!secondBeforeTheRun) startTheSecond();
    first.process().signal(SIGTERM);
    EXPECT_TRUE(endedWithStatus0(first.process()));
    const SettingsAndScores saved = savedSettings(data.path);
    EXPECT_EQ(saved.settings.SpanTrials, 3);
    EXPECT_LT(saved.scores.cell(2, 1, 1), 20) << "the run of the first copy is lost";
  }
}

TEST(TwoCopies, TwoStartsAtOnceOnANewFolderLeaveOneCopyAndEveryFileWhole) {
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir home;
    const fs::path data = home.path / "skimtrak";
    RunningProgram a(data);
    RunningProgram b(data);
    ASSERT_TRUE(waitUntil([&] { return a.process().waitForExit(0) || b.process().waitForExit(0); }, 30000))
        << "both copies stayed";
    RunningProgram& ended = a.process().exited() ? a : b;
    RunningProgram& stayed = a.process().exited() ? b : a;
    EXPECT_TRUE(endedWithStatus0(ended.process()));
    // A message about the data folder would stand in front of the menu.
    ASSERT_TRUE(waitUntil([&] { return stayed.inFront("Skimtrak"); }, 30000)) << "the menu did not come up";
    stayed.process().signal(SIGTERM);
    EXPECT_TRUE(endedWithStatus0(stayed.process()));
    for (const auto& entry : fs::directory_iterator(SKIMTRAK_SOURCE_DATA_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == kSettingsFileName) continue;  // rewritten at the end
      EXPECT_TRUE(readFile(data / name) == readFile(entry.path())) << name << " is not whole";
    }
    savedSettings(data);
  }
}

TEST(TwoCopies, ACopyThatDoesNotAnswerKeepsTheSecondStartFromWritingAndACrashedOneLeavesNoHold) {
  TempDir data;
  writeFile(data.path / kSettingsFileName, settingsForASpanRun());
  RunningProgram first(data.path);
  ASSERT_TRUE(waitUntil([&] { return first.inFront("Skimtrak"); }, 30000)) << "the menu did not come up";
  const std::string before = readFile(data.path / kSettingsFileName);

  // Holds the folder but answers nothing.
  first.process().signal(SIGSTOP);
  {
    RunningProgram second(data.path);
    ASSERT_TRUE(waitUntil([&] { return !second.window().empty(); }, 20000)) << "the second start told nothing";
    const std::string message = second.window();
    EXPECT_EQ(runCommand({"xdotool", "getwindowname", message}), "Skimtrak");
    ASSERT_TRUE(runCommand({"xdotool", "windowactivate", "--sync", message}));
    ASSERT_TRUE(runCommand({"xdotool", "key", "Return"}));
    ASSERT_TRUE(second.process().waitForExit(20000)) << "the second start did not end";
    EXPECT_TRUE(WIFEXITED(second.process().waitStatus()) && WEXITSTATUS(second.process().waitStatus()) == 1);
  }
  EXPECT_EQ(readFile(data.path / kSettingsFileName), before);

  // A crash leaves its socket behind, the lock goes with the process.
  first.process().signal(SIGKILL);
  ASSERT_TRUE(first.process().waitForExit(10000));
  RunningProgram next(data.path);
  ASSERT_TRUE(waitUntil([&] { return next.inFront("Skimtrak"); }, 30000)) << "the next start did not come up";
  RunningProgram another(data.path);
  EXPECT_TRUE(endedWithStatus0(another.process())) << "the start after the next one did not end";
}

// A second display of the test's own, beside the one the other tests use; the
// test's own windows stay where they are.
class SecondDisplay {
 public:
  SecondDisplay() : first_(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""), desktop_(true, nextNumber()) {}
  ~SecondDisplay() { ::setenv("DISPLAY", first_.c_str(), 1); }
  XDesktop& desktop() { return desktop_; }

 private:
  static std::string nextNumber() {
    const char* first = std::getenv("SKIMTRAK_TEST_DISPLAY");
    return first && *first ? std::to_string(std::atoi(first) + 1) : std::string();
  }
  std::string first_;
  XDesktop desktop_;  // sets DISPLAY to its own
};

std::string settingsForAWordRunThenASpanRun() {
  Settings s = firstStartSettings();
  s.RecordScores = 2;
  s.Repetitions = 2;  // three answers end a run
  s.Language = 1;
  ScoreTable scores;
  scores.cell(2, 1, 1) = 99;  // no run of a few seconds gives them
  scores.cell(2, 10, 1) = 99;
  return formatSettingsFile(s, scores);
}

TEST(LostDisplay, TheXServerDyingSavesTheFinishedRunAndTheRunInProgress) {
  TempDir data;
  writeFile(data.path / kSettingsFileName, settingsForAWordRunThenASpanRun());
  SecondDisplay display;
  ASSERT_TRUE(display.desktop().ready()) << display.desktop().error();
  {
    RunningProgram program(data.path);
    ASSERT_TRUE(waitUntil([&] { return program.inFront("Skimtrak"); }, 30000)) << "the menu did not come up";
    ASSERT_TRUE(clickAt(program.controlOnScreen("Skimtrak", MainMenu::kName, "WRecog")));
    ASSERT_TRUE(waitUntil([&] { return program.inFront("Word Recognition"); }, 20000));
    answer(program, "Word Recognition", WordRecognition::kName, "Label3", 3);
    ASSERT_TRUE(waitUntil([&] { return program.inFront("Skimtrak"); }, 20000)) << "the word run did not end";
    ASSERT_TRUE(clickAt(program.controlOnScreen("Skimtrak", MainMenu::kName, "Recogspan")));
    ASSERT_TRUE(waitUntil([&] { return program.inFront("Recognition Span"); }, 20000));
    answer(program, "Recognition Span", RecognitionSpan::kName, "Command3", 2);

    display.desktop().killServer();
    ASSERT_TRUE(program.process().waitForExit(20000)) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(program.process().waitStatus()))
        << "ended by signal " << WTERMSIG(program.process().waitStatus());
  }
  const SettingsAndScores saved = savedSettings(data.path);
  EXPECT_LT(saved.scores.cell(2, 10, 1), 20) << "the finished run is not in the settings file";
  EXPECT_EQ(saved.settings.SpanTrials, 2);
  EXPECT_LT(saved.scores.cell(2, 1, 1), 20) << "the run in progress is not in the settings file";
  history::HistoryStore history(data.path / history::kHistoryFileName);
  ASSERT_EQ(history.runs(1, {10, 1}).size(), 1u);
  const std::vector<history::RunRecord> spanRuns = history.runs(1, {1, 1});
  ASSERT_EQ(spanRuns.size(), 1u);
  EXPECT_DOUBLE_EQ(spanRuns[0].answers, 2);
}

// The settings file's inode: an atomic save puts a new one in its place.
ino_t inodeOf(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Keys held over the Progress window's list of a history of 100 000 runs, many
// more than it can draw as they come: an ending signal sent then still closes the
// program within a couple of seconds, as a session manager waits before it
// kills, and the settings are saved.
TEST(EndingSignalDuringAStorm, ClosesTheProgramAtOnceWithTheSettingsSaved) {
  TempDir data;
  writeFile(data.path / kSettingsFileName, settingsBeforeTheRun());
  test::fillLargeHistory(data.path / history::kHistoryFileName, 90, 20);
  const ino_t before = inodeOf(data.path / kSettingsFileName);
  RunningProgram program(data.path);
  ASSERT_TRUE(program.process().started());
  ASSERT_TRUE(waitUntil([&] { return program.inFront("Skimtrak"); }, 30000)) << "the menu did not come up";
  ASSERT_TRUE(clickAt(program.controlOnScreen("Skimtrak", MainMenu::kName, "ScoreSum")));
  ASSERT_TRUE(waitUntil([&] { return program.inFront("Score Summary"); }, 20000)) << "no Score Summary";
  ASSERT_TRUE(clickAt(program.controlOnScreen("Score Summary", ScoreSummary::kName, "ProgressButton")));
  ASSERT_TRUE(waitUntil(
      [&] {
        const std::string id = program.window("Progress");
        return !id.empty() && runCommand({"xdotool", "getactivewindow"}) == id;
      },
      20000))
      << "the Progress window did not come up in front";

  // Down and up over the thirty variants of the reader, as fast as the keys go.
  std::vector<std::string> storm = {"xdotool", "key", "--delay", "0", "--repeat", "30"};
  for (int i = 0; i < 8; ++i) storm.push_back(i < 4 ? "Down" : "Up");
  ASSERT_TRUE(runCommand(storm)) << "xdotool failed";
  const long long signalled = monotonicMs();
  program.process().signal(SIGTERM);
  ASSERT_TRUE(program.process().waitForExit(20000)) << "the program did not end";
  const long long delayMs = monotonicMs() - signalled;
  std::cout << "ended " << delayMs << " ms after SIGTERM\n";
  EXPECT_LT(delayMs, 3000) << "the ending signal waited for the queued changes of variant";
  ASSERT_TRUE(WIFEXITED(program.process().waitStatus()));
  EXPECT_EQ(WEXITSTATUS(program.process().waitStatus()), 0);
  EXPECT_NE(inodeOf(data.path / kSettingsFileName), before) << "the settings were not saved";
  Settings saved = firstStartSettings();
  ScoreTable scores;
  const std::string text = readFile(data.path / kSettingsFileName);
  ASSERT_FALSE(parseSettingsFile(text, saved, scores).malformed()) << text;
  EXPECT_EQ(scores.cell(1, 10, 1), 0.125);
}

}  // namespace
}  // namespace sk::e2e
