// The history through the exercises' recording rule: one row per run however
// often the rule fires, nothing when the rule records nothing, and one message
// per start when the file cannot be used, training going on.
#include "core/run_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/main_menu.h"
#include "core/score_rows.h"
#include "span/recognition_span.h"
#include "support/test_app.h"

namespace sk {
namespace {

using history::HistoryStore;
using history::RunRecord;
using history::WallTime;

class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.show(MainMenu::kName);
    menu = &t.rt->form<MainMenu>();
    Settings& s = t.app->settings;
    s.RecordScores = 2;
    s.Reader = 2;
    s.SpanLength = 3;
    s.SpanX2 = 2;
    s.Repetitions = 10;
    t.app->history.wallClock = [this] { return now; };
  }

  RecognitionSpan& openSpan() {
    t.click(menu->Recogspan);
    return t.rt->form<RecognitionSpan>();
  }
  void answer(RecognitionSpan& f, int count) {
    for (int i = 0; i < count; ++i) {
      t.click(f.Command1);
      t.clock.advance(2);
    }
  }
  std::vector<RunRecord> storedRuns() {
    HistoryStore store(t.dataDir / history::kHistoryFileName);
    return store.runs(2, {spanScoreRow(3), 2});
  }

  test::TestApp t;
  MainMenu* menu = nullptr;
  WallTime now{1782743400000, 7200};
};

TEST_F(RunLogTest, TheTrainingOptionsOfARunAreKeptWithIt) {
  t.app->options.answerKeys = true;
  t.app->options.flash = true;
  t.app->options.exposureMs = 150;
  auto& f = openSpan();
  answer(f, 2);
  t.closeWindow(f);
  t.app->options = TrainingOptions{};
  auto& plain = openSpan();
  answer(plain, 1);
  t.closeWindow(plain);
  const auto runs = storedRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].extras, "answer-keys=on\nflash=on\nexposure-ms=150");
  EXPECT_EQ(runs[1].extras, "") << "a run with every option off records none";
}

TEST_F(RunLogTest, EachRunIsOneRowThoughTheRuleFiresOnDeactivateAndUnload) {
  auto& f = openSpan();
  const WallTime started = now;
  answer(f, 2);
  now.utcMs += 60000;
  t.rt->userActivate(*menu);  // Deactivate records the run
  t.closeWindow(f);           // Unload records it again
  auto runs = storedRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].started.utcMs, started.utcMs) << "a run is dated by the activation that began it";
  EXPECT_EQ(runs[0].started.utcOffsetSeconds, 7200);
  EXPECT_DOUBLE_EQ(runs[0].answers, 2);
  EXPECT_EQ(runs[0].reader, 2);

  // Each activation begins a new run.
  auto& again = openSpan();
  answer(again, 1);
  t.rt->userActivate(*menu);
  t.rt->userActivate(again);
  answer(again, 3);
  t.closeWindow(again);
  runs = storedRuns();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_DOUBLE_EQ(runs[1].answers, 1);
  EXPECT_DOUBLE_EQ(runs[2].answers, 3);
  // The score table keeps only the last run, as it always did.
  EXPECT_DOUBLE_EQ(t.app->scores.cell(1, spanScoreRow(3), scoreColumn(2, 2)), runs[2].shareCorrect());
  EXPECT_TRUE(t.host.messages.empty());
}

TEST_F(RunLogTest, WhatTheRuleDoesNotRecordIsNotKeptAndTheFileIsOpenedOnlyWhenNeeded) {
  const struct {
    const char* name;
    double recordScores;
    int answers;
  } cases[] = {{"recording off", 1, 3}, {"no answer", 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.app->settings.RecordScores = c.recordScores;
    auto& f = openSpan();
    answer(f, c.answers);
    t.closeWindow(f);
    EXPECT_FALSE(std::filesystem::exists(t.dataDir / history::kHistoryFileName));
  }
}

TEST_F(RunLogTest, AHistoryThatCannotBeOpenedIsReportedOnceAndTrainingGoesOn) {
  std::filesystem::create_directory(t.dataDir / history::kHistoryFileName);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    auto& f = openSpan();
    answer(f, 2);
    t.closeWindow(f);
    EXPECT_GT(t.app->scores.cell(2, spanScoreRow(3), scoreColumn(2, 2)), 0) << "the score table still records";
  }
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("history.sqlite"), std::string::npos) << t.host.messages[0];
  EXPECT_NE(t.host.messages[0].find("Training goes on"), std::string::npos) << t.host.messages[0];
  EXPECT_TRUE(t.app->SaveSettings()) << "the settings file does not depend on the history";
}

TEST_F(RunLogTest, ADamagedHistoryIsSetAsideWithAMessageAndANewOneKeepsTheRun) {
  t.writeFile(history::kHistoryFileName, std::string(4096, 'z'));
  t.app->settings.Language = 2;  // the message follows the interface language
  t.app->settingsLoaded = true;
  auto& f = openSpan();
  answer(f, 2);
  t.closeWindow(f);
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("history.sqlite.bad"), std::string::npos) << t.host.messages[0];
  EXPECT_NE(t.host.messages[0].find("endommagé"), std::string::npos) << t.host.messages[0];
  EXPECT_EQ(t.readFile("history.sqlite.bad"), std::string(4096, 'z'));
  EXPECT_EQ(storedRuns().size(), 1u);
}

}  // namespace
}  // namespace sk
