// A Mind Imaging run as the reader plays it: the board, the question window, the
// end of a run and the recording of its result.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/answer_bookkeeping.h"
#include "mind_fixture.h"
#include "runtime/classic.h"
#include "runtime/text.h"

namespace sk {
namespace {

using test::answerStep;
using test::boardOf;
using test::mindOf;
using test::pictureShown;
using test::questionOf;
using test::sentenceOf;
using test::startRunFromMenu;
using test::TestApp;

// Each test starts from a fresh TestApp with the menu shown, a reading pause of one, two
// repetitions and an empty score table. `mind` is bound when the fixture is built, so every test
// reads the board's state through this one reference.
struct MindRun : ::testing::Test {
  TestApp t;
  MindState& mind = mindOf(t);
  void SetUp() override {
    t.show(MainMenu::kName);
    // A short reading pause keeps the sentence window quick; the timing test expects about a
    // second for each pause.
    t.app->settings.ReadTime = 1;
    // With two repetitions a run ends after 26 answers, 13 for each repetition. Tests that want a
    // single cycle set this to 1.
    t.app->settings.Repetitions = 2;
    // Clearing the scores lets the cell checks see only what this test recorded.
    t.app->scores.clear();
  }
  // Each step gets the right word and the right picture, so six steps give twelve right answers,
  // and these bring up the question window.
  void playSixSteps() {
    for (int step = 1; step <= 6; ++step) answerStep(t, true, true);
  }
  // isLoaded is checked first, so a window that is not loaded counts as not visible.
  bool anyMindWindowVisible() {
    for (const char* name : {MindBoard::kName, SentenceWindow::kName, WhoBuys::kName})
      if (t.rt->isLoaded(name) && t.rt->form(name).visible()) return true;
    return false;
  }
};

// Level 2 with exercise language 2 selects wordf.txt and mindif.txt. The tables are 1-based while
// splitLines is 0-based, so LineTable[112] matches line index 111. The sentence shown is the table
// entry at twice the step's picture number.
TEST_F(MindRun, StartShowsTheFirstSentenceThenTheBoard) {
  t.app->settings.MindLevel = 2;
  t.app->settings.ExerciseLanguage = 2;
  startRunFromMenu(t);
  EXPECT_TRUE(t.host.messages.empty());
  EXPECT_EQ(mind.MindWords[1], splitLines(test::shippedFile("wordf.txt"))[0]);
  EXPECT_EQ(mind.LineTable[112], splitLines(test::shippedFile("mindif.txt"))[111]);
  EXPECT_EQ(sentenceOf(t).Text1.text(), mind.LineTable[2 * mind.StepPictures[1]]);
  EXPECT_TRUE(sentenceOf(t).visible());
  auto& board = boardOf(t);
  EXPECT_EQ(t.rt->activeForm(), &board);
  EXPECT_EQ(board.Label1.caption, emptyScoreCaption(t.app->ui));
  EXPECT_EQ(mind.step(), 1);
  // The first answer is never timed, so the trial start still holds kNotTimed before any click.
  EXPECT_EQ(mind.MindTiming.TrialStart, AnswerTiming::kNotTimed);
}

// A click on the target slot counts as a right answer and marks the box. The step moves on only
// after a word is also given.
TEST_F(MindRun, StepAdvanceNeedsBothAPictureAndAWord) {
  startRunFromMenu(t);
  auto& board = boardOf(t);
  const int target = mind.TargetSlots[1];
  t.click(board.slot(target));
  ASSERT_EQ(board.slot(target).marks().size(), 1u);
  const BoxMark mark = board.slot(target).marks()[0];
  EXPECT_EQ((std::array<int, 4>{mark.x1, mark.y1, mark.x2, mark.y2}), (std::array<int, 4>{10, 10, 100, 100}));
  EXPECT_EQ(mark.color, kBrightGreen);
  t.click(board.slot(target));  // a second picture: another answer, the step still waits
  EXPECT_EQ(mind.step(), 1);
  // Two right answers give four beeps: each right answer beeps twice. A wrong one adds none, as
  // the other tests show.
  EXPECT_EQ(t.sound.beeps, 4);
  EXPECT_EQ(mind.MindCorrect, 2);
  // Two right out of two gives 100.00%. The fake clock has not moved, so the average time is
  // 0.000.
  EXPECT_EQ(board.Label1.caption, "Score = 100.00%\r\nAverage response time (s) = 0.000");

  // Counting the sentence window's activations shows that the word click brings up exactly one new
  // sentence.
  const int sentencesBefore = std::count(t.host.activations.begin(), t.host.activations.end(), "Senten");
  t.click(board.wordButton(mind.TargetButton));
  EXPECT_EQ(mind.step(), 2);
  // The three answers are two picture clicks and this word.
  EXPECT_EQ(mind.MindAnswers, 3);
  EXPECT_EQ(std::count(t.host.activations.begin(), t.host.activations.end(), "Senten"), sentencesBefore + 1);
  EXPECT_EQ(sentenceOf(t).Text1.text(), mind.LineTable[2 * mind.StepPictures[2]]);
  EXPECT_TRUE(board.slot(target).marks().empty());  // the next picture replaced the mark
  EXPECT_EQ(pictureShown(board.slot(mind.TargetSlots[2])), mind.StepPictures[2]);
  EXPECT_EQ(t.rt->activeForm(), &board);

  // Two words in one step do not complete it either.
  t.click(board.wordButton(mind.TargetButton));
  // `% 6 + 1` picks the next button in turn, with 6 wrapping to 1, so it is always a wrong button.
  // This gives five answers, four of them right.
  t.click(board.wordButton(mind.TargetButton % 6 + 1));
  EXPECT_EQ(mind.step(), 2);
  EXPECT_EQ(mind.MindCorrect, 4);
}

// The slot click is the untimed first answer. After 3.5 s the wrong word gives 1 of 2 right,
// 50.00%. The average is 3.5 / 2 = 1.750, because the total is divided by every answer, the
// untimed one included.
TEST_F(MindRun, BoardScoreLineCountsEveryAnswerAndTimesFromThePreviousOne) {
  startRunFromMenu(t);
  auto& board = boardOf(t);
  t.click(board.slot(mind.TargetSlots[1]));
  t.clock.advance(3.5);
  t.click(board.wordButton(mind.TargetButton % 6 + 1));  // wrong word
  EXPECT_EQ(t.sound.beeps, 2);
  EXPECT_EQ(board.Label1.caption, "Score = 50.00%\r\nAverage response time (s) = 1.750");
  // The word completes step 1 even though it is wrong.
  EXPECT_EQ(mind.step(), 2);  // the next sentence came up
  // The next answer's time includes the reading pause.
  const double before = mind.MindTiming.TotalTime;
  t.click(board.wordButton(mind.TargetButton));
  // The test does not advance the clock between these two answers, so any time measured comes from
  // the reading pause the sentence window took.
  EXPECT_GT(mind.MindTiming.TotalTime - before, 0.05);
  // Only the score line is compared, since the time depends on the pause. Two of three right gives
  // 66.67%.
  EXPECT_EQ(board.Label1.caption.substr(0, 16), "Score = 66.67%\r\n");
}

// With interface language 2 the time label comes from header.txt, while the score label in this
// caption stays "Score".
TEST_F(MindRun, BoardScoreLineSpeaksTheInterfacesLanguage) {
  t.app->settings.Language = 2;
  t.app->loadInterfaceTextFile("header.txt");
  startRunFromMenu(t);
  auto& board = boardOf(t);
  t.click(board.slot(mind.TargetSlots[1]));
  EXPECT_EQ(board.Label1.caption, "Score = 100.00%\r\nTemps de réponse moyen (s) = 0.000");
  EXPECT_TRUE(t.host.messages.empty());
}

TEST_F(MindRun, SixthStepBringsUpTheQuestionWhoseRightBoxIsTheBuyerPair) {
  startRunFromMenu(t);
  playSixSteps();
  auto& question = questionOf(t);
  ASSERT_EQ(t.rt->activeForm(), &question);
  EXPECT_FALSE(question.maximized);
  EXPECT_EQ(question.width, 8610);
  EXPECT_TRUE(boardOf(t).visible());  // stays open and clickable behind it
  EXPECT_EQ(mind.MindPair, 1);
  EXPECT_EQ(mind.MindHalf, 1);
  // The three question boxes show the pictures of steps 1, 3 and 5, and the box at BuyerPair shows
  // BuyerPicture.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(pictureShown(question.box(i)), mind.StepPictures[2 * i - 1]);
  EXPECT_EQ(pictureShown(question.box(mind.BuyerPair)), mind.BuyerPicture);
  const int first = 65 + 3 * (mind.QuestionItem - 1);
  const auto& lines = mind.LineTable;
  EXPECT_TRUE(std::find(lines.begin() + first, lines.begin() + first + 3, question.Text1.text()) !=
              lines.begin() + first + 3)
      << question.Text1.text();
  // The caption is built from the interface entries. Twelve right answers give 100.00%, and the
  // time is TotalTime divided by 12.
  EXPECT_EQ(question.Label1.caption, t.app->ui(UiEntry::ScoreLine) + " = 100.00%\r\n" + t.app->ui(UiEntry::TimeLine) +
                                         " = " + Format(mind.MindTiming.TotalTime / 12, "0.000"));

  // `% 3 + 1` picks another of the three boxes: 3 becomes 1, 1 becomes 2 and 2 becomes 3.
  const int wrong = mind.BuyerPair % 3 + 1;
  const int beeps = t.sound.beeps;
  t.click(question.box(wrong));
  // The wrong buyer gives no beep but is still counted, making 13 answers with 12 right.
  EXPECT_EQ(t.sound.beeps, beeps);
  EXPECT_EQ(mind.MindAnswers, 13);
  EXPECT_EQ(mind.MindCorrect, 12);
  // A new cycle began: a new sentence, then a new board in front of the question.
  EXPECT_EQ(t.rt->activeForm(), &boardOf(t));
  EXPECT_TRUE(question.visible());
  // The new cycle starts again at step 1 with that step's sentence.
  EXPECT_EQ(sentenceOf(t).Text1.text(), mind.LineTable[2 * mind.StepPictures[1]]);

  playSixSteps();
  t.click(questionOf(t).box(mind.BuyerPair));
  // The second cycle has 13 right answers, each beeping twice.
  EXPECT_EQ(t.sound.beeps, beeps + 2 * 13);
  EXPECT_EQ(mind.MindCorrect, 25);
  EXPECT_EQ(mind.MindAnswers, 26);
  EXPECT_FALSE(anyMindWindowVisible());  // 13 x 2 answers end the run
}

TEST_F(MindRun, RunEndsAfterThirteenAnswersPerRepetitionAndHidesAllThreeWindows) {
  t.app->settings.Repetitions = 1;
  // Ending on the question window's answer.
  startRunFromMenu(t);
  playSixSteps();
  EXPECT_TRUE(anyMindWindowVisible());
  t.click(questionOf(t).box(mind.BuyerPair));
  EXPECT_EQ(mind.MindAnswers, 13);
  EXPECT_FALSE(anyMindWindowVisible());
  EXPECT_EQ(t.rt->activeForm(), &t.rt->form<MainMenu>());
  EXPECT_TRUE(t.rt->isLoaded(MindBoard::kName));  // hidden, not unloaded

  // Ending on a board answer: every extra click counts.
  startRunFromMenu(t);
  // A new start from the menu resets the answer counter to zero.
  EXPECT_EQ(mind.MindAnswers, 0);
  // Only words are clicked, so no step is ever completed and the question never appears. Each
  // click still counts, and the thirteenth ends the run on the board itself.
  for (int click = 1; click <= 12; ++click) t.click(boardOf(t).wordButton(1));
  EXPECT_TRUE(boardOf(t).visible());
  t.click(boardOf(t).wordButton(1));
  EXPECT_FALSE(anyMindWindowVisible());
  EXPECT_EQ(t.rt->activeForm(), &t.rt->form<MainMenu>());
}

// Reader 3 at level 2 records in row 13 + level = 15 and column 2 × reader − 1 = 5. Metric 1 holds
// the share right and metric 2 the average time.
TEST_F(MindRun, RecordsTheWholeRunInTheReadersColumnOfTheLevelsRow) {
  t.app->settings.Repetitions = 1;
  t.app->settings.MindLevel = 2;
  t.app->settings.Reader = 3;
  startRunFromMenu(t);
  playSixSteps();
  t.clock.advance(2);
  t.click(questionOf(t).box(mind.BuyerPair % 3 + 1));  // wrong buyer: 12 of 13
  ASSERT_EQ(mind.MindAnswers, 13);
  EXPECT_DOUBLE_EQ(t.app->scores.cell(1, 15, 5), 12.0 / 13);
  EXPECT_DOUBLE_EQ(t.app->scores.cell(2, 15, 5), mind.MindTiming.TotalTime / 13);
  // Five timed reading pauses of about a second (the first answer is not timed)
  // and the two seconds of the question.
  EXPECT_NEAR(mind.MindTiming.TotalTime, 5 * 1.0 + 2, 0.3);
  // Every other cell of both metrics stays zero.
  for (int metric = 1; metric <= 2; ++metric)
    for (int row = 1; row <= 15; ++row)
      for (int column = 1; column <= 6; ++column)
        if (row != 15 || column != 5) {
          EXPECT_EQ(t.app->scores.cell(metric, row, column), 0);
        }
}

TEST_F(MindRun, WallClockStepsLeaveTheRunsTimeAsPlayed) {
  // Back an hour while the board waits, forward an hour during a reading pause,
  // back two hours while the question waits: the run's time is what passed on
  // the monotonic clock from its first answer to its last.
  t.app->settings.Repetitions = 1;
  t.app->settings.MindLevel = 1;
  t.app->settings.Reader = 1;
  // RecordScores 2 turns recording on; the test without recording uses 1.
  t.app->settings.RecordScores = 2;
  t.clock.setTime(2, 59, 50);
  startRunFromMenu(t);
  // The steady reading is taken before the first click, because that answer starts the run's
  // timing.
  const double firstAnswer = t.clock.steady;
  t.click(boardOf(t).wordButton(mind.TargetButton));
  t.clock.advance(3);
  t.clock.stepWallClock(-3600);
  t.clock.advance(4.5);
  // The wall clock is scheduled to step forward an hour when the first reading pause wakes.
  t.host.stepWallClockAtWake(1, 3600);
  t.click(boardOf(t).slot(mind.TargetSlots[1]));
  for (int step = 2; step <= 6; ++step) {
    t.clock.advance(1.25);
    answerStep(t, true, true);
  }
  t.clock.advance(2);
  t.clock.stepWallClock(-7200);
  t.clock.advance(2.5);
  const double lastAnswer = t.clock.steady;
  t.click(questionOf(t).box(mind.BuyerPair));
  ASSERT_EQ(mind.MindAnswers, 13);
  EXPECT_NEAR(mind.MindTiming.TotalTime, lastAnswer - firstAnswer, 1e-9);
  // The test advances 18.25 s plus the reading pauses, so a total that took in any of the hour
  // steps would go far past 40.
  EXPECT_LT(mind.MindTiming.TotalTime, 40);
  // Reader 1 at level 1 records in row 14, column 1.
  EXPECT_DOUBLE_EQ(t.app->scores.cell(2, 14, 1), mind.MindTiming.TotalTime / 13);
}

// The column is 2 × reader − 1, so readers 1, 2 and 3 use columns 1, 3 and 5. The row is 13 +
// level, so 14 or 15.
TEST_F(MindRun, RecordingUsesColumnsOneThreeAndFiveOnly) {
  t.app->settings.Repetitions = 1;
  for (int reader = 1; reader <= 3; ++reader) {
    for (int level = 1; level <= 2; ++level) {
      t.app->scores.clear();
      t.app->settings.Reader = reader;
      t.app->settings.MindLevel = level;
      startRunFromMenu(t);
      // Thirteen right words with no picture end the run with every answer right, so the share
      // recorded is 1.0.
      for (int click = 1; click <= 13; ++click) t.click(boardOf(t).wordButton(mind.TargetButton));
      for (int column = 1; column <= 6; ++column)
        EXPECT_EQ(t.app->scores.cell(1, 13 + level, column), column == 2 * reader - 1 ? 1.0 : 0.0)
            << "reader " << reader << " level " << level << " column " << column;
    }
  }
}

// Levels 0, 3 and −1 load mindi.txt and record in row 15, the same row as level 2.
TEST_F(MindRun, LevelOutsideOneAndTwoIsScoredWithTheAdvancedMaterialItPlays) {
  t.app->settings.Repetitions = 1;
  for (int level : {0, 3, -1}) {
    SCOPED_TRACE(level);
    t.app->scores.clear();
    t.app->settings.MindLevel = level;
    startRunFromMenu(t);
    EXPECT_EQ(mind.LineTable[112], splitLines(test::shippedFile("mindi.txt"))[111]);
    for (int click = 1; click <= 13; ++click) t.click(boardOf(t).wordButton(mind.TargetButton));
    EXPECT_EQ(t.app->scores.cell(1, 15, 1), 1.0);
    for (int row : {13, 14}) EXPECT_EQ(t.app->scores.cell(1, row, 1), 0) << "row " << row;
  }
}

TEST_F(MindRun, WithoutRecordingNoCellChangesAndTheScoreLinesStayHidden) {
  // RecordScores 1 turns recording off. The score labels are hidden, but their captions are still
  // kept up to date.
  t.app->settings.RecordScores = 1;
  t.app->settings.Repetitions = 1;
  startRunFromMenu(t);
  EXPECT_FALSE(boardOf(t).Label1.visible);
  playSixSteps();
  EXPECT_FALSE(questionOf(t).Label1.visible);
  EXPECT_EQ(boardOf(t).Label1.caption.substr(0, 17), "Score = 100.00%\r\n");
  t.click(questionOf(t).box(mind.BuyerPair));
  for (int column = 1; column <= 6; ++column) EXPECT_EQ(t.app->scores.cell(1, 14, column), 0);
  // Switching recording on later does not bring the board's line back while it stays loaded.
  t.app->settings.RecordScores = 2;
  startRunFromMenu(t);
  EXPECT_FALSE(boardOf(t).Label1.visible);
}

// Closing the board mid-run records what was played. One right and one wrong answer after 4 s give
// 0.5 and 4 / 2 = 2.0 in row 14, column 1.
TEST_F(MindRun, ClosingTheBoardRecordsAndZeroesTheCountersAndAFreshBoardStartsEmpty) {
  startRunFromMenu(t);
  t.click(boardOf(t).wordButton(mind.TargetButton));
  t.clock.advance(4);
  t.click(boardOf(t).wordButton(mind.TargetButton % 6 + 1));
  t.closeWindow(boardOf(t));
  EXPECT_FALSE(t.rt->isLoaded(MindBoard::kName));
  EXPECT_DOUBLE_EQ(t.app->scores.cell(1, 14, 1), 0.5);
  EXPECT_DOUBLE_EQ(t.app->scores.cell(2, 14, 1), 2.0);
  EXPECT_EQ(mind.MindAnswers, 0);
  EXPECT_EQ(mind.MindCorrect, 0);
  EXPECT_EQ(mind.MindTiming.TotalTime, 0);

  // The counters are set by hand to show that loading a fresh board zeroes them itself, not only
  // closing it.
  mind.MindAnswers = 7;
  mind.MindCorrect = 3;
  t.rt->load(boardOf(t));  // a fresh board
  EXPECT_EQ(mind.MindAnswers, 0);
  EXPECT_EQ(mind.MindCorrect, 0);
  EXPECT_EQ(boardOf(t).Label1.caption, emptyScoreCaption(t.app->ui));
}

TEST_F(MindRun, WordButtonTextSizeFollowsTheFontChoice) {
  const struct {
    double fontChoice;
    double size;
  } cases[] = {{1, 8}, {2, 10}, {3, 12}, {5, 12}};  // 5 keeps the size of the run before
  // The cases run in order, so the case for choice 5 relies on the case for 3 just before it
  // having set 12.
  for (const auto& c : cases) {
    t.app->settings.FontChoice = c.fontChoice;
    startRunFromMenu(t);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(boardOf(t).wordButton(i).font.size, c.size) << c.fontChoice;
  }
}

// The restart zeroes the counters and leaves the run untimed. The question answer then counts as
// the first answer of the new run: one answer and no time.
TEST_F(MindRun, QuestionAnsweredAfterANewStartAddsNoTimeForTheUntimedRun) {
  startRunFromMenu(t);
  playSixSteps();
  ASSERT_TRUE(questionOf(t).visible());
  startRunFromMenu(t);  // the menu stayed reachable behind the run
  t.click(questionOf(t).box(mind.BuyerPair));
  EXPECT_EQ(mind.MindAnswers, 1);
  EXPECT_EQ(mind.MindTiming.TotalTime, 0);
}

TEST(MindMaterial, MissingOrUnreadableMaterialIsNamedAndNoRunStarts) {
  const struct {
    double language;
    int level;
    std::vector<std::string> removed;
    std::vector<std::string> notBitmaps;
    std::vector<std::string> named;
  } cases[] = {
      {1, 1, {"mindish.txt"}, {}, {"mindish.txt"}},
      {1, 2, {"mindish.txt"}, {}, {}},  // the easy file is not needed for the advanced level
      {2, 2, {"mindif.txt", "wordf.txt"}, {}, {"mindif.txt", "wordf.txt"}},
      {2, 1, {"word.txt", "pic7.bmp"}, {"pic30.bmp"}, {"pic7.bmp", "pic30.bmp"}},
  };
  // Each case gets its own TestApp, so removed and rewritten files do not carry over. Every
  // missing or unreadable file must be named, in quotes, in a single message that also gives the
  // data directory.
  for (const auto& c : cases) {
    TestApp t;
    t.show(MainMenu::kName);
    t.app->settings.ExerciseLanguage = c.language;
    t.app->settings.MindLevel = c.level;
    for (const auto& name : c.removed) t.removeFile(name);
    for (const auto& name : c.notBitmaps) t.writeFile(name, "not a picture\r\n");
    startRunFromMenu(t);
    // When nothing needed is missing, the run starts as usual with no message.
    if (c.named.empty()) {
      EXPECT_TRUE(t.host.messages.empty());
      EXPECT_TRUE(boardOf(t).visible());
      continue;
    }
    ASSERT_EQ(t.host.messages.size(), 1u);
    const std::string& message = t.host.messages[0];
    for (const auto& name : c.named) EXPECT_NE(message.find("\"" + name + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(t.dataDir.string()), std::string::npos) << message;
    // A failed start loads none of the three windows and leaves the menu active.
    for (const char* name : {MindBoard::kName, SentenceWindow::kName, WhoBuys::kName})
      EXPECT_FALSE(t.rt->isLoaded(name)) << name;
    EXPECT_EQ(t.rt->activeForm(), &t.rt->form<MainMenu>());
  }
}

// The word and line files are larger than the tables need, so the tables fill from their first
// entries.
TEST(MindMaterial, TablesTakeWhatFitsAndKeepEntriesPastAShortFile) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->settings.ReadTime = 1;
  std::string words, lines;
  for (int n = 1; n <= 40; ++n) words += "word" + std::to_string(n) + "\r\n";
  for (int n = 1; n <= 170; ++n) lines += "line " + std::to_string(n) + "\r\n";
  t.writeFile("word.txt", words);
  t.writeFile("mindish.txt", lines);
  startRunFromMenu(t);
  MindState& mind = mindOf(t);
  EXPECT_EQ(mind.MindWords[32], "word32");
  EXPECT_EQ(mind.LineTable[160], "line 160");
  EXPECT_EQ(sentenceOf(t).Text1.text(), "line " + std::to_string(2 * mind.StepPictures[1]));

  // A one-line word file replaces only entry 1. Entry 2 keeps the word from the earlier load.
  t.writeFile("word.txt", "short\r\n");
  startRunFromMenu(t);
  EXPECT_EQ(mind.MindWords[1], "short");
  EXPECT_EQ(mind.MindWords[2], "word2");
}

}  // namespace
}  // namespace sk
