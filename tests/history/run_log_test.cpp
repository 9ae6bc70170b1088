// The history through the exercises' recording rule: one row per run however
// often the rule fires, nothing when the rule records nothing, and one message
// per start when the file cannot be used, training going on.
#include "core/run_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/main_menu.h"
#include "core/score_rows.h"
#include "mind/mind_fixture.h"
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
    startAsReader2(t);
    menu = &t.rt->form<MainMenu>();
    t.app->history.wallClock = [this] { return now; };
  }
  // The menu up, scores recorded, reader 2 with Recognition Span of three letters and "X 2".
  static void startAsReader2(test::TestApp& app) {
    app.show(MainMenu::kName);
    Settings& s = app.app->settings;
    s.RecordScores = 2;
    s.Reader = 2;
    s.SpanLength = 3;
    s.SpanX2 = 2;
    s.Repetitions = 10;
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

// A run is kept as it was played: what changes after it began (on the Setup
// screen, before its window closes or the program ends) never moves it to
// another reader, variant or set of options, and a later recording with no new
// answer leaves its row as it was. The score table keeps its own rule: the cell
// of the settings at the time of recording.
TEST_F(RunLogTest, ARunKeepsTheReaderVariantAndOptionsItWasPlayedWith) {
  const struct {
    const char* name;
    std::function<void(Settings&, TrainingOptions&)> change;
    bool closeTheProgram;  // else the exercise window alone is closed
  } cases[] = {
      {"AnotherReaderAndExposureThenTheProgramCloses",
       [](Settings& s, TrainingOptions& o) {
         s.Reader = 1;
         o.exposureMs = 500;
       },
       true},
      {"AnotherLengthAndX2ThenTheWindowCloses",
       [](Settings& s, TrainingOptions&) {
         s.SpanLength = 1;
         s.SpanX2 = 1;
       },
       false},
      {"TheOptionsOffThenTheProgramCloses", [](Settings&, TrainingOptions& o) { o = TrainingOptions{}; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp app;
    startAsReader2(app);
    Settings& s = app.app->settings;
    s.Repetitions = 2;
    app.app->options.flash = true;
    app.app->options.exposureMs = 200;
    app.click(app.rt->form<MainMenu>().Recogspan);
    auto& span = app.rt->form<RecognitionSpan>();
    for (int answer = 1; answer <= 3; ++answer) {
      app.click(span.Command1);
      app.clock.advance(2);
    }
    ASSERT_FALSE(span.visible()) << "the run is over";
    HistoryStore before(app.dataDir / history::kHistoryFileName);
    const auto played = before.runs(2, {spanScoreRow(3), 2});
    ASSERT_EQ(played.size(), 1u);
    const double share = app.app->scores.cell(1, spanScoreRow(3), scoreColumn(2, 2));

    c.change(s, app.app->options);
    if (c.closeTheProgram)
      app.closeWindow(app.rt->form(MainMenu::kName));
    else
      app.closeWindow(span);

    std::vector<RunRecord> all;
    HistoryStore after(app.dataDir / history::kHistoryFileName);
    after.forEachRun([&](const RunRecord& r) { all.push_back(r); });
    ASSERT_EQ(all.size(), 1u);
    const RunRecord& kept = all[0];
    EXPECT_EQ(kept.id, played[0].id);
    EXPECT_EQ(kept.reader, 2);
    EXPECT_EQ(kept.variant, (history::Variant{spanScoreRow(3), 2}));
    EXPECT_EQ(kept.extras, "flash=on\nexposure-ms=200");
    EXPECT_EQ(kept.started.utcMs, played[0].started.utcMs);
    EXPECT_DOUBLE_EQ(kept.answers, 3);
    EXPECT_DOUBLE_EQ(kept.totalTime, 4);
    EXPECT_DOUBLE_EQ(kept.correct, played[0].correct);
    // The settings file took the run's own cell before the windows were unloaded.
    if (c.closeTheProgram) {
      Settings saved = firstStartSettings();
      ScoreTable savedScores;
      ASSERT_FALSE(parseSettingsFile(app.readFile(kSettingsFileName), saved, savedScores).malformed());
      // (to the 15 digits the file keeps)
      EXPECT_NEAR(savedScores.cell(1, spanScoreRow(3), scoreColumn(2, 2)), share, 1e-14);
      EXPECT_NEAR(savedScores.cell(2, spanScoreRow(3), scoreColumn(2, 2)), 4.0 / 3, 1e-14);
    } else {
      // The window's Unload records by the settings it finds, as it always did.
      EXPECT_DOUBLE_EQ(app.app->scores.cell(2, spanScoreRow(1), scoreColumn(2, 1)), 4.0 / 3);
    }
  }
}

// The reader deletes the history in the Progress window while the window of the
// last run is still loaded: closing the program records nothing new, so the run
// does not come back.
TEST_F(RunLogTest, ARunDeletedFromTheHistoryStaysDeletedWhenItsWindowCloses) {
  t.app->settings.Repetitions = 1;
  auto& f = openSpan();
  answer(f, 2);
  ASSERT_FALSE(f.visible());
  ASSERT_EQ(storedRuns().size(), 1u);
  t.app->history.store()->deleteReader(2);
  t.closeWindow(*menu);
  EXPECT_TRUE(storedRuns().empty());
}

// A Mind Imaging run records itself each time its board loses the front; a
// reader who goes to the Setup screen in the middle of the run and comes back
// adds the later answers to the same run, still filed where it began.
TEST_F(RunLogTest, AMindImagingRunAddsItsLaterAnswersWhereItBegan) {
  Settings& s = t.app->settings;
  s.Repetitions = 1;
  s.ReadTime = 1;
  s.MindLevel = 1;
  test::startRunFromMenu(t);
  MindState& mind = test::mindOf(t);
  test::answerStep(t, true, true);  // the next sentence: the board records two answers
  HistoryStore early(t.dataDir / history::kHistoryFileName);
  ASSERT_EQ(early.runs(2, {mindScoreRow(1), 1}).size(), 1u);
  EXPECT_DOUBLE_EQ(early.runs(2, {mindScoreRow(1), 1})[0].answers, 2);

  t.rt->userActivate(*menu);
  s.Reader = 3;
  s.MindLevel = 2;
  t.rt->userActivate(test::boardOf(t));
  for (int step = 2; step <= 6; ++step) test::answerStep(t, true, false);
  t.click(test::questionOf(t).box(mind.BuyerPair));
  ASSERT_EQ(mind.MindAnswers, 13);

  std::vector<RunRecord> all;
  HistoryStore store(t.dataDir / history::kHistoryFileName);
  store.forEachRun([&](const RunRecord& r) { all.push_back(r); });
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].reader, 2);
  EXPECT_EQ(all[0].variant, (history::Variant{mindScoreRow(1), 1}));
  EXPECT_DOUBLE_EQ(all[0].answers, 13);
  EXPECT_DOUBLE_EQ(all[0].correct, 8);
  // The score table's own rule: the settings at the time of recording.
  EXPECT_DOUBLE_EQ(t.app->scores.cell(1, mindScoreRow(2), scoreColumn(3, 1)), 8.0 / 13);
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
