// Drawing a cycle, filling a board and the reading pause.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "mind_fixture.h"

namespace sk {
namespace {

using test::drawOf;
using test::mindOf;
using test::pictureShown;
using test::TestApp;

// A test app whose Mind Imaging tables hold the shipped English material.
struct MindTables {
  TestApp t;
  MindState& mind = mindOf(t);
  MindTables() {
    t.app->settings.ReadTime = 1;
    readLinesInto(*t.app, "mindish.txt", mind.LineTable);
    readLinesInto(*t.app, "word.txt", mind.MindWords);
  }
  // Puts up the board of step k for picture P with its target in slot `target`.
  void prepare(int k, int P, int target, int spread) {
    mind.MindPair = (k + 1) / 2;
    mind.MindHalf = 2 - k % 2;
    mind.StepPictures[k] = P;
    mind.TargetSlots[k] = target;
    PrepareMindStep(*t.app, mind, spread);
  }
  std::array<int, 7> slots() {
    std::array<int, 7> shown{};
    for (int j = 1; j <= 6; ++j) shown[j] = pictureShown(test::boardOf(t).slot(j));
    return shown;
  }
};

TEST(NewMindCycle, DrawsDistinctPicturesPerParityAndPutsBuyerAndItemOnTheBuyerPair) {
  TestApp t;
  MindState& mind = mindOf(t);
  std::set<int> buyerPairs, oddPictures, evenPictures;
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::mt19937 g(seed);
    std::vector<double> values(64);
    for (double& v : values) v = std::uniform_real_distribution<double>(0, 1)(g);
    t.random.script(values);
    mind.MindPair = 3;
    mind.MindHalf = 2;
    mind.PictureAnswered = mind.WordAnswered = 1;
    NewMindCycle(*t.app, mind);
    const auto& p = mind.StepPictures;
    ASSERT_TRUE(p[1] != p[3] && p[1] != p[5] && p[3] != p[5]) << "seed " << seed;
    ASSERT_TRUE(p[2] != p[4] && p[2] != p[6] && p[4] != p[6]) << "seed " << seed;
    for (int k = 1; k <= 6; ++k) {
      const int low = k % 2 == 1 ? 1 : 17;
      ASSERT_GE(p[k], low);
      ASSERT_LE(p[k], low + 15);
      ASSERT_GE(mind.TargetSlots[k], 1);
      ASSERT_LE(mind.TargetSlots[k], 6);
      (k % 2 == 1 ? oddPictures : evenPictures).insert(p[k]);
    }
    ASSERT_GE(mind.BuyerPair, 1);
    ASSERT_LE(mind.BuyerPair, 3);
    buyerPairs.insert(mind.BuyerPair);
    for (int pair = 1; pair <= 3; ++pair) {
      const bool buyer = pair == mind.BuyerPair;
      ASSERT_EQ(p[2 * pair - 1] == mind.BuyerPicture, buyer) << "seed " << seed;
      ASSERT_EQ(p[2 * pair] == mind.QuestionItem + 16, buyer) << "seed " << seed;
    }
    ASSERT_EQ(mind.MindPair, 1);
    ASSERT_EQ(mind.MindHalf, 1);
    ASSERT_EQ(mind.PictureAnswered + mind.WordAnswered, 0);
  }
  EXPECT_EQ(buyerPairs.size(), 3u);
  EXPECT_EQ(oddPictures.size(), 16u);
  EXPECT_EQ(evenPictures.size(), 16u);
  EXPECT_EQ(t.random.reseeds, 2000);  // a new cycle reseeds from the clock
}

TEST(NewMindCycle, SetsTheTextSizesOfTheSentenceAndQuestionWindows) {
  const struct {
    double fontChoice;
    double size;
  } cases[] = {{1, 10}, {2, 12}, {3, 14}, {4, 8.25}, {0, 8.25}};
  for (const auto& c : cases) {
    TestApp t;
    t.app->settings.FontChoice = c.fontChoice;
    NewMindCycle(*t.app, mindOf(t));
    EXPECT_EQ(test::sentenceOf(t).Text1.font.size, c.size) << c.fontChoice;
    EXPECT_EQ(test::questionOf(t).Text1.font.size, c.size) << c.fontChoice;
  }
}

TEST(PrepareMindStep, WorkedExampleOfTheRunningNumber) {
  MindTables m;
  // Running number 12 of 15, advances 3, 1, 2, 3; then six words (P's own number 5
  // is drawn again) and the target button.
  m.t.random.script({drawOf(12, 15), drawOf(3, 3), drawOf(1, 3), drawOf(2, 3), drawOf(3, 3), drawOf(1, 16),
                     drawOf(2, 16), drawOf(3, 16), drawOf(5, 16), drawOf(4, 16), drawOf(6, 16), drawOf(7, 16),
                     drawOf(4, 6)});
  m.prepare(1, 5, 3, 15);
  EXPECT_EQ(m.slots(), (std::array<int, 7>{0, 1, 4, 5, 6, 8, 11}));
  auto& board = test::boardOf(m.t);
  EXPECT_EQ(board.Picture4.picture(), m.t.app->dataFile("pic5.bmp").value());
  EXPECT_EQ(test::sentenceOf(m.t).Text1.text(), m.mind.LineTable[10]);
  EXPECT_EQ(m.mind.TargetButton, 4);
  const int words[] = {1, 2, 3, 4, 6, 7};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(m.mind.ButtonWords[i], m.mind.MindWords[words[i - 1]]);
    EXPECT_EQ(board.wordButton(i).caption, i == 4 ? m.mind.MindWords[5] : m.mind.ButtonWords[i]);
  }
  EXPECT_TRUE(m.t.random.scriptUsedUp());
  EXPECT_TRUE(board.visible());
  EXPECT_EQ(m.t.rt->activeForm(), &board);
}

TEST(PrepareMindStep, FirstRunningNumberReachesFifteenPlacesOnOnlyWithSpreadFifteen) {
  // With the largest first draw, slot 1 (not the target) shows the running number.
  const struct {
    int k, P, spread, expected;
  } cases[] = {{1, 1, 15, 16},  {1, 1, 14, 15},  {1, 9, 15, 8},   {1, 9, 14, 7},
               {2, 17, 15, 32}, {2, 17, 14, 31}, {2, 32, 15, 31}, {2, 32, 14, 30}};
  for (const auto& c : cases) {
    MindTables m;
    m.t.random.script({0.9999});
    m.prepare(c.k, c.P, 2, c.spread);
    EXPECT_EQ(m.slots()[1], c.expected) << "P " << c.P << " spread " << c.spread;
  }
}

TEST(PrepareMindStep, OtherPicturesAreDistinctWithinTheSetAndWordsNeverRepeatThePicturesWord) {
  MindTables m;
  std::set<std::string> words(m.mind.MindWords.begin() + 1, m.mind.MindWords.end());
  ASSERT_EQ(words.size(), 32u) << "the shipped word file repeats a word";
  std::mt19937 g(7);
  for (int round = 0; round < 600; ++round) {
    const int k = round % 6 + 1;
    const int top = k % 2 == 1 ? 16 : 32;
    const int P = top - 15 + round / 6 % 16;
    const int target = static_cast<int>(g() % 6) + 1;
    const int spread = round % 2 == 0 ? 14 : 15;
    m.prepare(k, P, target, spread);
    const auto shown = m.slots();
    std::set<int> distinct(shown.begin() + 1, shown.end());
    ASSERT_EQ(distinct.size(), 6u) << "round " << round;
    for (int j = 1; j <= 6; ++j) {
      ASSERT_GE(shown[j], top - 15);
      ASSERT_LE(shown[j], top);
      ASSERT_EQ(shown[j] == P, j == target) << "round " << round;
    }
    if (spread == 14 && target != 1) {
      ASSERT_NE(shown[1], P == top - 15 ? P + 15 : P - 1) << "round " << round;
    }
    auto& board = test::boardOf(m.t);
    for (int i = 1; i <= 6; ++i) {
      const std::string& caption = board.wordButton(i).caption;
      ASSERT_EQ(caption == m.mind.MindWords[P], i == m.mind.TargetButton) << "round " << round;
      bool inSet = false;
      for (int n = top - 15; n <= top; ++n) inSet = inSet || caption == m.mind.MindWords[n];
      ASSERT_TRUE(inSet) << caption;
    }
  }
}

TEST(PrepareMindStep, ReadingPauseEndsAtTheNthChangeOfTheClocksSeconds) {
  const struct {
    int h, m;
    double s;
    double readTime;
    double endsAt;  // seconds since midnight at the change that ends the pause
  } cases[] = {
      {12, 0, 0.30, 1, 12 * 3600 + 1},    // never longer than a second
      {12, 0, 0.97, 1, 12 * 3600 + 1},    // nor shorter than the next change
      {12, 0, 0.30, 2.5, 12 * 3600 + 3},  // rounded up to three changes
      {12, 0, 58.50, 3, 12 * 3600 + 61},  // across a minute
      {12, 59, 59.20, 2, 13 * 3600 + 1},  // across an hour
      {23, 59, 59.50, 2, 1},              // across midnight
      {10, 5, 55.0, 100, 10 * 3600 + 5 * 60 + 155},
  };
  for (const auto& c : cases) {
    MindTables m;
    m.t.app->settings.ReadTime = c.readTime;
    m.t.clock.setTime(c.h, c.m, c.s);
    std::string activeDuringPause;
    m.t.host.duringWait.push_back([&] { activeDuringPause = m.t.rt->activeForm()->name(); });
    m.prepare(1, 5, 1, 15);
    EXPECT_EQ(std::floor(m.t.clock.now), c.endsAt) << c.h << ":" << c.m << ":" << c.s << " for " << c.readTime;
    EXPECT_LT(m.t.clock.now - c.endsAt, 0.051);
    EXPECT_EQ(activeDuringPause, SentenceWindow::kName);
  }
}

// The wall clock can step during the reading pause (summer time, NTP): on the
// monotonic clock the pause lasts as without the step, within its bounds: never
// longer than ReadTime rounded up (n seconds, and the wake's 5 ms), never shorter
// than n - 1 seconds. Started at 12:00:00.30, the pause wakes 0.705 s, 1.705 s,
// 2.705 s, ... after its start.
TEST(PrepareMindStep, AStepOfTheWallClockKeepsTheReadingPauseWithinItsBounds) {
  const struct {
    const char* name;
    double readTime;
    int wake;     // the wake during which the wall clock steps
    double step;  // back when negative
    double lasts;
  } cases[] = {
      {"NoStep", 3, 1, 0, 2.705},
      {"BackAnHour", 3, 1, -3600, 2},  // the count runs round the day: the shortest
      {"BackHalfASecond", 3, 1, -0.5, 3.005},
      {"ForwardAnHour", 3, 1, 3600, 2},
      {"ForwardHalfASecond", 3, 1, 0.5, 2.205},
      {"HalfSecondsForwardAnHour", 2.5, 2, 3600, 2},
      {"LongPauseBackTenSecondsMidway", 100, 50, -10, 100.005},
      {"LongPauseForwardAnHourMidway", 100, 50, 3600, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MindTables m;
    m.t.app->settings.ReadTime = c.readTime;
    m.t.clock.setTime(12, 0, 0.30);
    m.t.host.stepWallClockAtWake(c.wake, c.step);
    const double began = m.t.clock.steady;
    m.prepare(1, 5, 1, 15);
    EXPECT_NEAR(m.t.clock.steady - began, c.lasts, 1e-6);
    EXPECT_EQ(m.t.rt->activeForm(), &test::boardOf(m.t));
  }
}

}  // namespace
}  // namespace sk
