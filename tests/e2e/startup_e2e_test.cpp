#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/main_menu.h"
#include "core/score_table.h"
#include "core/settings.h"
#include "core/title_window.h"
#include "e2e/harness.h"
#include "runtime/text.h"
#include "support/fakes.h"
#include "view/screen_check.h"
#include "wordrec/word_recognition.h"

namespace sk::e2e {
namespace {

class StartupE2E : public ProgramTest {};

// The bytes of a file; empty when there is none.
std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(StartupE2E, MenuComesUpInEnglishAndClosingSavesTheSettings) {
  startProgram();
  const char* names[] = {"Recogspan", "CharRec", "WRecog", "MindI", "Sreading", "Setup", "ScoreSum"};
  const char* captions[] = {"Recognition Span",
                            "Character Recognition",
                            "Word Recognition",
                            "Mind Imaging",
                            "About Speed Reading",
                            "Setup",
                            "Score"};
  for (int i = 0; i < 7; ++i) {
    auto* button = widget<QPushButton>(MainMenu::kName, names[i]);
    ASSERT_NE(button, nullptr) << names[i];
    EXPECT_EQ(button->text().toStdString(), captions[i]);
    EXPECT_EQ(button->accessibleName().toStdString(), captions[i]);
    EXPECT_TRUE(button->isVisible());
  }
  QWidget* menu = window(MainMenu::kName);
  EXPECT_TRUE(menu->isMaximized());
  EXPECT_EQ(menu->windowTitle().toStdString(), "Skimtrak");
  // Buttons scale with the maximised window: readable at 1920 x 1080.
  auto* first = widget<QPushButton>(MainMenu::kName, "Recogspan");
  EXPECT_GT(first->height(), 60);
  EXPECT_GT(first->font().pixelSize(), 20);
  screenshot(MainMenu::kName, "menu-1920x1080.png");
  EXPECT_TRUE(messages.empty()) << messages.front();

  app().scores.cell(1, 2, 1) = 0.5;
  closeProgram();
  const auto lines = splitLines(readDataFile("setup.txt"));
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[9].substr(28, 4), " .5 ");  // row 2 metric 1, column 1 is the third value
}

TEST_F(StartupE2E, AFirstStartOnAFrenchDesktopIsInFrenchAndALaterOneKeepsTheChoice) {
  // The data folder as a first start finds it: no settings file yet.
  std::filesystem::remove(dataDir() / kSettingsFileName);
  desktopLanguage = MessageLanguage::French;
  startProgram();
  EXPECT_EQ(widget<QPushButton>(MainMenu::kName, "Setup")->text().toStdString(), "Réglages");
  EXPECT_EQ(app().settings.ExerciseLanguage, 2);
  Settings saved;
  ScoreTable scores;
  ASSERT_FALSE(parseSettingsFile(readDataFile(kSettingsFileName), saved, scores).malformed());
  EXPECT_EQ(saved.Language, 2);
  EXPECT_EQ(saved.ExerciseLanguage, 2);
  // The reader turns the interface to English; the next start on the same desktop keeps it.
  app().settings.Language = 1;
  closeProgram();
  startProgram();
  EXPECT_EQ(widget<QPushButton>(MainMenu::kName, "Setup")->text().toStdString(), "Setup");
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(StartupE2E, TitleWindowShowsDuringTheStartUpPauseAndTakesNoInput) {
  std::vector<std::string> sink;
  Program program(ProgramOptions{dataDir(), {}, [&](const std::string& m) { sink.push_back(m); }});
  // The pause runs inside the menu's Load handler; look at the title window from a timer during it.
  bool seen = false;
  QTimer::singleShot(1500, [&] {
    QWidget* title = program.host().windowOf(program.runtime().form(TitleWindow::kName));
    ASSERT_NE(title, nullptr);
    seen = title->isVisible();
    EXPECT_FALSE(title->isEnabled());
    EXPECT_TRUE(title->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(program.runtime().isLoaded(MainMenu::kName) && program.runtime().form(MainMenu::kName).visible());
    EXPECT_NEAR(title->width(), 407, 2);
    EXPECT_NEAR(title->height(), 307, 2);
    title->grab().save(QString::fromStdString((screenshotDir() / "title.png").string()), "PNG");
  });
  program.start();
  ASSERT_TRUE(waitFor(
      [&] { return program.runtime().activeForm() && program.runtime().activeForm()->name() == MainMenu::kName; },
      8000));
  EXPECT_TRUE(seen);
  Form& titleForm = program.runtime().form(TitleWindow::kName);
  QWidget* title = program.host().windowOf(titleForm);
  EXPECT_FALSE(title->isVisible());
  // Put away for the rest of the run, it gives back its window and its pixels.
  EXPECT_EQ(title->windowHandle(), nullptr);
  EXPECT_EQ(title->backingStore(), nullptr);
  // Shown again, it is made anew and comes on the screen.
  program.runtime().show(titleForm);
  program.host().refresh();
  EXPECT_TRUE(waitFor([&] { return title->windowHandle() && title->windowHandle()->isExposed(); }, 5000));
  EXPECT_NE(title->backingStore(), nullptr);
  program.runtime().hide(titleForm);
  program.requestClose();
  ASSERT_TRUE(waitFor([&] { return program.runtime().ended(); }));
  resetQuitRequest();
}

TEST_F(StartupE2E, TheTitleWindowsTaglineSpeaksTheInterfacesLanguage) {
  const struct {
    const char* name;
    int language;
    const char* tagline;
  } rows[] = {{"English", 1, "Speed reading trainer"}, {"French", 2, "Entraîneur de lecture rapide"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Settings settings = firstStartSettings();
    settings.Language = row.language;
    writeDataFile("setup.txt", formatSettingsFile(settings, ScoreTable()));
    std::vector<std::string> sink;
    Program program(ProgramOptions{dataDir(), {}, [&](const std::string& m) { sink.push_back(m); }});
    // Looked at during the pause, from a timer: what the reader sees under the product name.
    QString shown;
    std::vector<view::ScreenMismatch> differences;
    QTimer::singleShot(1500, [&] {
      QWidget* title = program.host().windowOf(program.runtime().form(TitleWindow::kName));
      ASSERT_NE(title, nullptr);
      auto* tagline = title->findChild<QLabel*>("Tagline");
      ASSERT_NE(tagline, nullptr);
      if (tagline->isVisible()) shown = tagline->text();
      differences = view::compareScreenWithModel(program.host(), program.runtime());
      title->grab().save(
          QString::fromStdString((screenshotDir() / ("title-" + std::string(row.name) + ".png")).string()), "PNG");
    });
    program.start();
    ASSERT_TRUE(waitFor(
        [&] { return program.runtime().activeForm() && program.runtime().activeForm()->name() == MainMenu::kName; },
        8000));
    EXPECT_EQ(shown.toStdString(), row.tagline);
    for (const view::ScreenMismatch& m : differences) ADD_FAILURE() << m.describe();
    EXPECT_TRUE(sink.empty()) << sink.front();
    program.requestClose();
    ASSERT_TRUE(waitFor([&] { return program.runtime().ended(); }));
    resetQuitRequest();
  }
}

TEST_F(StartupE2E, AFirstStartHasEveryShippedFileWholeBeforeTheMenuShows) {
  // A new data folder; the title pause passes at once on a clock that runs fast,
  // so the menu comes up while the copy could still be under way.
  const std::filesystem::path fresh = dataDir() / "first-start";
  test::FakeClock clock;
  ProgramOptions options;
  options.dataDir = fresh;
  options.messageSink = [this](const std::string& m) { messages.push_back(m); };
  options.clock = &clock;
  Program program(options);
  std::vector<std::string> missingAtTheMenu;
  bool menuSeen = false;
  program.runtime().setAfterEvent([&] {
    if (menuSeen || !program.runtime().isLoaded(MainMenu::kName) || !program.runtime().form(MainMenu::kName).visible())
      return;
    menuSeen = true;
    for (const auto& entry : std::filesystem::directory_iterator(SKIMTRAK_SOURCE_DATA_DIR)) {
      const std::string name = entry.path().filename().string();
      if (readFileBytes(fresh / name) != readFileBytes(entry.path())) missingAtTheMenu.push_back(name);
    }
  });
  QTimer clockDriver;
  QObject::connect(&clockDriver, &QTimer::timeout, [&] { clock.advance(1); });
  clockDriver.start(5);
  program.start();
  ASSERT_TRUE(waitFor([&] { return menuSeen; }, 15000));
  EXPECT_TRUE(missingAtTheMenu.empty()) << missingAtTheMenu.size() << " files not whole yet, the first "
                                        << missingAtTheMenu.front();
  EXPECT_TRUE(messages.empty()) << messages.front();
  program.requestClose();
  ASSERT_TRUE(waitFor([&] { return program.runtime().ended(); }));
  resetQuitRequest();
}

TEST_F(StartupE2E, TheTitlePauseLeavesTheProcessorIdle) {
  PauseMeter meter([] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == TitleWindow::kName && window->isVisible()) return true;
    return false;
  });
  startProgram();
  ASSERT_TRUE(waitFor([&] { return meter.totals().pauses == 1; }));
  const auto& t = meter.totals();
  std::printf("Title pause: %.4f s of processor time in %.3f s (%.2f%%)\n", t.cpu, t.wall, 100.0 * t.share());
  ASSERT_GT(t.wall, 1.0) << "the pause was measured after its window was drawn";
  EXPECT_LT(t.share(), 0.05);  // a spinning wait or a repaint storm would take far more
}

TEST_F(StartupE2E, TerminationSignalClosesTheMenuTheNormalWaySoNothingIsLost) {
  // Values separated by single blanks: the program rewrites them in print zones when it closes.
  std::string compact = "33";
  // The 22nd value (the reader) is 3; every other value after the first is 1.
  for (int i = 1; i < 208; ++i) compact += i == 21 ? " 3" : " 1";
  writeDataFile("setup.txt", compact + "\r\n");
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // The program writes each difference between its windows and its forms here.
  env.insert("SKIMTRAK_SCREEN_CHECK", QString::fromStdString((dataDir() / "screen-check.txt").string()));
  process.setProcessEnvironment(env);
  process.start(SKIMTRAK_EXECUTABLE, {"--data-dir", QString::fromStdString(dataDir().string())});
  ASSERT_TRUE(process.waitForStarted(5000));
  pause(4500);  // past the title pause
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  const auto lines = splitLines(readDataFile("setup.txt"));
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[0].substr(0, 4), " 33 ");
  EXPECT_EQ(readDataFile("screen-check.txt"), "");
}

TEST_F(StartupE2E, TheSessionsSaveKeepsTheProgramGoingAndItsEndSavesWhatChangedSince) {
  startProgram();
  Settings& s = app().settings;
  s.Repetitions = 10;
  s.RecordScores = 2;
  s.WordLevel = s.WordSynonym = s.WordX2 = s.Reader = 1;  // the run goes to row 10, column 1
  app().scores.cell(2, 10, 1) = 99;                       // an average no run of three answers gives
  click(MainMenu::kName, "WRecog");
  ASSERT_TRUE(waitFor([this] { return isActive(WordRecognition::kName); }));
  auto answers = [&](int n) {
    for (int i = 0; i < n; ++i) click(WordRecognition::kName, "Command1");
  };
  auto saved = [&] {
    Settings settings = firstStartSettings();
    ScoreTable scores;
    EXPECT_FALSE(parseSettingsFile(readDataFile("setup.txt"), settings, scores).malformed());
    return std::make_pair(settings, scores);
  };
  answers(3);
  // What the desktop session asks for before it ends: the run so far is saved,
  // without a message and without ending the program.
  EXPECT_EQ(program().saveForSession(), "");
  EXPECT_FALSE(rt().ended());
  EXPECT_TRUE(isActive(WordRecognition::kName));
  EXPECT_EQ(saved().first.WordTrials, 3);
  EXPECT_LT(saved().second.cell(2, 10, 1), 99);

  answers(1);
  app().settings.Repetitions = 42;
  // The session's end arrives as the application's Quit event.
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  ASSERT_TRUE(waitFor([this] { return rt().ended(); }));
  resetQuitRequest();
  EXPECT_EQ(saved().first.Repetitions, 42);
  EXPECT_EQ(saved().first.WordTrials, 4);
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace sk::e2e
