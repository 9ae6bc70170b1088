// One language at a time: window titles, the Setup screen's language captions,
// the print button without its caption file and the first start on a French
// desktop all speak the interface's language.
#include <gtest/gtest.h>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "help/about_speed_reading.h"
#include "mind/mind_board.h"
#include "mind/sentence_window.h"
#include "mind/who_buys.h"
#include "scores/score_summary.h"
#include "setup/setup_screen.h"
#include "setup/training_options_window.h"
#include "span/recognition_span.h"
#include "support/test_app.h"
#include "wordrec/word_recognition.h"

namespace sk {
namespace {

using test::TestApp;

// Starts the menu with the interface in the language (1 English, 2 French).
void startIn(TestApp& t, int language) {
  Settings s = firstStartSettings();
  s.Language = language;
  // The settings file must be written before show, since showing the menu is what reads it.
  t.writeFile(kSettingsFileName, formatSettingsFile(s, ScoreTable{}));
  t.show(MainMenu::kName);
}

// Each window is loaded in turn after starting in one language, and its caption must match the
// title for that language.
TEST(WindowTitles, EveryWindowIsTitledInTheInterfaceLanguage) {
  const struct {
    const char* form;
    const char* english;
    const char* french;
  } titles[] = {
      {MainMenu::kName, "Skimtrak", "Skimtrak"},
      {RecognitionSpan::kName, "Recognition Span", "Empan de reconnaissance"},
      {CharacterRecognition::kName, "Character Recognition", "Reconnaissance de caractères"},
      {WordRecognition::kName, "Word Recognition", "Reconnaissance de mots"},
      {MindBoard::kName, "Mind Imaging", "Imagerie mentale"},
      {SentenceWindow::kName, "Sentence", "Phrase"},
      {WhoBuys::kName, "Mind Imaging - Who is the buyer?", "Imagerie mentale - Qui est l\u2019acheteur\u00a0?"},
      {SetupScreen::kName, "Setup", "Réglages"},
      {ScoreSummary::kName, "Score Summary", "Récapitulatif des scores"},
      {AboutSpeedReading::kName, "About Speed Reading", "À propos de la lecture rapide"},
      {TrainingOptionsWindow::kName, "Training options", "Options d\u2019entraînement"},
  };
  for (int language : {1, 2}) {
    TestApp t;
    startIn(t, language);
    for (const auto& title : titles) {
      Form& form = t.rt->form(title.form);
      // The load runs through dispatch, as a window opened by the program would be, and the
      // caption is set when the form loads.
      t.rt->dispatch([&] { t.rt->load(form); });
      EXPECT_EQ(form.caption, language == 1 ? title.english : title.french) << title.form;
    }
    // No file is missing here, so neither language may raise a message.
    EXPECT_TRUE(t.host.messages.empty());
  }
}

TEST(WindowTitles, FollowASwitchOnSetupAtOnceThereAndAtTheNextActivationElsewhere) {
  TestApp t;
  startIn(t, 1);
  auto& summary = t.show<ScoreSummary>();
  EXPECT_EQ(summary.caption, "Score Summary");
  auto& setup = t.show<SetupScreen>();
  // Command34 switches the interface language, here from English to French, and Setup is re-titled
  // at once.
  t.click(setup.Command34);
  EXPECT_EQ(setup.caption, "Réglages");
  EXPECT_EQ(summary.caption, "Score Summary");  // behind: not active yet
  t.closeWindow(setup);
  // Activation is what re-titles a window left behind, and it also changes the captions inside it,
  // such as the print button.
  t.rt->userActivate(summary);
  EXPECT_EQ(summary.caption, "Récapitulatif des scores");
  EXPECT_EQ(summary.Command1.caption, "Imprimer");
  EXPECT_TRUE(t.host.messages.empty());
}

// Checks Setup's language labels and buttons after opening and after two switches in a row.
TEST(SetupLanguageCaptions, FollowTheInterfaceAtOpeningAndAtEverySwitch) {
  // Label11, Label12, Command33 (the material's language) and Command34 (the interface's).
  const std::string english[] = {"Exercises", "Language", "French", "English"};
  const std::string french[] = {"Exercices", "Langue", "Français", "Anglais"};
  for (int language : {1, 2}) {
    TestApp t;
    startIn(t, language);
    auto& setup = t.show<SetupScreen>();
    // Each round ends with a click that switches the language, so rounds 0 and 2 are in the
    // starting language and round 1 is in the other.
    for (int round = 0; round < 3; ++round) {
      // Worked example: language 2 in round 1 gives (false) == (false), which is true, so round 1
      // is English.
      const bool inEnglish = (language == 1) == (round % 2 == 0);
      const std::string* want = inEnglish ? english : french;
      SCOPED_TRACE("language " + std::to_string(language) + ", round " + std::to_string(round));
      EXPECT_EQ(setup.Label11.caption, want[0]);
      EXPECT_EQ(setup.Label12.caption, want[1]);
      EXPECT_EQ(setup.Command33.caption, want[2]);
      EXPECT_EQ(setup.Command34.caption, want[3]);
      // "English" is chosen while the interface is English, whatever its caption's language.
      EXPECT_EQ(setup.Command34.chosen, std::optional<bool>(inEnglish));
      t.click(setup.Command34);
    }
    EXPECT_TRUE(t.host.messages.empty());
  }
}

TEST(ScoreSummaryPrintButton, WithoutItsCaptionFileSpeaksTheInterfaceLanguage) {
  for (int language : {1, 2}) {
    TestApp t;
    // The caption file is removed before start-up, so the button falls back to a built-in caption
    // in the interface language and raises a single message.
    t.removeFile(scoreCaptionFile(language));
    startIn(t, language);
    auto& summary = t.show<ScoreSummary>();
    EXPECT_EQ(summary.Command1.caption, language == 1 ? "Print" : "Imprimer");
    ASSERT_EQ(t.host.messages.size(), 1u);
  }
}

// Only a first start on a French desktop moves both languages to 2; a later start keeps the file's
// 1, and an English desktop keeps 1.
TEST(FirstStart, OnAFrenchDesktopStartsInFrenchAndWritesItDown) {
  const struct {
    const char* name;
    MessageLanguage desktop;
    bool firstStart;
    bool shippedSettings;  // the shipped settings file was copied in
    int language;          // Language and ExerciseLanguage after start-up
  } cases[] = {
      {"French desktop, first start", MessageLanguage::French, true, true, 2},
      {"French desktop, first start without a shipped file", MessageLanguage::French, true, false, 2},
      {"French desktop, a later start", MessageLanguage::French, false, true, 1},
      {"English desktop, first start", MessageLanguage::English, true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    // Without a shipped file, the first-start settings are what the program is expected to write.
    Settings shipped = firstStartSettings();
    ScoreTable shippedScores;
    if (c.shippedSettings) {
      // The shipped file is read to learn what to expect; it must be English, or the French cases
      // would show nothing.
      ASSERT_TRUE(readSettingsFile(t.dataDir / kSettingsFileName, shipped, shippedScores).problem.ok());
      ASSERT_EQ(shipped.Language, 1);
    } else {
      t.removeFile(kSettingsFileName);
    }
    t.app->desktopLanguage = c.desktop;
    // Both flags are set before show, since start-up reads them when it loads the settings.
    t.app->firstStart = c.firstStart;
    t.show(MainMenu::kName);
    EXPECT_EQ(t.app->settings.Language, c.language);
    EXPECT_EQ(t.app->settings.ExerciseLanguage, c.language);
    EXPECT_EQ(t.rt->form<MainMenu>().Setup.caption, c.language == 1 ? "Setup" : "Réglages");
    // Everything else as shipped, and the file says so from the first start on;
    // a file that needs no change is not written.
    Settings expected = shipped;
    if (c.language == 2) expected.Language = expected.ExerciseLanguage = 2;
    // The file is written only when something changed or none was shipped; for an English desktop
    // with the shipped file, it stays byte-identical to the shipped copy.
    const bool written = c.language == 2 || !c.shippedSettings;
    EXPECT_EQ(t.readFile(kSettingsFileName),
              written ? formatSettingsFile(expected, shippedScores) : test::shippedFile(kSettingsFileName));
    EXPECT_TRUE(t.host.messages.empty());
  }
}

}  // namespace
}  // namespace sk
