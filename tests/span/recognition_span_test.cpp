/*
 * Drives the recognition span exercise through the test app as a person would: opening it from the
 * main menu, clicking answers and target buttons, dropping buttons, ticking its timer, and closing
 * or leaving the form. Several tests script the random draws so that the target, slot, distractors
 * and decoy are known, then check the resulting captions, positions, scores and draw counts. A
 * shared invariant check asserts the layout and caption rules after each handler. The score tests
 * seed every cell of the score table so that only the cell a run writes changes.
 */
#include "span/recognition_span.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "span/random_symbols.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

// Random values that pick a given letter of a one-letter string, or a slot.
double letter(char c) { return (c - 'a' + 0.5) / 26; }
// Slots run from 1 to 3, and (s - 0.5) / 3 is the middle of the s-th third of [0, 1). So slot(1)
// is about 0.167 and slot(3) about 0.833, well away from the band edges.
double slot(int s) { return (s - 0.5) / 3; }

MainMenu& startProgram(TestApp& t) {
  t.show(MainMenu::kName);
  return t.rt->form<MainMenu>();
}

// Starts the program, lets the test adjust the settings, and opens the exercise
// from the menu as a person would.
RecognitionSpan& openSpan(TestApp& t, const std::function<void(Settings&)>& configure = {}) {
  MainMenu& menu = startProgram(t);
  if (configure) configure(t.app->settings);
  t.click(menu.Recogspan);
  return t.rt->form<RecognitionSpan>();
}

// Answer buttons in slot order: slot 1 is Command1, slot 2 is Command5 and slot 3 is Command6.
std::array<Button*, 3> answers(RecognitionSpan& f) { return {&f.Command1, &f.Command5, &f.Command6}; }

Button& targetAnswer(RecognitionSpan& f) { return *answers(f)[f.spanTargetSlot() - 1]; }
// slot % 3 indexes the next slot round, so slot 3 maps to Command1; it is never the target's own
// button.
Button& wrongAnswer(RecognitionSpan& f) { return *answers(f)[f.spanTargetSlot() % 3]; }

enum class Pair { Lower, Upper };

// Which pair carries the target: the one whose string is among the answers.
Pair targetPair(RecognitionSpan& f) {
  for (Button* a : answers(f))
    if (a->caption == f.Command7.caption) return Pair::Upper;
  return Pair::Lower;
}

// The lower pair is mirrored so that its two left edges sum to 8500. Each pair shows one string on
// both of its buttons, and the upper pair is visible only with "X 2". Pass upperFollowsLower as
// false after a plain click, since a click moves only the lower pair.
void expectInvariants(RecognitionSpan& f, bool x2, bool upperFollowsLower, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(f.Command3.left + f.Command4.left, 8500);
  EXPECT_EQ(f.Command3.caption, f.Command4.caption);
  EXPECT_EQ(f.Command7.caption, f.Command8.caption);
  EXPECT_FALSE(f.Command3.caption.empty());
  EXPECT_EQ(f.Command2.caption, "X");
  int onLower = 0, onUpper = 0;
  for (Button* a : answers(f)) {
    onLower += a->caption == f.Command3.caption;
    onUpper += a->caption == f.Command7.caption;
  }
  // Exactly one answer shows the target; the decoy is none of the answers.
  EXPECT_EQ(onLower + onUpper, 1) << "lower " << onLower << ", upper " << onUpper;
  // Without "X 2" the upper pair is hidden, so the target must be on the lower pair.
  if (!x2) {
    EXPECT_EQ(onLower, 1);
  }
  const std::string& target = targetPair(f) == Pair::Upper ? f.Command7.caption : f.Command3.caption;
  EXPECT_EQ(targetAnswer(f).caption, target);
  EXPECT_EQ(f.Command7.visible, x2);
  EXPECT_EQ(f.Command8.visible, x2);
  if (upperFollowsLower) {
    EXPECT_EQ(f.Command7.left, f.Command4.left);
    EXPECT_EQ(f.Command8.left, f.Command3.left);
  }
}

// Each setting gets 150 seeded random steps, and answers come up twice as often as the other
// actions. The form is asserted visible after every step, so the walk must never reach the end of
// a run.
TEST(RecognitionSpan, InvariantsHoldAfterEveryHandler) {
  const struct {
    double x2;
    int spanLength;
  } cases[] = {{1, 1}, {2, 1}, {1, 3}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("SpanX2 " + std::to_string(c.x2) + ", SpanLength " + std::to_string(c.spanLength));
    TestApp t;
    auto& f = openSpan(t, [&](Settings& s) {
      s.SpanX2 = c.x2;
      s.SpanLength = c.spanLength;
      s.Repetitions = 100;
    });
    const bool x2 = c.x2 == 2;
    bool upperFollows = true;
    expectInvariants(f, x2, upperFollows, "activation");
    std::mt19937 pick(7);
    for (int step = 0; step < 150; ++step) {
      const int upper7 = f.Command7.left, upper8 = f.Command8.left, lower4 = f.Command4.left;
      switch (pick() % 6) {
        case 0:
        case 1:
          t.clock.advance(1.3);
          t.click(*answers(f)[pick() % 3]);
          expectInvariants(f, x2, upperFollows, "answer " + std::to_string(step));
          break;
        case 2:
          // A click on either lower button moves Command4 50 to the left while the sum stays 8500.
          // The upper pair does not move, so it no longer follows the lower pair.
          t.click(pick() % 2 ? f.Command3 : f.Command4);
          upperFollows = false;
          expectInvariants(f, x2, upperFollows, "click " + std::to_string(step));
          EXPECT_EQ(f.Command4.left, lower4 - 50);
          EXPECT_EQ(f.Command7.left, upper7);
          EXPECT_EQ(f.Command8.left, upper8);
          break;
        case 3:
          // Drop x ranges from -200 to 8799. A drop puts the upper pair back in line with the
          // lower pair.
          t.drop(pick() % 2 ? f.Command3 : f.Command4, static_cast<int>(pick() % 9000) - 200, 1600);
          upperFollows = true;
          expectInvariants(f, x2, upperFollows, "drop " + std::to_string(step));
          break;
        case 4:
          t.tick(f.Timer1);
          expectInvariants(f, x2, upperFollows, "tick " + std::to_string(step));
          break;
        default:
          // Leave for the menu and come back: a new run.
          t.rt->userActivate(t.rt->form<MainMenu>());
          t.click(t.rt->form<MainMenu>().Recogspan);
          upperFollows = true;
          expectInvariants(f, x2, upperFollows, "activation " + std::to_string(step));
          break;
      }
      ASSERT_TRUE(f.visible());
    }
  }
}

TEST(RecognitionSpan, AnswerCaptionsFollowTheSlotAndCollisionsAreRedrawn) {
  const struct {
    int slot;
    const char *c1, *c5, *c6;
  } cases[] = {{1, "k", "b", "c"}, {2, "b", "k", "c"}, {3, "c", "b", "k"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    TestApp t;
    t.show(MainMenu::kName);
    t.app->settings.SpanLength = 1;
    t.app->settings.SpanX2 = 1;
    // Target k; the slot; first distractor k, k, b; second k, c; decoy b, c, k
    // (each the caption of an answer), then d.
    t.random.script({letter('k'), slot(c.slot), letter('k'), letter('k'), letter('b'), letter('k'), letter('c'),
                     letter('b'), letter('c'), letter('k'), letter('d')});
    // Draws are counted from here, so only the draws made when the exercise opens are checked.
    t.random.draws = 0;
    t.click(t.rt->form<MainMenu>().Recogspan);
    auto& f = t.rt->form<RecognitionSpan>();
    // Opening reseeds once and then uses exactly the eleven scripted values. With SpanX2 of 1, the
    // decoy is still drawn and shown on the hidden upper pair.
    EXPECT_EQ(t.random.reseeds, 1);
    EXPECT_EQ(t.random.draws, 11);
    EXPECT_EQ(f.spanTargetSlot(), c.slot);
    EXPECT_EQ(f.Command3.caption, "k");
    EXPECT_EQ(f.Command4.caption, "k");
    EXPECT_EQ(f.Command1.caption, c.c1);
    EXPECT_EQ(f.Command5.caption, c.c5);
    EXPECT_EQ(f.Command6.caption, c.c6);
    EXPECT_EQ(f.Command7.caption, "d");
    EXPECT_EQ(f.Command8.caption, "d");
  }
}

TEST(RecognitionSpan, AnAnswerDrawsTheSlotBeforeTheNextTarget) {
  TestApp t;
  auto& f = openSpan(t, [](Settings& s) {
    s.SpanLength = 1;
    s.SpanX2 = 1;
  });
  // Slot 2; target q; first distractor (Command1) q, then r; second (Command6) s;
  // decoy r (an answer), then t.
  t.random.script({slot(2), letter('q'), letter('q'), letter('r'), letter('s'), letter('r'), letter('t')});
  // Only the answer's draws are counted: the slot, then the target, then the distractor and decoy
  // redraws.
  t.random.draws = 0;
  t.click(f.Command1);
  EXPECT_EQ(t.random.draws, 7);
  EXPECT_EQ(f.spanTargetSlot(), 2);
  EXPECT_EQ(f.Command3.caption, "q");
  EXPECT_EQ(f.Command5.caption, "q");
  EXPECT_EQ(f.Command1.caption, "r");
  EXPECT_EQ(f.Command6.caption, "s");
  EXPECT_EQ(f.Command7.caption, "t");
}

// Target a goes to slot 1, since 0.0 falls in the first third. Each distractor keeps colliding
// with a until the redraw limit, then becomes b, so the two distractors may match each other. The
// decoy must differ from every answer, so it steps past a and b to c.
TEST(RecognitionSpan, EndlessCollisionsGiveWayToAStringThatDiffers) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->settings.SpanLength = 1;
  // Every draw gives "a" and slot 1, far beyond the number of redraws allowed.
  t.random.script(std::vector<double>(4 * kMaxSymbolRedraws, 0.0));
  t.click(t.rt->form<MainMenu>().Recogspan);
  auto& f = t.rt->form<RecognitionSpan>();
  EXPECT_EQ(f.Command1.caption, "a");
  EXPECT_EQ(f.Command5.caption, "b");
  EXPECT_EQ(f.Command6.caption, "b");
  EXPECT_EQ(f.Command7.caption, "c");
  expectInvariants(f, false, true, "after the fallback");
}

TEST(RecognitionSpan, XTwoAlternatesStartingOnTheUpperPairAfterLoad) {
  TestApp t;
  auto& menu = startProgram(t);
  t.app->settings.SpanX2 = 2;
  t.app->settings.Repetitions = 1;
  t.click(menu.Recogspan);
  auto* f = &t.rt->form<RecognitionSpan>();
  // With "X 2" the mark sits at 1120; without it, it sits lower, at 1520.
  EXPECT_EQ(f->Command2.top, 1120);
  EXPECT_EQ(targetPair(*f), Pair::Upper) << "first trial after loading";
  t.click(targetAnswer(*f));
  EXPECT_EQ(targetPair(*f), Pair::Lower) << "second trial";
  t.click(targetAnswer(*f));
  // A Repetitions of 1 ends the run after two answers and hides the form.
  ASSERT_FALSE(f->visible());
  // The unanswered trial on the hidden form moved the alternation on by one.
  t.click(menu.Recogspan);
  EXPECT_EQ(targetPair(*f), Pair::Lower) << "first trial of the next run";
  t.click(targetAnswer(*f));
  EXPECT_EQ(targetPair(*f), Pair::Upper);
  // A reloaded form starts on the upper pair again.
  t.closeWindow(*f);
  t.click(menu.Recogspan);
  f = &t.rt->form<RecognitionSpan>();
  EXPECT_EQ(targetPair(*f), Pair::Upper) << "after reloading";

  // Without "X 2" the upper pair is hidden and the mark moves down.
  t.app->settings.SpanX2 = 1;
  // Bringing the menu to the front leaves the run, so the next click starts a run with SpanX2 of
  // 1.
  t.rt->userActivate(menu);
  t.click(menu.Recogspan);
  EXPECT_EQ(f->Command2.top, 1520);
  EXPECT_EQ(targetPair(*f), Pair::Lower);
  expectInvariants(*f, false, true, "without X 2");
}

TEST(RecognitionSpan, ThreeAnswersEndAt66PercentAnd0667) {
  TestApp t;
  auto& f = openSpan(t, [&t](Settings& s) {
    s.Repetitions = 10;
    t.app->ui.set(UiEntry::TimeLine,
                  "Average response time");  // the caption of the time line, whatever the shipped text says
  });
  // Before any answer, both the score and the time are blank.
  EXPECT_EQ(f.Label2.caption, "Score = \r\nAverage response time = ");
  t.clock.advance(30);  // the first answer is never timed
  t.click(wrongAnswer(f));
  EXPECT_EQ(f.Label2.caption, "Score = 0.00%\r\nAverage response time = 0.000");
  EXPECT_EQ(t.sound.beeps, 0);
  t.clock.advance(1.4);
  t.click(targetAnswer(f));
  // The test expects two beeps for each correct answer and none for a wrong one.
  EXPECT_EQ(t.sound.beeps, 2);
  t.clock.advance(1.4);
  t.click(targetAnswer(f));
  // Two correct answers out of three is 66.67%. Answers 1.4 s apart add up to a TotalTime of 2,
  // and 2 spread over all three trials, the untimed first one included, gives 0.667.
  EXPECT_EQ(f.Label2.caption, "Score = 66.67%\r\nAverage response time = 0.667");
  EXPECT_EQ(t.sound.beeps, 4);
  EXPECT_EQ(t.app->settings.SpanTrials, 3);
  EXPECT_EQ(t.app->settings.SpanCorrect, 2);
  EXPECT_EQ(f.timing().TotalTime, 2);
}

// Every score cell starts at 0.25 so that the single cell a run writes stands out. A run ends
// after Repetitions + 1 answers. Matrix 1 gets the fraction correct and matrix 2 the average time,
// in row SpanLength and column (Reader - 1) * 2 + SpanX2; for example, reader 2 with "X 2" writes
// column 4. Nothing is written when RecordScores is not 2, when there was no answer, or when
// SpanX2 is outside 1..2.
TEST(RecognitionSpan, RunEndsAfterRepetitionsPlusOneAnswersAndRecordsItsScore) {
  enum class Leave { RunEnds, CloseWindow, MenuToFront };
  const struct {
    const char* name;
    double recordScores;
    int reader;
    double x2;
    int spanLength;
    int repetitions;
    const char* answersGiven;  // c correct, w wrong, 2 s apart
    Leave leave;
    bool written;
    int column;
    double fraction, averageTime;
  } cases[] = {
      {"one repetition", 2, 1, 1, 2, 1, "cw", Leave::RunEnds, true, 1, 0.5, 1.0},
      {"reader 2 with X 2", 2, 2, 2, 3, 2, "wcc", Leave::RunEnds, true, 4, 2.0 / 3, 4.0 / 3},
      {"closed mid-run", 2, 3, 1, 1, 5, "cc", Leave::CloseWindow, true, 5, 1.0, 1.0},
      {"menu brought to the front", 2, 3, 2, 2, 5, "w", Leave::MenuToFront, true, 6, 0.0, 0.0},
      {"closed before any answer", 2, 1, 1, 1, 5, "", Leave::CloseWindow, false, 1, 0, 0},
      {"recording off", 1, 1, 1, 1, 1, "cc", Leave::RunEnds, false, 1, 0, 0},
      // "X 2" outside 1..2 would land in another reader's column.
      {"X 2 of 0 for reader 2", 2, 2, 0, 1, 1, "cc", Leave::RunEnds, false, 2, 0, 0},
      {"X 2 of 3 for reader 1", 2, 1, 3, 2, 1, "cw", Leave::RunEnds, false, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    auto& menu = startProgram(t);
    Settings& s = t.app->settings;
    s.RecordScores = c.recordScores;
    s.Reader = c.reader;
    s.SpanX2 = c.x2;
    s.SpanLength = c.spanLength;
    s.Repetitions = c.repetitions;
    for (int m = 1; m <= 2; ++m)
      for (int row = 1; row <= ScoreTable::kRows; ++row)
        for (int col = 1; col <= ScoreTable::kColumns; ++col) t.app->scores.cell(m, row, col) = 0.25;
    t.click(menu.Recogspan);
    auto& f = t.rt->form<RecognitionSpan>();
    EXPECT_EQ(f.Label1.visible, c.recordScores == 2);
    EXPECT_EQ(f.Label2.visible, c.recordScores == 2);
    const std::string given = c.answersGiven;
    for (std::size_t i = 0; i < given.size(); ++i) {
      ASSERT_TRUE(f.visible()) << "answer " << i + 1;
      t.click(given[i] == 'c' ? targetAnswer(f) : wrongAnswer(f));
      // Answers are 2 s apart, so with "cw" only the second answer is timed, and 2 s over two
      // trials gives an average of 1.0.
      t.clock.advance(2.0);
    }
    const bool ends = c.leave == Leave::RunEnds;
    EXPECT_EQ(f.visible(), !ends);
    if (c.leave == Leave::CloseWindow) t.closeWindow(f);
    if (c.leave == Leave::MenuToFront) t.rt->userActivate(menu);
    // However the run was left, the menu must be the active form.
    EXPECT_EQ(t.rt->activeForm(), &menu);

    for (int m = 1; m <= 2; ++m)
      for (int row = 1; row <= ScoreTable::kRows; ++row)
        for (int col = 1; col <= ScoreTable::kColumns; ++col) {
          const bool target = c.written && row == c.spanLength && col == c.column;
          const double expected = !target ? 0.25 : m == 1 ? c.fraction : c.averageTime;
          EXPECT_DOUBLE_EQ(t.app->scores.cell(m, row, col), expected) << m << ", " << row << ", " << col;
        }
  }
}

TEST(RecognitionSpan, InitialSpanPlacesTheTargetButtons) {
  // Command4.left is 3000 - 50 * InitialSpan, and Command3 mirrors it about 8500. Span 10 gives
  // 2500 and 6000; span 64 gives -200 and 8700.
  const struct { int initialSpan, left4, left3; } cases[] = {{1, 2950, 5550}, {10, 2500, 6000}, {64, -200, 8700}};
  for (const auto& c : cases) {
    TestApp t;
    auto& f = openSpan(t, [&](Settings& s) {
      s.InitialSpan = c.initialSpan;
      s.SpanX2 = 2;
    });
    EXPECT_EQ(f.Command4.left, c.left4) << c.initialSpan;
    EXPECT_EQ(f.Command3.left, c.left3) << c.initialSpan;
    EXPECT_EQ(f.Command7.left, c.left4) << c.initialSpan;
    EXPECT_EQ(f.Command8.left, c.left3) << c.initialSpan;
  }
}

TEST(RecognitionSpan, ClicksWidenTheLowerPairAndOnlyCommand4CountsOnADrop) {
  TestApp t;
  auto& f = openSpan(t, [](Settings& s) {
    s.InitialSpan = 10;
    s.SpanX2 = 2;
  });
  t.click(f.Command4);
  t.click(f.Command3);
  // Each click widens the lower gap by 100, so two clicks turn 3500 into 3700, while the upper
  // pair stays at 2500 and 6000.
  EXPECT_EQ(f.Command3.left - f.Command4.left, 6000 - 2500 + 200);
  EXPECT_EQ(f.Command7.left, 2500);
  EXPECT_EQ(f.Command8.left, 6000);

  const struct {
    bool dragCommand4;
    int x, left4, left3;
  } drops[] = {{false, 300, 2400, 6100}, {true, 1000, 1000, 7500}, {false, 5000, 1000, 7500}, {true, -150, -150, 8650}};
  for (const auto& d : drops) {
    t.drop(d.dragCommand4 ? f.Command4 : f.Command3, d.x, 1600);
    EXPECT_EQ(f.Command4.left, d.left4) << d.x;
    EXPECT_EQ(f.Command3.left, d.left3) << d.x;
    EXPECT_EQ(f.Command7.left, d.left4) << d.x;
    EXPECT_EQ(f.Command8.left, d.left3) << d.x;
    EXPECT_EQ(f.Command4.top, 1560);
  }
}

TEST(RecognitionSpan, ALabelClickHidesBothLabelsUntilTheFormIsReloaded) {
  // Clicking either label hides both. The hidden state lasts through a new activation but not
  // through closing and reloading the form.
  for (bool clickClock : {true, false}) {
    TestApp t;
    auto& menu = startProgram(t);
    t.click(menu.Recogspan);
    auto* f = &t.rt->form<RecognitionSpan>();
    t.click(clickClock ? f->Label1 : f->Label2);
    EXPECT_FALSE(f->Label1.visible);
    EXPECT_FALSE(f->Label2.visible);
    t.rt->userActivate(menu);
    t.click(menu.Recogspan);
    EXPECT_FALSE(f->Label1.visible) << "next activation";
    EXPECT_FALSE(f->Label2.visible) << "next activation";
    t.closeWindow(*f);
    t.click(menu.Recogspan);
    f = &t.rt->form<RecognitionSpan>();
    EXPECT_TRUE(f->Label1.visible) << "after reloading";
    EXPECT_TRUE(f->Label2.visible) << "after reloading";
  }
}

TEST(RecognitionSpan, FontSizesFollowTheTextSizeChoice) {
  const struct {
    double fontChoice, symbols, answers;
  } cases[] = {{1, 14, 10}, {2, 16, 12}, {3, 18, 14}, {0, 13.5, 9.75}};
  for (const auto& c : cases) {
    TestApp t;
    auto& f = openSpan(t, [&](Settings& s) { s.FontChoice = c.fontChoice; });
    for (Button* b : {&f.Command3, &f.Command4, &f.Command7, &f.Command8})
      EXPECT_EQ(b->font.size, c.symbols) << c.fontChoice << " " << b->name();
    for (Button* b : answers(f)) EXPECT_EQ(b->font.size, c.answers) << c.fontChoice << " " << b->name();
    EXPECT_EQ(f.Command2.font.size, 13.5);
  }
}

}  // namespace
}  // namespace sk
