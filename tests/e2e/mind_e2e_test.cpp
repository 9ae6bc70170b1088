// Mind Imaging in the real program: a whole run of one repetition, the windows
// as a person sees them, and the processor use of the reading pause.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "mind/mind_board.h"
#include "mind/mind_imaging.h"
#include "mind/sentence_window.h"
#include "mind/who_buys.h"
#include "runtime/text.h"

namespace sk::e2e {
namespace {

class MindE2E : public ProgramTest {
 protected:
  MindState& mind() { return rt().form<MindBoard>().mind(); }
  MindBoard& board() { return rt().form<MindBoard>(); }

  // A click that puts up a sentence: the reading pause runs inside it.
  void clickThroughPause(const std::string& form, const std::string& control) {
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    click(form, control);
    pauseCpu += cpuSeconds() - cpu0;
    pauseWall += wall.elapsed() / 1000.0;
  }
  double pauseCpu = 0;
  double pauseWall = 0;
};

TEST_F(MindE2E, OneRepetitionFromTheMenuAndBackWithTheScoresWritten) {
  startProgram();
  app().settings.ReadTime = 1;
  app().settings.Repetitions = 1;
  app().settings.RecordScores = 2;
  app().settings.Reader = 1;
  app().settings.MindLevel = 1;
  app().settings.FontChoice = 2;

  // The sentence window is in front during the pause that runs inside the click.
  bool sentenceSeen = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (sentenceSeen || !isActive(SentenceWindow::kName)) return;
    sentenceSeen = true;
    QWidget* w = window(SentenceWindow::kName);
    EXPECT_TRUE(w->isMaximized());
    w->grab().save(QString::fromStdString((screenshotDir() / "mind-sentence-1920x1080.png").string()), "PNG");
  });
  watch.start(20);
  clickThroughPause(MainMenu::kName, "MindI");
  watch.stop();
  EXPECT_TRUE(sentenceSeen);
  ASSERT_TRUE(isActive(MindBoard::kName));
  EXPECT_TRUE(window(MindBoard::kName)->isMaximized());
  EXPECT_TRUE(messages.empty()) << messages.front();

  for (int step = 1; step <= 6; ++step) {
    const int k = mind().step();
    ASSERT_EQ(k, step);
    const std::string target = board().slot(mind().TargetSlots[k]).name();
    const std::string word = board().wordButton(mind().TargetButton).name();
    EXPECT_EQ(widget<QPushButton>(MindBoard::kName, word)->text().toStdString(),
              mind().MindWords[mind().StepPictures[k]]);
    click(MindBoard::kName, target);
    if (step == 1) screenshot(MindBoard::kName, "mind-board-1920x1080.png");  // with the choice mark
    if (step < 6) {
      clickThroughPause(MindBoard::kName, word);
    } else {
      click(MindBoard::kName, word);
    }
  }

  ASSERT_TRUE(isActive(WhoBuys::kName));
  QWidget* question = window(WhoBuys::kName);
  EXPECT_FALSE(question->isMaximized());
  EXPECT_TRUE(window(MindBoard::kName)->isVisible());  // the board stays open behind it
  screenshot(WhoBuys::kName, "mind-question.png");
  click(WhoBuys::kName, "Picture" + std::to_string(mind().BuyerPair));

  ASSERT_TRUE(waitFor([&] { return isActive(MainMenu::kName); }, 5000));
  for (const char* name : {MindBoard::kName, SentenceWindow::kName, WhoBuys::kName})
    EXPECT_FALSE(window(name)->isVisible()) << name;
  EXPECT_EQ(mind().MindAnswers, 13);
  EXPECT_DOUBLE_EQ(app().scores.cell(1, 14, 1), 1.0);
  const double average = app().scores.cell(2, 14, 1);
  EXPECT_GT(average, 0.2);  // five timed reading pauses of about a second over 13 answers
  EXPECT_LT(average, 5.0);

  // The reading pauses wait without spinning.
  std::printf("Reading pauses: %.3f s of processor time in %.3f s (%.1f%%)\n", pauseCpu, pauseWall,
              100.0 * pauseCpu / pauseWall);
  EXPECT_GT(pauseWall, 5.0);
  EXPECT_LT(pauseCpu, 0.25 * pauseWall);

  closeProgram();
  const auto lines = splitLines(readDataFile("setup.txt"));
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[33].substr(28, 3), " 1 ");  // row 14 metric 1, column 1 is the third value
}

TEST_F(MindE2E, ReadingPauseLeavesTheProcessorIdle) {
  startProgram();
  app().settings.ReadTime = 4;
  PauseMeter meter([this] { return isActive(SentenceWindow::kName); });
  click(MainMenu::kName, "MindI");
  ASSERT_TRUE(isActive(MindBoard::kName));
  ASSERT_TRUE(waitFor([&] { return meter.totals().pauses == 1; }));
  const auto& t = meter.totals();
  std::printf("Inside the reading pause: %.4f s of processor time in %.3f s (%.2f%%)\n", t.cpu, t.wall,
              100.0 * t.share());
  ASSERT_GT(t.wall, 2.0) << "the pause was measured after its window was drawn";
  EXPECT_LT(t.share(), 0.05);  // a spinning wait or a repaint storm would take far more
}

}  // namespace
}  // namespace sk::e2e
