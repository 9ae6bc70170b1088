// The settings file as it is written during the program's run: each recorded run
// at once, and never a value this copy did not change over what another copy of
// the program saved on the same data folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/main_menu.h"
#include "support/test_app.h"
#include "wordrec/word_recognition.h"

namespace sk {
namespace {

using test::TestApp;

SettingsAndScores savedFile(const TestApp& t) {
  SettingsAndScores saved;
  EXPECT_FALSE(parseSettingsFile(t.readFile(kSettingsFileName), saved.settings, saved.scores).malformed());
  return saved;
}

void closeMenu(TestApp& t) { t.closeWindow(t.rt->form(MainMenu::kName)); }

// A whole Word Recognition run (two trials, three right answers) of reader 1,
// with the run's window closed again: the menu is in front.
void playAWordRun(TestApp& t) {
  t.app->settings.Repetitions = 2;
  t.click(t.rt->form<MainMenu>().WRecog);
  auto& words = t.rt->form<WordRecognition>();
  for (int i = 0; i < 3; ++i) t.click(words.slotButton(words.targetSlot()));
  ASSERT_FALSE(words.visible());
}

constexpr int kWordRow = 10;

TEST(SaveAsYouGo, ARecordedRunIsInTheFileBeforeTheProgramEndsAndOnlyWhenRecordingIsOn) {
  const struct {
    const char* name;
    double recordScores;
    double savedShare;
  } cases[] = {{"recording on", 2, 1.0}, {"recording off", 1, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    t.show(MainMenu::kName);
    t.app->settings.RecordScores = c.recordScores;
    const std::string before = t.readFile(kSettingsFileName);
    playAWordRun(t);
    const std::string now = t.readFile(kSettingsFileName);
    EXPECT_EQ(savedFile(t).scores.cell(1, kWordRow, 1), c.savedShare);
    if (c.recordScores == 1) {
      EXPECT_EQ(now, before) << "nothing was recorded, so nothing is written";
    }
    EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), 37);
    EXPECT_FALSE(t.rt->ended());
  }
}

TEST(TwoCopies, NeitherWritesBackWhatItDidNotChange) {
  const struct {
    const char* name;
    bool playerClosesFirst;
  } orders[] = {{"the copy that played closes first", true}, {"the idle copy closes first", false}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    TestApp player;
    TestApp idle(TestApp::SameFolderAs{player});
    player.show(MainMenu::kName);
    idle.show(MainMenu::kName);
    // The idle copy changes one option of its own: that change stays too.
    idle.app->settings.ReadTime = 7;
    playAWordRun(player);
    if (order.playerClosesFirst) {
      closeMenu(player);
      closeMenu(idle);
    } else {
      closeMenu(idle);
      closeMenu(player);
    }
    const SettingsAndScores saved = savedFile(player);
    EXPECT_EQ(saved.scores.cell(1, kWordRow, 1), 1.0);
    EXPECT_EQ(saved.settings.ReadTime, 7);
    EXPECT_EQ(saved.settings.Repetitions, 2);
  }
}

TEST(TwoCopies, AValueBothChangedTakesTheLastSave) {
  TestApp first;
  TestApp second(TestApp::SameFolderAs{first});
  first.show(MainMenu::kName);
  second.show(MainMenu::kName);
  first.app->settings.Repetitions = 20;
  second.app->settings.Repetitions = 30;
  closeMenu(first);
  EXPECT_EQ(savedFile(first).settings.Repetitions, 20);
  closeMenu(second);
  EXPECT_EQ(savedFile(first).settings.Repetitions, 30);
}

TEST(TwoCopies, ADamagedFileOnDiskTakesThisCopysValuesWhole) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->settings.Repetitions = 20;
  t.writeFile(kSettingsFileName, " 5 , oops\r\n");
  closeMenu(t);
  EXPECT_EQ(t.readFile(kSettingsFileName), formatSettingsFile(t.app->settings, t.app->scores));
}

}  // namespace
}  // namespace sk
