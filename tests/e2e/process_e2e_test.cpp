// The real program as a process of its own on the test desktop: every way it is
// asked to end saves the run in progress, and a kill at any moment leaves every
// file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "core/main_menu.h"
#include "core/score_table.h"
#include "core/settings.h"
#include "e2e/desktop.h"
#include "support/test_app.h"
#include "view/view_scale.h"
#include "wordrec/word_recognition.h"

namespace sk::e2e {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  explicit RunningProgram(const fs::path& dataDir)
      : process_({SKIMTRAK_EXECUTABLE, "--data-dir", dataDir.string()}, {"QT_QPA_PLATFORM=xcb"}) {}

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
  ChildProcess process_;
};

bool clickAt(const ScreenRect& r) {
  return runCommand({"xdotool", "mousemove", std::to_string(r.x + r.width / 2), std::to_string(r.y + r.height / 2),
                     "click", "1"})
      .has_value();
}

QImage onScreen(const ScreenRect& r) {
  return QGuiApplication::primaryScreen()->grabWindow(0, r.x, r.y, r.width, r.height).toImage();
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
  const ScreenRect answer = program.controlOnScreen(wordWindow, WordRecognition::kName, "Command1");
  const ScreenRect score = program.controlOnScreen(wordWindow, WordRecognition::kName, "Label2");
  const ScreenRect target = program.controlOnScreen(wordWindow, WordRecognition::kName, "Label3");
  for (int i = 1; i <= 3; ++i) {
    const QImage scoreBefore = onScreen(score), targetBefore = onScreen(target);
    const long long clickedAt = monotonicMs();
    ASSERT_TRUE(clickAt(answer));
    ASSERT_TRUE(waitUntil([&] { return onScreen(score) != scoreBefore || onScreen(target) != targetBefore; }, 15000))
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

TEST(Kill, AKillRightAfterTheEndingSignalLeavesTheOldOrTheNewSettingsFile) {
  const std::string before = test::compactSettingsFile(33);  // the program writes it back in print zones
  Settings settings = firstStartSettings();
  ScoreTable scores;
  parseSettingsFile(before, settings, scores);
  const std::string after = formatSettingsFile(settings, scores);
  ASSERT_NE(before, after);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killDelayUs(0, 30000);
  TempDir data;
  int oldFiles = 0, newFiles = 0;
  for (int round = 1; round <= 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    writeFile(data.path / kSettingsFileName, before);
    RunningProgram program(data.path);
    // A window is up once start-up has read the settings: from then on the end saves.
    if (!waitUntil([&] { return !program.window().empty(); }, 20000)) {
      ADD_FAILURE() << "no window came up";
      continue;
    }
    program.process().signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::microseconds(killDelayUs(random)));
    program.process().signal(SIGKILL);
    EXPECT_TRUE(program.process().waitForExit(10000));
    const std::string text = readFile(data.path / kSettingsFileName);
    if (text == before) ++oldFiles;
    if (text == after) ++newFiles;
    EXPECT_TRUE(text == before || text == after) << text.size() << " bytes:\n" << text;
  }
  std::cout << "kills that left the old file: " << oldFiles << ", the new file: " << newFiles << "\n";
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

}  // namespace
}  // namespace sk::e2e
