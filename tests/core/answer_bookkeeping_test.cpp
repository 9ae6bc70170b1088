#include "core/answer_bookkeeping.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace sk {
namespace {

TEST(AnswerBookkeeping, ThreeAnswersEndAt66PercentAndTwoThirdsOfASecond) {
  test::TestApp t;
  t.app->ui.set(UiEntry::ScoreLine, "Score");
  t.app->ui.set(UiEntry::TimeLine, "Average response time");
  Form form(*t.rt, "F");
  Label label(form, "Label2");
  AnswerTiming timing;
  timing.startRun();
  int correct = 0, trials = 0;
  countAnswer(*t.app, timing, false, correct, trials, label);
  EXPECT_EQ(label.caption, "Score = 0.00%\r\nAverage response time = 0.000");  // the first answer is untimed
  t.clock.advance(1.4);
  countAnswer(*t.app, timing, true, correct, trials, label);
  EXPECT_EQ(timing.TotalTime, 1);  // 0 + 1.4 stored as 1
  t.clock.advance(1.4);
  countAnswer(*t.app, timing, true, correct, trials, label);
  EXPECT_EQ(timing.TotalTime, 2);  // 1 + 1.4 stored as 2
  EXPECT_EQ(label.caption, "Score = 66.67%\r\nAverage response time = 0.667");
  EXPECT_EQ(t.sound.beeps, 4);
  EXPECT_EQ(correct, 2);
  EXPECT_EQ(trials, 3);
}

TEST(AnswerBookkeeping, HalfSecondsRoundToEvenAndMidnightIsCrossed) {
  AnswerTiming timing;
  timing.TrialStart = 100;
  timing.addAnswerTime(102.5);
  EXPECT_EQ(timing.TotalTime, 2);
  timing.TrialStart = 100;
  timing.addAnswerTime(101.5);
  EXPECT_EQ(timing.TotalTime, 4);  // 2 + 1.5 = 3.5 -> 4
  timing.TrialStart = 86399;
  timing.addAnswerTime(1);
  EXPECT_EQ(timing.TotalTime, 6);
  timing.startRun();
  timing.addAnswerTime(500);
  EXPECT_EQ(timing.TotalTime, 0);
}

TEST(AnswerBookkeeping, MindImagingKeepsTheFractions) {
  AnswerTiming timing(AnswerTiming::Sum::Fractions);
  timing.startRun();
  timing.addAnswerTime(100);
  EXPECT_EQ(timing.TotalTime, 0);  // the first answer of a run is untimed
  timing.startTrial(100);
  timing.addAnswerTime(101.25);
  EXPECT_EQ(timing.TotalTime, 1.25);  // not rounded to 1
  timing.startTrial(86399.5);
  timing.addAnswerTime(0.75);
  EXPECT_EQ(timing.TotalTime, 2.5);  // across midnight, and not rounded to 2
}

}  // namespace
}  // namespace sk
