// The program's own messages speak the interface's language: Language once the
// settings file is read, the desktop's language before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/main_menu.h"
#include "help/about_speed_reading.h"
#include "scores/score_summary.h"
#include "setup/setup_screen.h"
#include "support/full_disk.h"
#include "support/test_app.h"
#include "wordrec/word_recognition.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::TestApp;

// Starts from the first-start settings, changes only Language (1 English, 2 French) and formats
// the text of a settings file with an empty score table.
std::string settingsInLanguage(int language) {
  Settings s = firstStartSettings();
  s.Language = language;
  return formatSettingsFile(s, ScoreTable{});
}

// Unlike the menu helper in other tests, this one does not show the menu, so callers must show it
// first.
void clickMenu(TestApp& t, Button MainMenu::*button) { t.click(t.rt->form<MainMenu>().*button); }

// A data file missing when a screen needs it: the screen's message says so in the
// interface's language.
struct ScreenCase {
  const char* name;
  // The file read when the interface is English; the same name appears in both columns when a
  // screen uses one file for both languages, as easy.txt does.
  const char* englishFile;
  const char* frenchFile;
  std::function<void(TestApp&)> use;
  const char* english;  // a part of the message only this one says
  // The French counterpart of english, checked when Language is 2.
  const char* french;
};

// Every screen runs in both languages, and each time only the file that language would read is
// removed.
TEST(MessageLanguage, EveryScreensMessageFollowsTheInterfaceLanguage) {
  const ScreenCase screens[] = {
      {"word list", "easy.txt", "easy.txt", [](TestApp& t) { clickMenu(t, &MainMenu::WRecog); },
       "Word Recognition needs this word list and does not start.",
       "La reconnaissance de mots a besoin de cette liste de mots et ne démarre pas."},
      {"score captions", "score.txt", "scoref.txt", [](TestApp& t) { clickMenu(t, &MainMenu::ScoreSum); },
       "The score titles keep the texts they had.", "Les titres des scores gardent leurs textes précédents."},
      {"help text", "readint1.txt", "readinf1.txt",
       [](TestApp& t) {
         clickMenu(t, &MainMenu::Sreading);
         t.click(t.rt->form<AboutSpeedReading>().Command6);  // Theory: text 1
       },
       "This help text cannot be shown.", "Ce texte d’aide ne peut pas être affiché."},
      {"Mind Imaging material", "word.txt", "word.txt", [](TestApp& t) { clickMenu(t, &MainMenu::MindI); },
       "Skimtrak cannot read the Mind Imaging file \"word.txt\"",
       "Skimtrak ne peut pas lire le fichier «\u00A0word.txt\u00A0» de l’imagerie mentale"},
  };
  for (const ScreenCase& screen : screens) {
    for (int language : {1, 2}) {
      SCOPED_TRACE(std::string(screen.name) + ", Language " + std::to_string(language));
      TestApp t;
      t.writeFile("setup.txt", settingsInLanguage(language));
      // For Language 1 the English file is removed, for Language 2 the French one, for example
      // score.txt against scoref.txt.
      t.removeFile(language == 1 ? screen.englishFile : screen.frenchFile);
      t.show(MainMenu::kName);
      // Showing the menu must stay silent, so the single message counted below comes from the
      // screen itself.
      ASSERT_TRUE(t.host.messages.empty()) << t.host.messages.front();
      screen.use(t);
      ASSERT_EQ(t.host.messages.size(), 1u);
      const std::string& message = t.host.messages[0];
      EXPECT_NE(message.find(language == 1 ? screen.english : screen.french), std::string::npos) << message;
      // Every message also names the data folder in which the file was looked for.
      EXPECT_NE(message.find(t.dataDir.string()), std::string::npos) << message;
    }
  }
}

// The whole French message is compared, including the non-breaking spaces inside the guillemets
// and before the colon.
TEST(MessageLanguage, AMissingWordListWithTheFrenchInterfaceReadsAsFrench) {
  TestApp t;
  t.writeFile("setup.txt", settingsInLanguage(2));
  t.removeFile("easy.txt");
  t.show(MainMenu::kName);
  clickMenu(t, &MainMenu::WRecog);
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_EQ(t.host.messages[0],
            "Skimtrak ne peut pas lire le fichier «\u00A0easy.txt\u00A0» du dossier de données " + t.dataDir.string() +
                "\u00A0: il n’existe pas. La reconnaissance de mots a besoin de cette liste de mots "
                "et ne démarre pas.");
}

TEST(MessageLanguage, BeforeTheSettingsAreReadTheDesktopsLanguageSpeaks) {
  // A French desktop, an English interface in the settings file, and neither
  // interface file: the French file is read (and missed) before the settings.
  TestApp t;
  // The desktop language has to be set before show, because the interface file is read before the
  // settings file is.
  t.app->desktopLanguage = MessageLanguage::French;
  t.writeFile("setup.txt", settingsInLanguage(1));
  t.removeFile("header.txt");
  // Both interface files are removed, so both the French and the English attempts fail.
  t.removeFile("headere.txt");
  t.show(MainMenu::kName);
  ASSERT_EQ(t.host.messages.size(), 2u);
  EXPECT_EQ(t.host.messages[0], "Skimtrak ne peut pas lire le fichier «\u00A0header.txt\u00A0» du dossier de données " +
                                    t.dataDir.string() +
                                    "\u00A0: il n’existe pas. Les libellés anglais d’origine s’affichent à la place.");
  // By the second message the settings have been read, and their Language 1 turns the messages to
  // English.
  EXPECT_EQ(t.host.messages[1], "Skimtrak cannot read the file \"headere.txt\" in the data folder " +
                                    t.dataDir.string() +
                                    ": it does not exist. The English design captions are shown instead.");
}

// These messages come from reading the settings file itself, so there is no Language yet and the
// desktop's French is used even though the file is bad.
TEST(MessageLanguage, TheSettingsFilesOwnMessagesFollowTheDesktop) {
  const struct {
    const char* name;
    std::function<void(TestApp&)> spoil;
    const char* french;
  } cases[] = {
      {"damaged", [](TestApp& t) { t.writeFile("setup.txt", " 25 , 12\r\n oops\r\n"); },
       "est endommagé\u00A0: il ne contient que 3 de ses 208 valeurs. Une copie a été gardée sous le nom "},
      {"a folder in its place",
       [](TestApp& t) {
         t.removeFile("setup.txt");
         fs::create_directory(t.dataDir / "setup.txt");
       },
       "ne peut pas être lu\u00A0: c’est un dossier, pas un fichier. Skimtrak démarre avec ses réglages initiaux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    t.app->desktopLanguage = MessageLanguage::French;
    c.spoil(t);
    t.show(MainMenu::kName);
    ASSERT_EQ(t.host.messages.size(), 1u);
    // Prefix test: the message must begin with "Le fichier de réglages" followed by the full path.
    EXPECT_EQ(t.host.messages[0].rfind("Le fichier de réglages " + (t.dataDir / "setup.txt").string(), 0), 0u)
        << t.host.messages[0];
    EXPECT_NE(t.host.messages[0].find(c.french), std::string::npos) << t.host.messages[0];
  }
}

TEST(MessageLanguage, ASaveThatFailsIsToldInTheInterfacesLanguage) {
  TestApp t;
  t.writeFile("setup.txt", settingsInLanguage(2));
  t.show(MainMenu::kName);
  const std::string before = t.readFile("setup.txt");
  {
    // The disk takes no more bytes.
    test::FullDisk full;
    t.closeWindow(t.rt->form(MainMenu::kName));
  }
  // A failed save must leave the old settings file exactly as it was, byte for byte.
  EXPECT_EQ(t.readFile("setup.txt"), before);
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_EQ(t.host.messages[0],
            "Skimtrak n’a pas pu enregistrer les réglages et les scores\u00A0: impossible d’écrire " +
                (t.dataDir / "setup.txt").string() +
                "\u00A0: le fichier dépasserait la plus grande taille permise. L’ancien fichier "
                "de réglages est resté tel quel.");
}

TEST(MessageLanguage, SwitchingTheLanguageOnSetupSwitchesTheMessagesAtOnce) {
  for (int from : {1, 2}) {
    SCOPED_TRACE("from Language " + std::to_string(from));
    TestApp t;
    t.writeFile("setup.txt", settingsInLanguage(from));
    t.show(MainMenu::kName);
    // The header file of the language being switched to is removed, so the switch itself fails to
    // read it.
    t.removeFile(from == 1 ? "header.txt" : "headere.txt");  // the file of the other language
    clickMenu(t, &MainMenu::Setup);
    t.click(t.rt->form<SetupScreen>().Command34);
    // The one message is already in the new language: French when switching away from 1, English
    // when switching away from 2.
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_NE(
        t.host.messages[0].find(from == 1 ? "Les libellés restent tels quels." : "The captions stay as they are."),
        std::string::npos)
        << t.host.messages[0];
  }
}

TEST(MessageLanguage, PrintingAndUnexpectedErrorsSpeakTheInterfacesLanguage) {
  TestApp t;
  t.writeFile("setup.txt", settingsInLanguage(2));
  t.show(MainMenu::kName);
  // The printer reports failure with an empty detail, so the message has nothing to append.
  t.printer.outcome = {false, ""};
  clickMenu(t, &MainMenu::ScoreSum);
  t.click(t.rt->form<ScoreSummary>().Command1);
  // A std::exception has its what() text appended after the colon, while the thrown int below gets
  // the sentence that ends with a period.
  t.rt->dispatch([] { throw std::runtime_error("disque introuvable"); });
  t.rt->dispatch([] { throw 42; });
  EXPECT_EQ(t.host.messages, (std::vector<std::string>{
                                 "Le résumé des scores n’a pas pu être imprimé.",
                                 "Skimtrak a rencontré une erreur inattendue et continue\u00A0: disque introuvable",
                                 "Skimtrak a rencontré une erreur inattendue et continue.",
                             }));
}

TEST(MessageLanguage, ThePreparationOfTheDataFolderIsToldInTheLanguageAsked) {
  // The process id keeps the folder apart from other test runs; remove_all clears anything left
  // from an earlier run.
  const fs::path dir = fs::temp_directory_path() / ("skimtrak-messages-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "defaults");
  // create_directories makes folders under the names of data files, so the real files cannot be
  // copied there.
  fs::create_directories(dir / "data" / "easy.txt");
  fs::create_directories(dir / "data" / "hard.txt");
  for (const char* name : {"easy.txt", "hard.txt", "word.txt"})
    fs::copy_file(fs::path(SKIMTRAK_SOURCE_DATA_DIR) / name, dir / "defaults" / name);
  // The report lists both blocked names in one French sentence, joined with "et".
  const std::string report = fillFromDefaults(DataFolder(dir / "data"), dir / "defaults", {}, MessageLanguage::French);
  EXPECT_EQ(report, "«\u00A0easy.txt\u00A0» et «\u00A0hard.txt\u00A0» dans " + (dir / "data").string() +
                        " ne sont pas des fichiers mais des dossiers, des tubes ou des périphériques, et Skimtrak ne "
                        "peut pas s’en servir\u00A0; supprimez-les ou renommez-les, et Skimtrak copiera les fichiers "
                        "d’origine à son prochain démarrage");
  // word.txt, which has no folder in its way, is still copied from the defaults.
  EXPECT_TRUE(fs::is_regular_file(dir / "data" / "word.txt"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sk
