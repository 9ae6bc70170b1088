/*
 * Drives the word recognition exercise through TestApp with scripted draws. It checks the captions
 * each trial gets from a ring of 100 list entries, the end of a run and where it is recorded, and
 * the messages for missing or short lists. The fixture writes the same list to all four files and
 * opens the menu first. trialDraws builds the ten values one trial takes.
 */
#include "wordrec/word_recognition.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "runtime/text.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

const char* const kAllLists[] = {"easy.txt", "hard.txt", "easyft.txt", "hardft.txt"};

// One list line: the word in columns 1 to 20, the synonym after it.
std::string entry(const std::string& word, const std::string& synonym) { return fixedLength(word, 20) + synonym; }

// Entries "w1" .. "wN" with synonyms "s1" .. "sN"; `special` replaces single lines.
std::string wordList(int lines, const std::vector<std::pair<int, std::string>>& special = {}) {
  // Each line gets CR LF, including the last.
  std::string text;
  for (int k = 1; k <= lines; ++k) {
    std::string line = entry("w" + std::to_string(k), "s" + std::to_string(k));
    // A replacement is the whole line, taken as given without column padding.
    for (const auto& [at, replacement] : special)
      if (at == k) line = replacement;
    text += line + "\r\n";
  }
  return text;
}

// The ten draws of one trial: target entry, the eight steps, the answer slot.
std::vector<double> trialDraws(int target, std::array<int, 8> steps, int slot, int slotsInUse,
                               bool afterAnswer = false) {
  // Each value sits in the middle of band k of n equal bands, away from the band edges. For
  // example, target 98 gives 0.975 out of 100 bands.
  std::vector<double> r{(target - 0.5) / 100.0};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // After an answer the fourth step has four bands instead of five.
    const int range = afterAnswer && i == 3 ? 4 : 5;
    r.push_back((steps[i] - 0.5) / range);
  }
  r.push_back((slot - 0.5) / slotsInUse);
  return r;
}

std::vector<double> concat(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A test app with the menu up (so that a hidden exercise hands back to it) and
// a word list of 100 plain entries in every list file.
struct WordRecFixture {
  // Every list file gets the same list, so any language and level reads it. The menu comes up
  // first, and its messages are cleared so tests count only their own.
  explicit WordRecFixture(const std::string& list = wordList(100)) {
    for (const char* name : kAllLists) t.writeFile(name, list);
    t.show(MainMenu::kName);
    t.host.messages.clear();
    t.app->ui.set(UiEntry::ScoreLine, "Score");
    t.app->ui.set(UiEntry::TimeLine, "Average response time");
  }
  WordRecognition& start(std::vector<double> draws) {
    // The script is set before show, so the first trial takes its draws from it.
    t.random.script(std::move(draws));
    return t.show<WordRecognition>();
  }
  std::vector<std::string> captions() {
    auto& f = t.rt->form<WordRecognition>();
    std::vector<std::string> out;
    for (int slot = 1; slot <= 8; ++slot) out.push_back(f.slotButton(slot).caption);
    return out;
  }
  Settings& settings() { return t.app->settings; }
  TestApp t;
};

using Captions = std::vector<std::string>;

TEST(WordRecognition, DistractorsFollowTheTargetAroundARingOfHundredEntries) {
  WordRecFixture w;
  w.settings().WordX2 = 1;
  // Target 98 with steps 3, 2, 1, 5, 1, 1, 1, 1 walks the ring to entries 1, 3, 4, 9, 10, 11, 12
  // and 13, since 98 + 3 = 101 wraps to 1.
  auto& f = w.start(trialDraws(98, {3, 2, 1, 5, 1, 1, 1, 1}, 2, 4));
  EXPECT_EQ(f.Label3.caption, "w98");
  // Slot 2 carries the target in place of the distractor from entry 3; the
  // hidden lower row still receives its captions.
  EXPECT_EQ(w.captions(), (Captions{"w1", "w98", "w4", "w9", "w10", "w11", "w12", "w13"}));
  EXPECT_EQ(f.targetSlot(), 2);
  EXPECT_FALSE(f.Command6.visible);
  EXPECT_FALSE(f.Command9.visible);
  EXPECT_EQ(f.Label3.top, f.Command1.top);
  EXPECT_EQ(f.Label2.caption, "Score = \r\nAverage response time = ");
  // The ten scripted draws are all used, and one reseed happens per show.
  EXPECT_TRUE(w.t.random.scriptUsedUp());
  EXPECT_EQ(w.t.random.reseeds, 1);
}

TEST(WordRecognition, AfterAnAnswerTheStepForCommand5IsOneToFour) {
  WordRecFixture w;
  const std::array<int, 8> steps{1, 1, 1, 5, 1, 1, 1, 1};
  // The second trial's fourth step of 4 is the largest its four bands allow.
  auto& f = w.start(concat(trialDraws(10, steps, 1, 4), trialDraws(10, {1, 1, 1, 4, 1, 1, 1, 1}, 1, 4, true)));
  EXPECT_EQ(f.Command5.caption, "w18");  // 10 + 1 + 1 + 1 + 5
  w.t.click(f.Command3);
  EXPECT_EQ(f.Command5.caption, "w17");  // the same draw gives 4 at most
  EXPECT_EQ(f.Command6.caption, "w18");
  EXPECT_EQ(w.t.random.reseeds, 1);  // not reseeded between trials
}

TEST(WordRecognition, AnswerSlotRangeDependsOnX2) {
  const struct {
    int x2;
    double draw;
    int slot;
  } cases[] = {{1, 0.0, 1}, {1, 0.999, 4}, {2, 0.0, 1}, {2, 0.999, 8}, {2, 0.49, 4}, {2, 0.5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x2 * 1000 + c.draw);
    WordRecFixture w;
    w.settings().WordX2 = c.x2;
    std::vector<double> draws = trialDraws(40, {1, 1, 1, 1, 1, 1, 1, 1}, 1, 4);
    draws.back() = c.draw;
    auto& f = w.start(draws);
    EXPECT_EQ(f.targetSlot(), c.slot);
    EXPECT_EQ(f.slotButton(c.slot).caption, "w40");
    EXPECT_EQ(f.Command6.visible, c.x2 == 2);
    EXPECT_EQ(f.Command9.visible, c.x2 == 2);
    // The label's top depends on whether the second row of buttons is in use.
    EXPECT_EQ(f.Label3.top, c.x2 == 2 ? 1920 : 1680);
  }
}

TEST(WordRecognition, ColumnsOfTheListLine) {
  const std::string twenty = "Internationalization";  // 20 characters
  // The word fills columns 1 to 20 and the synonym has exactly 20 characters. DROPPED lies past
  // column 40.
  const std::string overlong = entry("écureuil", "rongeur arboricole à") + "DROPPED";
  const struct {
    const char* what;
    std::string line;
    int synonym;
    const char* label;       // columns 1 to 19
    const char* distractor;  // columns 1 to 20
    const char* correct;
  } cases[] = {
      {"20-character word", entry(twenty, "globalisation"), 1, "Internationalizatio", "Internationalization",
       "Internationalization"},
      {"synonym of a 12-character line", "short phrase", 2, "short phrase", "short phrase", ""},
      {"synonym of a line over 40 characters", overlong, 2, "écureuil", "écureuil", "rongeur arboricole à"},
      {"word of a line over 40 characters", overlong, 1, "écureuil", "écureuil", "écureuil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WordRecFixture w(wordList(100, {{7, c.line}, {9, c.line}}));
    w.settings().WordSynonym = c.synonym;
    // Target 7 on slot 2; the first distractor, entry 9, holds the same line.
    auto& f = w.start(trialDraws(7, {2, 1, 1, 1, 1, 1, 1, 1}, 2, 4));
    EXPECT_EQ(f.Label3.caption, c.label);
    EXPECT_EQ(f.Command1.caption, c.distractor);
    EXPECT_EQ(f.Command3.caption, c.correct);
  }
}

TEST(WordRecognition, RunEndsAfterRepetitionsPlusOneAnswersAndIsRecorded) {
  WordRecFixture w;
  Settings& s = w.settings();
  s.Repetitions = 3;
  s.WordSynonym = 2;
  s.WordLevel = 2;
  s.WordX2 = 2;
  s.Reader = 2;
  s.RecordScores = 2;
  auto& f = w.start({});
  auto& menu = w.t.rt->form<MainMenu>();

  // The first answer's ten seconds do not count, as the 0.000 average below shows.
  w.t.clock.advance(10);  // the first answer is never timed
  w.t.click(f.slotButton(f.targetSlot()));
  EXPECT_EQ(f.Label2.caption, "Score = 100.00%\r\nAverage response time = 0.000");
  w.t.clock.advance(2);
  w.t.click(f.slotButton(f.targetSlot() % 8 + 1));  // wrong
  w.t.clock.advance(3);
  w.t.click(f.slotButton(f.targetSlot()));
  // Two of three answers are right. The timed 2 and 3 seconds over three answers give 5 / 3 =
  // 1.667.
  EXPECT_EQ(f.Label2.caption, "Score = 66.67%\r\nAverage response time = 1.667");
  EXPECT_TRUE(f.visible());
  w.t.clock.advance(1.5);  // 5 + 1.5 rounds to the even 6
  // With Repetitions 3 the run ends on this fourth answer.
  w.t.click(f.slotButton(f.targetSlot()));

  EXPECT_FALSE(f.visible());
  EXPECT_EQ(w.t.rt->activeForm(), &menu);
  EXPECT_EQ(w.t.sound.beeps, 6);
  // Score 3 / 4 and time 6 / 4. Row 13 is level 2 with synonyms, and column 4 is reader 2 with x2
  // 2, following the next test's table.
  EXPECT_DOUBLE_EQ(w.t.app->scores.cell(1, 13, 4), 0.75);
  EXPECT_DOUBLE_EQ(w.t.app->scores.cell(2, 13, 4), 1.5);
  EXPECT_EQ(w.t.app->scores.cell(1, 13, 3), 0);
}

TEST(WordRecognition, ScoreRowAndColumnOfEveryVariant) {
  const struct {
    double level;
    int synonym;
    int x2;
    int reader;
    int row;
    int column;
  } cases[] = {{1, 1, 1, 1, 10, 1}, {2, 1, 2, 1, 11, 2}, {1, 2, 1, 3, 12, 5}, {2, 2, 2, 3, 13, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.column);
    WordRecFixture w;
    Settings& s = w.settings();
    s.WordLevel = c.level;
    s.WordSynonym = c.synonym;
    s.WordX2 = c.x2;
    s.Reader = c.reader;
    auto& f = w.start({});
    w.t.click(f.slotButton(f.targetSlot()));
    // Going back to the menu records the one right answer.
    w.t.rt->userActivate(w.t.rt->form<MainMenu>());
    EXPECT_EQ(w.t.app->scores.cell(1, c.row, c.column), 1.0);
  }
}

TEST(WordRecognition, LeavingMidRunRecordsItAndComingBackStartsAnew) {
  WordRecFixture w;
  w.settings().Repetitions = 10;
  auto& f = w.start({});
  w.t.click(f.slotButton(f.targetSlot() % 4 + 1));
  w.t.clock.advance(4);
  w.t.click(f.slotButton(f.targetSlot()));
  w.t.rt->userActivate(w.t.rt->form<MainMenu>());
  // One wrong answer and one right: 0.5. The timed 4 seconds over two answers give 2.0.
  EXPECT_DOUBLE_EQ(w.t.app->scores.cell(1, 10, 1), 0.5);
  EXPECT_DOUBLE_EQ(w.t.app->scores.cell(2, 10, 1), 2.0);

  w.t.rt->userActivate(f);
  EXPECT_EQ(w.settings().WordTrials, 0);
  EXPECT_EQ(f.Label2.caption, "Score = \r\nAverage response time = ");
  // Leaving before any answer changes nothing; closing the window records too.
  w.t.rt->userActivate(w.t.rt->form<MainMenu>());
  EXPECT_DOUBLE_EQ(w.t.app->scores.cell(1, 10, 1), 0.5);
  w.t.rt->userActivate(f);
  w.t.click(f.slotButton(f.targetSlot()));
  w.t.closeWindow(f);
  // After coming back, one untimed right answer recorded on close gives score 1.0 and time 0.
  EXPECT_DOUBLE_EQ(w.t.app->scores.cell(1, 10, 1), 1.0);
  EXPECT_DOUBLE_EQ(w.t.app->scores.cell(2, 10, 1), 0.0);
}

TEST(WordRecognition, WithoutRecordingTheLabelsStayHiddenWhileTheFormIsLoaded) {
  WordRecFixture w;
  w.settings().RecordScores = 1;
  auto& f = w.start({});
  EXPECT_FALSE(f.Label1.visible);
  EXPECT_FALSE(f.Label2.visible);
  w.t.click(f.slotButton(f.targetSlot()));
  w.t.rt->userActivate(w.t.rt->form<MainMenu>());
  // With RecordScores 1, nothing is recorded.
  EXPECT_EQ(w.t.app->scores.cell(1, 10, 1), 0);

  w.settings().RecordScores = 2;
  w.t.show<WordRecognition>();
  // Switching recording on while the form stays loaded still leaves the label hidden, yet the run
  // is recorded.
  EXPECT_FALSE(f.Label2.visible);
  w.t.click(f.slotButton(f.targetSlot()));
  w.t.rt->userActivate(w.t.rt->form<MainMenu>());
  EXPECT_EQ(w.t.app->scores.cell(1, 10, 1), 1.0);
}

TEST(WordRecognition, FontSizesAndAClickOnTheClock) {
  WordRecFixture w;
  w.settings().FontChoice = 2;
  auto& f = w.start({});
  EXPECT_EQ(f.Label3.font.size, 10);
  EXPECT_EQ(f.Command9.font.size, 10);
  EXPECT_EQ(f.Label1.font.size, 12);  // the clock keeps its own font

  w.settings().FontChoice = 4;  // no size of its own: the sizes stay
  w.t.rt->userActivate(w.t.rt->form<MainMenu>());
  w.t.rt->userActivate(f);
  EXPECT_EQ(f.Command1.font.size, 10);

  w.t.clock.setTime(9, 5, 8);
  w.t.click(f.Label1);
  EXPECT_EQ(f.Label1.caption, "09:05:08");
}

TEST(WordRecognition, MissingWordListIsReportedAndTheWindowDoesNotOpen) {
  const struct {
    double language;
    double level;
    const char* file;
  } cases[] = {{1, 1, "easy.txt"}, {1, 2, "hard.txt"}, {2, 1, "easyft.txt"}, {2, 3, "hardft.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WordRecFixture w;
    w.t.removeFile(c.file);
    w.settings().ExerciseLanguage = c.language;
    w.settings().WordLevel = c.level;
    auto& menu = w.t.rt->form<MainMenu>();
    w.t.click(menu.WRecog);
    ASSERT_EQ(w.t.host.messages.size(), 1u);
    EXPECT_NE(w.t.host.messages[0].find(c.file), std::string::npos) << w.t.host.messages[0];
    EXPECT_NE(w.t.host.messages[0].find(w.t.dataDir.string()), std::string::npos) << w.t.host.messages[0];
    EXPECT_FALSE(w.t.rt->form<WordRecognition>().visible());
    EXPECT_EQ(w.t.rt->activeForm(), &menu);
    // The menu button works again after the failed open.
    EXPECT_TRUE(menu.WRecog.enabled);
  }
}

TEST(WordRecognition, ShortListIsReportedOncePerActivationAndItsGapsStayEmpty) {
  WordRecFixture w;  // 100 entries in every list
  w.settings().WordLevel = 1;
  auto& f = w.start(trialDraws(50, {1, 1, 1, 1, 1, 1, 1, 1}, 1, 4));
  EXPECT_EQ(f.Label3.caption, "w50");
  EXPECT_TRUE(w.t.host.messages.empty());

  // A shorter list read later does not leave the longer one's words behind.
  w.t.writeFile("hard.txt", wordList(12));
  w.settings().WordLevel = 2;
  w.t.rt->userActivate(w.t.rt->form<MainMenu>());
  w.t.random.script(
      concat(trialDraws(50, {1, 1, 1, 1, 1, 1, 1, 1}, 1, 4), trialDraws(11, {1, 1, 1, 1, 1, 1, 1, 1}, 3, 4, true)));
  w.t.rt->userActivate(f);
  ASSERT_EQ(w.t.host.messages.size(), 1u);
  const std::string& m = w.t.host.messages[0];
  EXPECT_NE(m.find("hard.txt"), std::string::npos) << m;
  EXPECT_NE(m.find("12 lines"), std::string::npos) << m;
  EXPECT_NE(m.find("100"), std::string::npos) << m;
  EXPECT_EQ(f.Label3.caption, "");
  EXPECT_EQ(w.captions(), Captions(8, ""));

  w.t.click(f.Command1);
  EXPECT_EQ(w.t.host.messages.size(), 1u);
  EXPECT_EQ(f.Label3.caption, "w11");
  // Slot 3 holds the target in place of entry 14. The other slots show entries 13 and above, which
  // are empty.
  EXPECT_EQ(w.captions(), (Captions{"w12", "", "w11", "", "", "", "", ""}));

  w.t.rt->userActivate(w.t.rt->form<MainMenu>());
  w.t.rt->userActivate(f);
  // Each activation reports the short list again.
  EXPECT_EQ(w.t.host.messages.size(), 2u);
}

TEST(WordRecognition, TheShortListMessageStandsOverTheFirstTrialNotTheDesignCaptions) {
  WordRecFixture w(wordList(30));
  Captions whileOpen;
  std::string targetWhileOpen, scoreWhileOpen;
  // Runs while the short-list message is open and records what the window shows at that moment.
  w.t.host.duringMessage.push_back([&] {
    auto& f = w.t.rt->form<WordRecognition>();
    targetWhileOpen = f.Label3.caption;
    scoreWhileOpen = f.Label2.caption;
    whileOpen = w.captions();
  });
  auto& f = w.start(trialDraws(20, {1, 1, 1, 1, 1, 1, 1, 1}, 2, 4));
  ASSERT_EQ(w.t.host.messages.size(), 1u);
  EXPECT_NE(w.t.host.messages[0].find("30 lines"), std::string::npos) << w.t.host.messages[0];
  EXPECT_EQ(targetWhileOpen, "w20");
  // Target 20 with steps of 1 gives entries 21 to 28, and slot 2 takes w20 in place of w22.
  EXPECT_EQ(whileOpen, (Captions{"w21", "w20", "w23", "w24", "w25", "w26", "w27", "w28"}));
  EXPECT_EQ(scoreWhileOpen, "Score = \r\nAverage response time = ");
  // The trial is the one the activation drew, message or not.
  EXPECT_EQ(f.targetSlot(), 2);
  // Closing the message draws no new trial.
  EXPECT_EQ(w.captions(), whileOpen);
}

}  // namespace
}  // namespace sk
