// Every way the program ends: what reaches the settings file, and what must not.
#include <gtest/gtest.h>

#include <functional>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "core/title_window.h"
#include "mind/mind_fixture.h"
#include "span/recognition_span.h"
#include "support/test_app.h"
#include "wordrec/word_recognition.h"

namespace sk {
namespace {

using test::compactSettingsFile;
using test::TestApp;

struct SavedFile {
  Settings settings = firstStartSettings();
  ScoreTable scores;
};

SavedFile savedFile(const TestApp& t) {
  SavedFile saved;
  EXPECT_FALSE(parseSettingsFile(t.readFile(kSettingsFileName), saved.settings, saved.scores).malformed());
  return saved;
}

void closeMenu(TestApp& t) { t.closeWindow(t.rt->form(MainMenu::kName)); }

TEST(Closing, ACloseDuringAStartUpMessageSavesOnlyOnceTheSettingsWereRead) {
  const struct {
    const char* name;
    const char* missingFile;   // its message is the one open when the close comes
    const char* settingsFile;  // nullptr: the compact file of 33 repetitions
    bool saved;
  } cases[] = {
      {"the French interface texts cannot be read", "header.txt", nullptr, false},
      {"the settings file is damaged", nullptr, " 25 , 12\r\n oops\r\n", false},
      {"the English interface texts cannot be read", "headere.txt", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    const std::string before = c.settingsFile ? c.settingsFile : compactSettingsFile(33);
    t.writeFile(kSettingsFileName, before);
    if (c.missingFile) t.removeFile(c.missingFile);
    t.host.duringMessage.push_back([&] { closeMenu(t); });
    t.show(MainMenu::kName);

    EXPECT_TRUE(t.rt->ended());
    EXPECT_EQ(t.host.messages.size(), 1u);  // the handler that raised it went no further
    EXPECT_EQ(t.host.waits, 0);             // so the title pause never began
    if (c.saved) {
      EXPECT_EQ(t.readFile(kSettingsFileName), formatSettingsFile(savedFile(t).settings, savedFile(t).scores));
      EXPECT_EQ(savedFile(t).settings.Repetitions, 33);
    } else {
      EXPECT_EQ(t.readFile(kSettingsFileName), before);
    }
  }
}

// Three answers, all right, two seconds apart.
template <class Exercise>
void answerThreeTimes(TestApp& t, Button& menuButton, const std::function<Button&(Exercise&)>& rightAnswer) {
  t.click(menuButton);
  auto& exercise = t.rt->form<Exercise>();
  for (int i = 0; i < 3; ++i) {
    t.click(rightAnswer(exercise));
    t.clock.advance(2.0);
  }
  ASSERT_EQ(t.rt->activeForm(), &exercise);
}

TEST(Closing, TheRunOfTheExerciseInFrontIsInTheSavedFile) {
  const struct {
    const char* name;
    std::function<void(TestApp&, MainMenu&)> play;
    int row;
  } cases[] = {
      {"Recognition Span",
       [](TestApp& t, MainMenu& menu) {
         answerThreeTimes<RecognitionSpan>(t, menu.Recogspan, [](RecognitionSpan& f) -> Button& {
           const int slot = f.spanTargetSlot();
           return slot == 1 ? f.Command1 : slot == 2 ? f.Command5 : f.Command6;
         });
       },
       1},
      {"Character Recognition",
       [](TestApp& t, MainMenu& menu) {
         answerThreeTimes<CharacterRecognition>(
             t, menu.CharRec, [](CharacterRecognition& f) -> Button& { return f.slotButton(f.targetSlot()); });
       },
       4},
      {"Word Recognition",
       [](TestApp& t, MainMenu& menu) {
         answerThreeTimes<WordRecognition>(t, menu.WRecog,
                                           [](WordRecognition& f) -> Button& { return f.slotButton(f.targetSlot()); });
       },
       10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    t.show(MainMenu::kName);
    t.app->settings.Repetitions = 10;
    c.play(t, t.rt->form<MainMenu>());
    closeMenu(t);  // as SIGTERM or the session's end does, with the exercise in front
    ASSERT_TRUE(t.rt->ended());
    const SavedFile saved = savedFile(t);
    EXPECT_EQ(saved.scores.cell(1, c.row, 1), 1.0);
    EXPECT_NEAR(saved.scores.cell(2, c.row, 1), 4.0 / 3, 1e-13);  // 0 + 2 + 2 seconds over 3 answers
  }
}

TEST(Closing, TheMindImagingRunIsSavedWhileItsSentenceIsInFront) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->settings.ReadTime = 1;
  t.app->settings.Repetitions = 2;
  test::startRunFromMenu(t);
  for (int step = 1; step <= 6; ++step) test::answerStep(t, true, true);
  MindState& mind = test::mindOf(t);
  // The wrong buyer is the 13th answer; the next sentence is being read when the close comes.
  double expectedTime = 0;
  t.host.duringWait.push_back([&] {
    ASSERT_EQ(t.rt->activeForm(), &test::sentenceOf(t));
    expectedTime = mind.MindTiming.TotalTime / 13;
    closeMenu(t);
  });
  t.click(test::questionOf(t).box(mind.BuyerPair % 3 + 1));
  ASSERT_TRUE(t.rt->ended());
  const SavedFile saved = savedFile(t);
  EXPECT_NEAR(saved.scores.cell(1, 14, 1), 12.0 / 13, 1e-13);
  EXPECT_NEAR(saved.scores.cell(2, 14, 1), expectedTime, 1e-13);
}

TEST(Closing, ARunThatEndedBeforeTheReaderChangedStaysWithItsReader) {
  TestApp t;
  t.show(MainMenu::kName);
  auto& menu = t.rt->form<MainMenu>();
  t.app->settings.Repetitions = 2;
  t.click(menu.WRecog);
  auto& words = t.rt->form<WordRecognition>();
  for (int i = 0; i < 3; ++i) t.click(words.slotButton(words.targetSlot()));
  ASSERT_FALSE(words.visible());  // the run is over and recorded for reader 1
  t.click(menu.Setup);
  t.app->settings.Reader = 2;  // as the Setup screen's reader button does
  closeMenu(t);
  const SavedFile saved = savedFile(t);
  EXPECT_EQ(saved.scores.cell(1, 10, 1), 1.0);
  EXPECT_EQ(saved.scores.cell(1, 10, 3), 0.0);  // reader 2 has no run of this list
}

}  // namespace
}  // namespace sk
