// A reading test from choice to result on the fake clock: the figures, the row
// the history gets (or does not get), the change against earlier tests, the
// suggested text, and the monotonic clock that a wall-clock step leaves alone.
#include "reading/reading_session.h"

#include <gtest/gtest.h>

#include <cmath>

#include "history/sqlite_db.h"
#include "support/test_app.h"

namespace sk::reading {
namespace {

using history::HistoryStore;
using history::ReadingTestRecord;
using history::WallTime;

// A text of exactly `words` words and four questions of four options, the
// right one of question q being option q.
std::string textOfWords(const std::string& title, int words) {
  std::string text = title + "\r\n\r\n";
  // A line break follows every twelfth word. The word count must stay exact, because the
  // words-per-minute figures are derived from it.
  for (int i = 1; i <= words; ++i) text += "word" + std::to_string(i) + (i % 12 == 0 ? "\r\n" : " ");
  text += "\r\n\r\n";
  for (int q = 0; q < 4; ++q) {
    text += "? Question " + std::to_string(q + 1) + "?\r\n";
    // Option o of question q is marked right with "+ " only when o equals q.
    for (int o = 0; o < 4; ++o) text += std::string(o == q ? "+ " : "- ") + "option " + std::to_string(o + 1) + "\r\n";
  }
  return text;
}

// The data directory starts empty, with English for the interface and exercises, reader 1 and
// recording on. The history's wall clock returns wallNow, so a test dates a row by moving wallNow.
// The two English texts are library entries 0 and 1, with 600 and 500 words.
class ReadingSessionTest : public ::testing::Test {
 protected:
  ReadingSessionTest() : t(test::TestApp::Data::Empty) {
    App& app = *t.app;
    app.settingsLoaded = true;
    app.settings.Language = 1;
    app.settings.ExerciseLanguage = 1;
    app.settings.Reader = 1;
    app.settings.RecordScores = 2;
    // Both header files are copied, because one test switches the interface to French through
    // header.txt.
    for (const char* name : {"headere.txt", "header.txt"}) t.writeFile(name, test::shippedFile(name));
    app.loadInterfaceTextFile("headere.txt");
    // wallNow is read at each call, not copied once, so later changes to it take effect.
    app.history.wallClock = [this] { return wallNow; };
    t.writeFile("reading-en-01.txt", textOfWords("Six hundred", 600));
    t.writeFile("reading-en-02.txt", textOfWords("Five hundred", 500));
  }
  std::vector<ReadingTestRecord> recorded(int reader = 1) {
    // A new HistoryStore opens the file on each call, so it reads what the session wrote.
    return HistoryStore(t.dataDir / history::kHistoryFileName).readingTests(reader);
  }
  void writeEarlierTest(int reader, int language, const std::string& id, int words, std::int64_t ms, int correct,
                        std::int64_t utcMs) {
    ReadingTestRecord r;
    r.started = {utcMs, 3600};
    r.reader = reader;
    r.language = language;
    r.textId = id;
    r.words = words;
    r.readingMs = ms;
    r.questions = 4;
    r.correct = correct;
    HistoryStore(t.dataDir / history::kHistoryFileName).recordReadingTest(r);
  }
  // Start, read for `seconds` (the wall clock stepping meanwhile), Done, and
  // the questions answered right where `right` says.
  void takeTest(ReadingSession& s, std::size_t text, double seconds, const std::vector<bool>& right,
                double wallStep = 0) {
    s.start(text);
    // The wall clock steps halfway through the reading. The expected figures depend only on the
    // fake clock's advance.
    t.clock.advance(seconds / 2);
    t.clock.stepWallClock(wallStep);
    t.clock.advance(seconds / 2);
    s.done();
    // A wrong answer is option (q + 1) % 4, which always differs from q.
    for (std::size_t q = 0; q < right.size(); ++q) s.answer(q, right[q] ? q : (q + 1) % 4);
  }

  test::TestApp t;
  WallTime wallNow{1782743400000, 7200};
};

TEST_F(ReadingSessionTest, FiguresFromTheClockAndTheRowTheHistoryGets) {
  const struct {
    const char* name;
    std::size_t text;
    double seconds;
    std::vector<bool> right;
    double wallStep;
    std::int64_t readingMs;
    double wpm, share, effective;
    const char* wpmLine;
    const char* shareLine;
    const char* effectiveLine;
    const char* timeLine;
  } cases[] = {
      {"all right",
       0,
       120,
       {true, true, true, true},
       0,
       120000,
       300,
       1,
       300,
       "Words per minute: 300",
       "Right answers: 4 of 4 (100%)",
       "Effective words per minute: 300",
       "Reading time: 2 min 0 s for 600 words"},
      {"three of four",
       0,
       150,
       {true, false, true, true},
       0,
       150000,
       240,
       0.75,
       180,
       "Words per minute: 240",
       "Right answers: 3 of 4 (75%)",
       "Effective words per minute: 180",
       "Reading time: 2 min 30 s for 600 words"},
      {"zero answers right",
       1,
       75,
       {false, false, false, false},
       0,
       75000,
       400,
       0,
       0,
       "Words per minute: 400",
       "Right answers: 0 of 4 (0%)",
       "Effective words per minute: 0",
       "Reading time: 1 min 15 s for 500 words"},
      {"milliseconds kept",
       1,
       123.4567,
       {true, false, false, false},
       0,
       123457,
       500 / (123457 / 60000.0),
       0.25,
       500 / (123457 / 60000.0) / 4,
       "Words per minute: 243",
       "Right answers: 1 of 4 (25%)",
       "Effective words per minute: 61",
       "Reading time: 2 min 3 s for 500 words"},
      {"wall clock an hour back while reading",
       0,
       100,
       {true, true, false, true},
       -3600,
       100000,
       360,
       0.75,
       270,
       "Words per minute: 360",
       "Right answers: 3 of 4 (75%)",
       "Effective words per minute: 270",
       "Reading time: 1 min 40 s for 600 words"},
      {"wall clock forward across midnight while reading",
       0,
       100,
       {true, true, true, true},
       13 * 3600,
       100000,
       360,
       1,
       360,
       "Words per minute: 360",
       "Right answers: 4 of 4 (100%)",
       "Effective words per minute: 360",
       "Reading time: 1 min 40 s for 600 words"},
      {"under a minute",
       1,
       40,
       {true, true, true, true},
       0,
       40000,
       750,
       1,
       750,
       "Words per minute: 750",
       "Right answers: 4 of 4 (100%)",
       "Effective words per minute: 750",
       "Reading time: 40 s for 500 words"},
  };
  std::size_t rows = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case moves wallNow one day on before Start, then ten more minutes before finish. The
    // row must still carry the Start time.
    wallNow.utcMs += 86400000;
    const WallTime startedAt = wallNow;
    ReadingSession s(*t.app);
    takeTest(s, c.text, c.seconds, c.right, c.wallStep);
    // For example, 123.4567 s rounds to 123457 ms, and 500 words over 123457 / 60000 minutes gives
    // about 243.0 wpm.
    EXPECT_EQ(s.readingMs(), c.readingMs);
    ASSERT_TRUE(s.canFinish());
    wallNow.utcMs += 600000;  // the row is dated by Start
    s.finish();
    ASSERT_EQ(s.stage(), ReadingSession::Stage::Result);
    EXPECT_NEAR(s.taken().wpm(), c.wpm, 1e-9);
    EXPECT_NEAR(s.taken().shareCorrect(), c.share, 1e-12);
    // Effective wpm is wpm times the share right; for example, 240 × 0.75 = 180.
    EXPECT_NEAR(s.taken().effectiveWpm(), c.effective, 1e-9);
    const ReadingSession::ResultLines lines = s.resultLines();
    EXPECT_EQ(lines.wpm, c.wpmLine);
    EXPECT_EQ(lines.share, c.shareLine);
    EXPECT_EQ(lines.effective, c.effectiveLine);
    EXPECT_EQ(lines.time, c.timeLine);
    EXPECT_EQ(lines.recording, "The test was recorded in the history of reader 1.");

    const auto rows_ = recorded();
    // The history keeps every case's row, so the count grows by one each time.
    ASSERT_EQ(rows_.size(), ++rows);
    const ReadingTestRecord& row = rows_.back();
    EXPECT_EQ(row.started.utcMs, startedAt.utcMs);
    EXPECT_EQ(row.started.utcOffsetSeconds, startedAt.utcOffsetSeconds);
    EXPECT_EQ(row.reader, 1);
    EXPECT_EQ(row.language, 1);
    EXPECT_EQ(row.textId, c.text == 0 ? "reading-en-01.txt" : "reading-en-02.txt");
    EXPECT_EQ(row.title, c.text == 0 ? "Six hundred" : "Five hundred");
    EXPECT_EQ(row.words, c.text == 0 ? 600 : 500);
    EXPECT_EQ(row.readingMs, c.readingMs);
    EXPECT_EQ(row.questions, 4);
    EXPECT_EQ(row.correct, static_cast<int>(std::count(c.right.begin(), c.right.end(), true)));
  }
  EXPECT_TRUE(t.host.messages.empty());
}

TEST_F(ReadingSessionTest, ATestLeftBeforeFinishRecordsNothing) {
  const struct {
    const char* name;
    int answered;  // -1: left while reading
  } cases[] = {{"while reading", -1}, {"with no answer", 0}, {"with some answers", 2}, {"with every answer", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadingSession s(*t.app);
    s.start(0);
    t.clock.advance(90);
    if (c.answered >= 0) {
      s.done();
      // Every answer is option 0. canFinish is true only once all four questions are answered.
      for (int q = 0; q < c.answered; ++q) s.answer(static_cast<std::size_t>(q), 0);
    }
    EXPECT_EQ(s.canFinish(), c.answered == 4);
    s.abandon();
    EXPECT_EQ(s.stage(), ReadingSession::Stage::Choosing);
    s.finish();  // too late: nothing is under way
    EXPECT_EQ(s.stage(), ReadingSession::Stage::Choosing);
  }
  // Leaving a test must not even create the history file.
  EXPECT_FALSE(std::filesystem::exists(t.dataDir / history::kHistoryFileName)) << "not even an empty history";
}

TEST_F(ReadingSessionTest, FinishWaitsForEveryAnswerAndALaterAnswerReplacesAnEarlierOne) {
  ReadingSession s(*t.app);
  s.start(0);
  t.clock.advance(60);
  // An answer given while the text is still on screen is ignored.
  s.answer(0, 0);  // not yet: the text is still on screen
  s.done();
  EXPECT_EQ(s.answeredCount(), 0u);
  for (std::size_t q = 0; q < 3; ++q) s.answer(q, q);
  // Option 9 is out of range and is ignored, leaving three of four answered.
  s.answer(3, 9);  // no such option
  EXPECT_EQ(s.answeredLine(), "Questions answered: 3 of 4");
  EXPECT_FALSE(s.canFinish());
  s.finish();
  EXPECT_EQ(s.stage(), ReadingSession::Stage::Questions);
  s.answer(3, 0);
  // The later answer, option 3, replaces option 0 and is right, so all four count as right.
  s.answer(3, 3);
  ASSERT_TRUE(s.canFinish());
  s.finish();
  EXPECT_EQ(s.correctCount(), 4);
}

TEST_F(ReadingSessionTest, WithRecordingOffAtStartNothingIsKeptAndTheResultSaysWhy) {
  // Recording is read at Start; the change made after Start does not alter it.
  t.app->settings.RecordScores = 1;
  ReadingSession s(*t.app);
  s.start(0);
  t.app->settings.RecordScores = 2;  // switched on meanwhile: the test stays as it was begun
  t.clock.advance(120);
  s.done();
  for (std::size_t q = 0; q < 4; ++q) s.answer(q, q);
  s.finish();
  EXPECT_EQ(s.recording(), ReadingSession::Recording::Off);
  EXPECT_EQ(s.resultLines().recording,
            "The test was not recorded, because score recording is off: switch \"Score\" on in \"Setup\" to keep "
            "your tests.");
  EXPECT_EQ(s.resultLines().wpm, "Words per minute: 300") << "the figures are shown all the same";
  EXPECT_FALSE(std::filesystem::exists(t.dataDir / history::kHistoryFileName));
}

TEST_F(ReadingSessionTest, TheTestBelongsToTheReaderTheWindowWasOpenedFor) {
  // The reader in effect when the session is made owns the test; changing the reader after Start
  // does not move it.
  t.app->settings.Reader = 2;
  ReadingSession s(*t.app);
  EXPECT_EQ(s.windowTitle(), "Reading test of reader 2");
  s.start(1);
  t.app->settings.Reader = 3;
  t.clock.advance(60);
  s.done();
  for (std::size_t q = 0; q < 4; ++q) s.answer(q, q);
  s.finish();
  EXPECT_EQ(recorded(2).size(), 1u);
  EXPECT_TRUE(recorded(3).empty());
}

TEST_F(ReadingSessionTest, TheChangeIsAgainstTheLastAndTheAverageOfEarlierTestsOfTheSameLanguage) {
  // Reader 1: two English tests (200 and 300 wpm; 150 and 300 effective), a
  // French one and another reader's, which do not count.
  writeEarlierTest(1, 1, "reading-en-02.txt", 500, 150000, 3, 1780000000000);
  // This French test and reader 2's test must not enter reader 1's English comparison. The English
  // ones give 200 and 300 wpm, averaging 250, and 150 and 300 effective, averaging 225.
  writeEarlierTest(1, 2, "reading-fr-01.txt", 500, 60000, 4, 1780100000000);
  writeEarlierTest(1, 1, "reading-en-01.txt", 600, 120000, 4, 1780200000000);
  writeEarlierTest(2, 1, "reading-en-01.txt", 600, 60000, 4, 1780300000000);
  ReadingSession s(*t.app);
  takeTest(s, 0, 150, {true, false, true, true});  // 240 wpm, 180 effective
  s.finish();
  const ReadingSession::ResultLines lines = s.resultLines();
  // Against the last English test (300 and 300): 240 − 300 = −60 and 180 − 300 = −120. Against the
  // averages: −10 and −45. The minus sign is U+2212.
  EXPECT_EQ(lines.againstLast, "Against your last test in English: \u221260 words per minute, \u2212120 effective");
  EXPECT_EQ(lines.againstAverage,
            "Against the average of your 2 earlier tests in English: \u221210 words per minute, \u221245 effective");
  EXPECT_TRUE(lines.firstTest.empty());

  // The next test compares with three, this one included.
  ReadingSession next(*t.app);
  takeTest(next, 1, 60, {true, true, true, true});  // 500 wpm, 500 effective
  next.finish();
  // The last test is now the previous one, at 240 and 180: 500 − 240 = +260 and 500 − 180 = +320.
  EXPECT_EQ(next.resultLines().againstLast, "Against your last test in English: +260 words per minute, +320 effective");
  EXPECT_EQ(next.comparison().earlierTests, 3);
}

TEST_F(ReadingSessionTest, TheFirstTestOfALanguageSaysSoInTheInterfaceLanguage) {
  writeEarlierTest(1, 1, "reading-en-01.txt", 600, 120000, 4, 1780000000000);
  t.app->settings.Language = 2;
  t.app->settings.ExerciseLanguage = 2;
  t.app->loadInterfaceTextFile("header.txt");
  t.writeFile("reading-fr-01.txt", textOfWords("Six cents", 600));
  ReadingSession s(*t.app);
  EXPECT_EQ(s.windowTitle(), "Test de lecture du lecteur 1");
  // Only texts of the exercise language are offered: here the single French file.
  ASSERT_EQ(s.library().texts.size(), 1u);
  takeTest(s, 0, 150, {true, false, true, true});
  s.finish();
  const ReadingSession::ResultLines lines = s.resultLines();
  // The earlier English test does not count for French, so there is no comparison, only the
  // first-test line.
  EXPECT_TRUE(lines.againstLast.empty());
  EXPECT_TRUE(lines.againstAverage.empty());
  EXPECT_EQ(lines.firstTest,
            "C’est votre premier test de lecture en français\u00A0; vos prochains tests lui seront comparés.");
  // The French lines put a no-break space before each colon and inside the figures.
  EXPECT_EQ(lines.wpm, "Mots par minute\u00A0: 240");
  EXPECT_EQ(lines.share, "Bonnes réponses\u00A0: 3 sur 4 (75\u00A0%)");
  EXPECT_EQ(lines.time, "Temps de lecture\u00A0: 2\u00A0min\u00A030\u00A0s pour 600\u00A0mots");
  EXPECT_EQ(lines.recording, "Le test a été enregistré dans l’historique du lecteur 1.");
}

TEST_F(ReadingSessionTest, TheSuggestedTextIsTheFirstUnreadThenTheOneReadLongestAgo) {
  for (int n = 3; n <= 4; ++n) t.writeFile("reading-en-0" + std::to_string(n) + ".txt", textOfWords("T", 100));
  const auto suggestion = [this] { return ReadingSession(*t.app).suggested(); };
  // Reader 1 has read nothing yet, so entry 0 is suggested.
  EXPECT_EQ(suggestion(), 0u);
  writeEarlierTest(1, 1, "reading-en-01.txt", 600, 60000, 4, 1780000000000);
  writeEarlierTest(1, 1, "reading-en-03.txt", 100, 60000, 4, 1780000000100);
  writeEarlierTest(2, 1, "reading-en-02.txt", 100, 60000, 4, 1780000000200);  // another reader's
  // Reader 2's reading of 02 does not count for reader 1, so 02, entry 1, is the first one reader
  // 1 has not read.
  EXPECT_EQ(suggestion(), 1u);
  writeEarlierTest(1, 1, "reading-en-02.txt", 500, 60000, 4, 1780000000300);
  writeEarlierTest(1, 1, "reading-en-04.txt", 100, 60000, 4, 1780000000400);
  EXPECT_EQ(suggestion(), 0u) << "all read: the one read longest ago";
  writeEarlierTest(1, 1, "reading-en-01.txt", 600, 60000, 4, 1780000000500);
  EXPECT_EQ(suggestion(), 2u) << "01 read again: now 03 is the one read longest ago";
  // Reader 3 has read nothing.
  t.app->settings.Reader = 3;
  EXPECT_EQ(suggestion(), 0u);

  t.app->settings.Reader = 1;
  // There is one choice line per text, with its date or "not yet read" following the interface
  // language.
  const std::vector<std::string> lines = ReadingSession(*t.app).choiceLines();
  ASSERT_EQ(lines.size(), 4u);
  // 1780000000500 ms is 2026-05-28 20:26:40 UTC, 21:26:40 at the offset kept with it.
  EXPECT_EQ(lines[0], "Six hundred\n600 words, read on 2026-05-28");
  t.app->settings.Language = 2;
  EXPECT_EQ(ReadingSession(*t.app).choiceLines()[0], "Six hundred\n600\u00A0mots, lu le 28/05/2026");
  t.app->settings.Reader = 3;
  EXPECT_EQ(ReadingSession(*t.app).choiceLines()[0], "Six hundred\n600\u00A0mots, pas encore lu");
}

TEST_F(ReadingSessionTest, AHistoryThatCannotBeUsedIsToldOnceAndTheResultSaysTheTestWasNotKept) {
  // A directory at the history's path keeps the history from being used. The message comes when
  // the session is made.
  std::filesystem::create_directory(t.dataDir / history::kHistoryFileName);
  ReadingSession s(*t.app);
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_EQ(t.host.messages[0].rfind("Skimtrak cannot keep the history of your runs in", 0), 0u) << t.host.messages[0];
  takeTest(s, 0, 120, {true, true, true, true});
  s.finish();
  EXPECT_EQ(s.recording(), ReadingSession::Recording::Failed);
  EXPECT_EQ(s.resultLines().recording, "The test was not recorded: the history " +
                                           (t.dataDir / history::kHistoryFileName).string() + " cannot be written.");
  EXPECT_EQ(s.resultLines().wpm, "Words per minute: 300");
  EXPECT_EQ(t.host.messages.size(), 1u) << "one message per start";
}

TEST_F(ReadingSessionTest, ATestTheHistoryRefusesIsToldAndTheNextFailureIsNot) {
  writeEarlierTest(1, 1, "reading-en-02.txt", 500, 60000, 4, 1780000000000);
  ReadingSession opened(*t.app);  // the program has the history open
  // Another copy of the program holds it for writing.
  history::Database other(t.dataDir / history::kHistoryFileName);
  // The other connection's exclusive transaction makes both recording attempts fail, but only the
  // first one is told.
  other.exec("BEGIN EXCLUSIVE");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ReadingSession s(*t.app);
    takeTest(s, 0, 120, {true, true, true, true});
    s.finish();
    EXPECT_EQ(s.recording(), ReadingSession::Recording::Failed);
  }
  other.exec("ROLLBACK");
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_EQ(t.host.messages[0].rfind("This reading test could not be added to the history", 0), 0u)
      << t.host.messages[0];
}

}  // namespace
}  // namespace sk::reading
