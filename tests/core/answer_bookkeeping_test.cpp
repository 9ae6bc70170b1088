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

TEST(AnswerBookkeeping, HalfSecondsRoundToEven) {
  AnswerTiming timing;
  timing.TrialStart = 100;
  timing.addAnswerTime(102.5);
  EXPECT_EQ(timing.TotalTime, 2);
  timing.TrialStart = 100;
  timing.addAnswerTime(101.5);
  EXPECT_EQ(timing.TotalTime, 4);  // 2 + 1.5 = 3.5 -> 4
  timing.TrialStart = 86399;       // the monotonic clock knows no midnight
  timing.addAnswerTime(86401);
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
  timing.addAnswerTime(86400.75);
  EXPECT_EQ(timing.TotalTime, 2.5);  // not rounded to 2
}

// The wall clock can step while a trial is on screen (the end of summer time, an
// NTP correction): the answer time is what passed on the monotonic clock, for the
// whole-second sums of the symbol and word exercises and Mind Imaging's fractions.
TEST(AnswerBookkeeping, AStepOfTheWallClockDuringATrialLeavesItsTimeAsItPassed) {
  const struct {
    const char* name;
    int hour, minute;
    double second;  // the wall clock when the trial is put up
    double step;    // the wall clock's step 5 s into the trial, back when negative
  } cases[] = {
      {"NoStep", 2, 59, 50, 0},
      {"BackAnHourAtTheEndOfSummerTime", 2, 59, 50, -3600},
      {"BackTwoSecondsByNtp", 12, 0, 0, -2},
      {"ForwardAnHour", 1, 59, 50, 3600},
      {"ForwardAMinute", 12, 0, 0, 60},
      {"BackOverMidnight", 0, 0, 1, -10},
      {"AcrossMidnightWithoutAStep", 23, 59, 55, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const AnswerTiming::Sum sum : {AnswerTiming::Sum::WholeSeconds, AnswerTiming::Sum::Fractions}) {
      test::TestApp t;
      Form form(*t.rt, "F");
      Label label(form, "Label2");
      AnswerTiming timing(sum);
      timing.startRun();
      int answers = 0;
      t.clock.setTime(c.hour, c.minute, c.second);
      tallyAnswer(t.clock, timing, answers, 0, label, {"Score", "Time"});  // untimed; the trial begins
      t.clock.advance(5);
      t.clock.stepWallClock(c.step);
      t.clock.advance(10.4);
      tallyAnswer(t.clock, timing, answers, 0, label, {"Score", "Time"});
      if (sum == AnswerTiming::Sum::WholeSeconds) {
        EXPECT_EQ(timing.TotalTime, 15);  // 15.4 s
        EXPECT_EQ(label.caption, "Score = 0.00%\r\nTime = 7.500");
      } else {
        EXPECT_NEAR(timing.TotalTime, 15.4, 1e-9);
      }
    }
  }
}

}  // namespace
}  // namespace sk
