/*
 * Tests the character-recognition exercise through a simulated app. Each test builds a TestApp,
 * writes exercise settings with apply, and opens the form from the main menu. It then clicks
 * answer slots, advances the fake clock or scripts the random draws, and checks button places,
 * font sizes, captions, score-table cells and the score label. Two helpers check the results: one
 * sums every score cell, so a test can prove that no unexpected cell changed, and one counts the
 * slots showing the target's caption, so a test can prove the target appears exactly once.
 */
#include "charrec/character_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "core/main_menu.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;
using Five = std::array<int, 5>;

// Default exercise settings for a run. Tests override fields with designated initializers, which
// C++ requires in declaration order, so reordering these fields breaks the calls that name several
// of them. A recordScores of 2 keeps recording and the score labels on; 1 turns both off.
struct Options {
  double layout = 1;
  double x2 = 1;
  double symbolKind = 1;
  int length = 1;
  int reader = 1;
  double recordScores = 2;
  int repetitions = 10;
};

// Copies every option into the app settings. The form takes its layout and strings from these
// values when it is shown, so apply must run before the form opens or is shown again.
void apply(TestApp& t, const Options& o) {
  Settings& s = t.app->settings;
  s.CharLayout = o.layout;
  s.CharX2 = o.x2;
  s.CharSymbolKind = o.symbolKind;
  s.CharLength = o.length;
  s.Reader = o.reader;
  s.RecordScores = o.recordScores;
  s.Repetitions = o.repetitions;
}

// The menu first, so that it becomes active again when a run ends.
CharacterRecognition& openFromMenu(TestApp& t, const Options& o) {
  t.show(MainMenu::kName);
  apply(t, o);
  // The menu's CharRec click opens the form; the returned reference is the instance the runtime
  // holds, so later checks see the same form across hides and shows.
  t.click(t.rt->form<MainMenu>().CharRec);
  return t.rt->form<CharacterRecognition>();
}

// Indices run 1-based and inclusive, matching cell(). A total of exactly the expected values, e.g.
// 0.5 + 1.5 = 2.0, shows that no other cell was written.
double sumOfAllCells(const ScoreTable& scores) {
  double sum = 0;
  for (int m = 1; m <= ScoreTable::kMetrics; ++m)
    for (int r = 1; r <= ScoreTable::kRows; ++r)
      for (int c = 1; c <= ScoreTable::kColumns; ++c) sum += scores.cell(m, r, c);
  return sum;
}

// Counts every slot, hidden ones included, whose caption equals Command2's. A result of 1 means no
// distractor repeats the target anywhere on the form.
int buttonsShowingTarget(CharacterRecognition& f) {
  int n = 0;
  for (int slot = 1; slot <= CharacterRecognition::kSlots; ++slot)
    if (f.slotButton(slot).caption == f.Command2.caption) ++n;
  return n;
}

// Layouts 1 and 2 put the two answer sets in rows at tops 1000 and 1600, with lefts 1000 apart;
// layout 2 starts 1000 further left. Layout 3 puts them in columns at lefts 3000 and 5000, with
// tops 600 apart. With x2 2, slots 6 to 10 are shown, and in layouts 1 and 2 the target drops to
// top 1300.
TEST(CharacterRecognition, LayoutOfTargetAndAnswerSets) {
  const Five rowLeft{3000, 4000, 5000, 6000, 7000}, rowRight{2000, 3000, 4000, 5000, 6000};
  const Five topRow1{1000, 1000, 1000, 1000, 1000}, topRow2{1600, 1600, 1600, 1600, 1600};
  const Five columnTops{1000, 1600, 2200, 2800, 3400};
  const Five col1{3000, 3000, 3000, 3000, 3000}, col2{5000, 5000, 5000, 5000, 5000};
  const Five designLefts{1440, 2520, 3600, 4680, 5760};
  const Five designTop1{840, 840, 840, 840, 840}, designTop2{1560, 1560, 1560, 1560, 1560};
  const struct {
    double layout, x2;
    int targetLeft, targetTop;
    Five firstLefts, firstTops, secondLefts, secondTops;
    bool secondShown;
  } cases[] = {
      {1, 1, 1800, 1000, rowLeft, topRow1, rowLeft, topRow2, false},
      {1, 2, 1800, 1300, rowLeft, topRow1, rowLeft, topRow2, true},
      {2, 1, 7250, 1000, rowRight, topRow1, rowRight, topRow2, false},
      {2, 2, 7000, 1300, rowRight, topRow1, rowRight, topRow2, true},
      {3, 1, 1800, 1000, col1, columnTops, col2, columnTops, false},
      {3, 2, 1800, 1000, col1, columnTops, col2, columnTops, true},
      // Values outside the ranges keep the design places and visibility.
      {4, 1, 120, 1200, designLefts, designTop1, designLefts, designTop2, true},
      {1, 3, 120, 1200, designLefts, designTop1, designLefts, designTop2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "CharLayout " << c.layout << ", CharX2 " << c.x2);
    // A fresh app per case, so no layout from an earlier case carries over.
    TestApp t;
    auto& f = openFromMenu(t, {.layout = c.layout, .x2 = c.x2});
    EXPECT_EQ(f.Command2.left, c.targetLeft);
    EXPECT_EQ(f.Command2.top, c.targetTop);
    // Slot i+1 belongs to the first set and slot i+6 to the second.
    for (int i = 0; i < 5; ++i) {
      const Button& first = f.slotButton(i + 1);
      const Button& second = f.slotButton(i + 6);
      EXPECT_EQ(first.left, c.firstLefts[i]) << first.name();
      EXPECT_EQ(first.top, c.firstTops[i]) << first.name();
      EXPECT_TRUE(first.visible) << first.name();
      EXPECT_EQ(second.left, c.secondLefts[i]) << second.name();
      EXPECT_EQ(second.top, c.secondTops[i]) << second.name();
      EXPECT_EQ(second.visible, c.secondShown) << second.name();
    }
  }
}

// Showing the form again must place the target from scratch. After layout 2 with x2 2 moved it to
// top 1300, layout 3 with x2 1 must give 1800/1000, not keep the 1300.
TEST(CharacterRecognition, VerticalTargetStandsLevelWithTheFirstAnswerAfterAnyEarlierLayout) {
  TestApp t;
  auto& f = openFromMenu(t, {.layout = 2, .x2 = 2});
  ASSERT_EQ(f.Command2.top, 1300);
  t.rt->hide(f);
  apply(t, {.layout = 3, .x2 = 1});
  t.show(CharacterRecognition::kName);
  EXPECT_EQ(f.Command2.left, 1800);
  EXPECT_EQ(f.Command2.top, 1000);
  // Command7 belongs to the second set, hidden again because x2 is now 1.
  EXPECT_FALSE(f.Command7.visible);
}

// Choices 1 to 3 give the target 14, 16 and 18 points and both answer sets four points less.
// Choice 0 gives 13.5 for the target and first set but 18 for the second set.
TEST(CharacterRecognition, FontSizesFollowTheTextSizeChoice) {
  const struct {
    double choice;
    double target, first, second;
  } cases[] = {{1, 14, 10, 10}, {2, 16, 12, 12}, {3, 18, 14, 14}, {0, 13.5, 13.5, 18}};
  for (const auto& c : cases) {
    TestApp t;
    t.app->settings.FontChoice = c.choice;
    auto& f = t.show<CharacterRecognition>();
    EXPECT_EQ(f.Command2.font.size, c.target) << c.choice;
    EXPECT_EQ(f.Command1.font.size, c.first) << c.choice;
    EXPECT_EQ(f.Command11.font.size, c.second) << c.choice;
  }
}

// Traced from the table: row = 4 + 2·(layout−1) + (symbolKind−1), e.g. layout 2 with digits gives
// 7, and column = 2·(reader−1) + x2, e.g. reader 3 with x2 2 gives 6.
TEST(CharacterRecognition, ScoreRowFollowsLayoutAndSymbolsAndColumnFollowsReaderAndX2) {
  const struct {
    double layout, symbolKind, x2;
    int reader, row, column;
  } cases[] = {
      {1, 1, 1, 1, 4, 1}, {1, 2, 2, 1, 5, 2}, {2, 1, 1, 2, 6, 3},
      {2, 2, 2, 2, 7, 4}, {3, 1, 1, 3, 8, 5}, {3, 2, 2, 3, 9, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "CharLayout " << c.layout << ", CharSymbolKind " << c.symbolKind);
    TestApp t;
    auto& f = openFromMenu(t, {.layout = c.layout, .x2 = c.x2, .symbolKind = c.symbolKind, .reader = c.reader});
    // The first answer is right and untimed; the second is wrong after 3 s. That leaves metric 1
    // at 1 of 2 = 0.5 and metric 2 at 3 s over 2 answers = 1.5.
    t.click(f.slotButton(f.targetSlot()));
    t.clock.advance(3);
    // Slot 2 or 1 is in the first set, so the clicked button is always visible.
    t.click(f.slotButton(f.targetSlot() == 1 ? 2 : 1));  // wrong
    // Closing the window mid-run is enough to write the run's cells.
    t.closeWindow(f);
    EXPECT_DOUBLE_EQ(t.app->scores.cell(1, c.row, c.column), 0.5);
    EXPECT_DOUBLE_EQ(t.app->scores.cell(2, c.row, c.column), 1.5);
    EXPECT_DOUBLE_EQ(sumOfAllCells(t.app->scores), 2.0);  // no other cell touched
  }
}

TEST(CharacterRecognition, LayoutOutsideItsRangeRecordsNothing) {
  // Layout 4 would name row 10 or 11, which belong to Word Recognition.
  TestApp t;
  // Even a right answer followed by a close must leave every cell at zero.
  auto& f = openFromMenu(t, {.layout = 4});
  t.click(f.slotButton(f.targetSlot()));
  t.closeWindow(f);
  EXPECT_EQ(sumOfAllCells(t.app->scores), 0.0);
}

TEST(CharacterRecognition, ExactlyOneAnswerShowsTheTargetAndNeverAHiddenOne) {
  // One digit: distractors hit the target often and must be redrawn.
  for (double x2 : {1.0, 2.0}) {
    SCOPED_TRACE(testing::Message() << "CharX2 " << x2);
    TestApp t;
    // Repetitions of 100 keep the run from ending within the loop's 100 answers.
    auto& f = openFromMenu(t, {.x2 = x2, .symbolKind = 2, .length = 1, .repetitions = 100});
    const int slots = x2 == 2 ? 10 : 5;
    int highest = 0;
    for (int answer = 0; answer < 100; ++answer) {
      ASSERT_GE(f.targetSlot(), 1);
      ASSERT_LE(f.targetSlot(), slots);
      ASSERT_TRUE(f.slotButton(f.targetSlot()).visible);
      ASSERT_EQ(f.slotButton(f.targetSlot()).caption, f.Command2.caption);
      ASSERT_EQ(buttonsShowingTarget(f), 1);
      highest = std::max(highest, f.targetSlot());
      // Slots 1 to 5 are shown for either x2, so every click lands on a visible answer.
      t.click(f.slotButton(1 + answer % 5));
    }
    // Over 100 trials, the highest target slot seen must reach the last shown slot.
    EXPECT_EQ(highest, slots);  // every slot can be drawn
  }
}

TEST(CharacterRecognition, TargetSlotAndRedrawOfADistractorEqualToTheTarget) {
  const struct {
    double x2, slotDraw;
    int slot;
  } cases[] = {{1, 0.0, 1}, {1, 0.99, 5}, {2, 0.5, 6}, {2, 0.99, 10}};
  for (const auto& c : cases) {
    TestApp t;
    // Target "1", the slot, then Command1 draws "1" twice before "2".
    std::vector<double> script{0.0, c.slotDraw, 0.0, 0.05, 0.15};
    for (int i = 0; i < 9; ++i) script.push_back(0.95);  // "0" on every other answer
    t.random.script(script);
    auto& f = openFromMenu(t, {.x2 = c.x2, .symbolKind = 2, .length = 1});
    EXPECT_EQ(f.Command2.caption, "1");
    // With 5 slots, draws 0.0 and 0.99 pick slots 1 and 5; with 10 slots, 0.5 and 0.99 pick slots
    // 6 and 10.
    EXPECT_EQ(f.targetSlot(), c.slot);
    EXPECT_EQ(f.slotButton(c.slot).caption, "1");
    if (c.slot != 1) {
      EXPECT_EQ(f.Command1.caption, "2");
    }
    for (int slot = 2; slot <= 10; ++slot) {
      if (slot != c.slot) {
        EXPECT_EQ(f.slotButton(slot).caption, "0") << slot;
      }
    }
    // Every scripted draw was consumed and none was lacking.
    EXPECT_TRUE(t.random.scriptUsedUp());
    EXPECT_EQ(t.random.reseeds, 1);  // reseeded from the clock at activation
  }
}

// Letter draws 0.0, 0.5 and 0.99 give "a", "n" and "z"; digit draws give "1", "6" and "0", and
// 0.95 gives "0".
TEST(CharacterRecognition, SymbolKindAndLengthChooseTheStrings) {
  const struct {
    double symbolKind;
    int length;
    std::vector<double> draws;
    const char* target;
  } cases[] = {
      {1, 1, {0.0}, "a"},
      {1, 3, {0.0, 0.5, 0.99}, "anz"},
      {2, 1, {0.95}, "0"},
      {2, 3, {0.0, 0.5, 0.99}, "160"},
  };
  for (const auto& c : cases) {
    TestApp t;
    t.random.script(c.draws);
    auto& f = openFromMenu(t, {.x2 = 2, .symbolKind = c.symbolKind, .length = c.length});
    EXPECT_EQ(f.Command2.caption, c.target);
    // The unsigned char parameter keeps negative char values out of std::isdigit and std::islower,
    // where they are undefined.
    const auto isDigit = [](unsigned char ch) { return std::isdigit(ch) != 0; };
    const auto isLower = [](unsigned char ch) { return std::islower(ch) != 0; };
    for (int slot = 1; slot <= 10; ++slot) {
      const std::string& s = f.slotButton(slot).caption;
      EXPECT_EQ(s.size(), static_cast<std::size_t>(c.length)) << s;
      EXPECT_TRUE(c.symbolKind == 2 ? std::all_of(s.begin(), s.end(), isDigit)
                                    : std::all_of(s.begin(), s.end(), isLower))
          << s;
    }
  }
}

TEST(CharacterRecognition, RunEndsAfterRepetitionsPlusOneAnswersAndRecordsItsCells) {
  TestApp t;
  // Layout 2 with digits gives row 7, and reader 2 with x2 2 gives column 4. Repetitions of 2 end
  // the run on the third answer.
  auto& f = openFromMenu(t, {.layout = 2, .x2 = 2, .symbolKind = 2, .reader = 2, .repetitions = 2});
  auto& menu = t.rt->form<MainMenu>();
  const std::string score = t.app->ui(UiEntry::ScoreLine), time = t.app->ui(UiEntry::TimeLine);
  EXPECT_EQ(f.Label2.caption, score + " = \r\n" + time + " = ");

  t.clock.advance(9);  // the first answer is never timed
  t.click(f.slotButton(f.targetSlot()));
  // After the first right answer the label reads 100.00% with an untimed 0.000, and a right answer
  // beeps twice.
  EXPECT_EQ(f.Label2.caption, score + " = 100.00%\r\n" + time + " = 0.000");
  EXPECT_EQ(t.sound.beeps, 2);
  t.clock.advance(2.4);
  t.click(f.slotButton(f.targetSlot() == 3 ? 4 : 3));  // wrong: no sound
  EXPECT_EQ(t.sound.beeps, 2);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(t.rt->activeForm(), &f);
  // Nothing is recorded while the run is still going.
  EXPECT_EQ(sumOfAllCells(t.app->scores), 0.0);

  t.clock.advance(3.6);
  t.click(f.slotButton(f.targetSlot()));
  // The third answer ends the run: the form hides and the menu comes back to front.
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(t.rt->activeForm(), &menu);
  EXPECT_EQ(f.Label2.caption, score + " = 66.67%\r\n" + time + " = 2.000");
  EXPECT_DOUBLE_EQ(t.app->scores.cell(1, 7, 4), 2.0 / 3);
  EXPECT_DOUBLE_EQ(t.app->scores.cell(2, 7, 4), 2.0);  // round(2.4) + 3.6 = 5.6 -> 6 over 3 answers
  EXPECT_EQ(sumOfAllCells(t.app->scores), 2.0 / 3 + 2.0);
  // The hidden form still holds a fresh, consistent trial.
  EXPECT_EQ(buttonsShowingTarget(f), 1);

  // The next run starts from zero.
  t.click(menu.CharRec);
  // Opening the exercise again resets the counters, the time sum and the label.
  EXPECT_EQ(t.app->settings.CharTrials, 0);
  EXPECT_EQ(t.app->settings.CharCorrect, 0);
  EXPECT_EQ(f.timing().TotalTime, 0);
  EXPECT_EQ(f.Label2.caption, score + " = \r\n" + time + " = ");
}

TEST(CharacterRecognition, NothingIsRecordedWithRecordingOffOrBeforeTheFirstAnswer) {
  {
    TestApp t;
    // Recording off with one repetition: two answers end the run, and neither the labels nor any
    // cell show it.
    auto& f = openFromMenu(t, {.recordScores = 1, .repetitions = 1});
    EXPECT_FALSE(f.Label1.visible);
    EXPECT_FALSE(f.Label2.visible);
    t.click(f.slotButton(f.targetSlot()));
    t.click(f.slotButton(f.targetSlot()));
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(sumOfAllCells(t.app->scores), 0.0);
    // Once hidden, the labels stay hidden while the form stays loaded.
    t.app->settings.RecordScores = 2;
    t.click(t.rt->form<MainMenu>().CharRec);
    EXPECT_FALSE(f.Label2.visible);
  }
  {
    TestApp t;
    // Recording on, but the window closes before any answer, so no cell changes.
    auto& f = openFromMenu(t, {});
    EXPECT_TRUE(f.Label2.visible);
    t.closeWindow(f);
    EXPECT_EQ(sumOfAllCells(t.app->scores), 0.0);
  }
}

TEST(CharacterRecognition, RedrawGivesUpOnAKindThatCannotDiffer) {
  // A length forced outside 1..3 after reading the settings: every draw is empty.
  TestApp t;
  // Set directly rather than through apply, so this length of 0 reaches the form. The target
  // becomes empty, and every other slot shows "*" instead of a copy of it.
  t.app->settings.CharLength = 0;
  auto& f = t.show<CharacterRecognition>();
  EXPECT_EQ(buttonsShowingTarget(f), 1);
  EXPECT_EQ(f.Command2.caption, "");
  for (int slot = 1; slot <= CharacterRecognition::kSlots; ++slot)
    if (slot != f.targetSlot()) {
      EXPECT_EQ(f.slotButton(slot).caption, "*") << "slot " << slot;
    }
}

}  // namespace
}  // namespace sk
