#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "core/title_window.h"
#include "core/ui_text.h"
#include "runtime/text.h"
#include "support/full_disk.h"
#include "support/shipped_text.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

// Writes prefix and number for each number from from to to, both included, each line ended by CR
// LF, so numbered(1, 5, "en") gives en1 to en5.
std::string numbered(int from, int to, const std::string& prefix) {
  std::string s;
  for (int i = from; i <= to; ++i) s += prefix + std::to_string(i) + "\r\n";
  return s;
}

// A settings file holding first-start values, except for the chosen language and background, with
// an empty ScoreTable.
std::string settingsWith(int language, double background) {
  Settings s = firstStartSettings();
  s.Language = language;
  s.Background = background;
  return formatSettingsFile(s, ScoreTable{});
}

// Starting at 58 s, the seconds go 58, 59, 0, 1: three changes across the minute, so the pause
// ends at second 1 with the title gone, the menu active and no message.
TEST(StartUp, TitlePauseEndsWhenTheSecondsHaveMovedOnByThreeAcrossAMinute) {
  TestApp t;
  t.clock.setTime(10, 15, 58.0);
  t.show(MainMenu::kName);
  EXPECT_EQ(t.clock.secondOfMinute(), 1);
  EXPECT_FALSE(t.rt->form(TitleWindow::kName).visible());
  auto& menu = t.rt->form<MainMenu>();
  EXPECT_TRUE(menu.visible());
  EXPECT_EQ(t.rt->activeForm(), &menu);
  EXPECT_TRUE(t.host.messages.empty());
}

// The wall clock can step during the title pause (summer time, NTP): on the
// monotonic clock the pause still lasts between 2 and 3 seconds. Its wakes come
// at the clock's whole seconds and 5 ms, 0.705 s, 1.705 s, 2.705 s after a start
// at 12:00:00.30.
TEST(StartUp, AStepOfTheWallClockKeepsTheTitlePauseBetweenTwoAndThreeSeconds) {
  const struct {
    const char* name;
    int wake;     // the wake during which the wall clock steps
    double step;  // back when negative
    double lasts;
  } cases[] = {
      {"NoStep", 1, 0, 2.705},
      {"BackAnHour", 1, -3600, 2.705},  // the seconds of the minute go on as before
      {"ForwardAnHour", 2, 3600, 2.705},
      {"BackTenSeconds", 1, -10, 2},  // counted as 51 changes: ends at the shortest
      {"ForwardTwoSeconds", 1, 2, 2},
      {"BackHalfASecond", 1, -0.5, 3.005},  // the longest, and the wake's margin
      {"ForwardHalfASecond", 1, 0.5, 2.205},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    t.clock.setTime(12, 0, 0.30);
    t.host.stepWallClockAtWake(c.wake, c.step);
    // began is read on the steady clock, which no wall-clock step moves, so lasts is the real
    // length of the pause from show until the menu is active.
    const double began = t.clock.steady;
    t.show(MainMenu::kName);
    EXPECT_NEAR(t.clock.steady - began, c.lasts, 1e-6);
    EXPECT_EQ(t.rt->activeForm(), &t.rt->form<MainMenu>());
    EXPECT_FALSE(t.rt->form(TitleWindow::kName).visible());
  }
}

// Language 1 is English: its five entries replace the first five French ones, and entries past its
// end keep the French text; language 2 uses the French file alone, and ui(40) is French in both.
TEST(StartUp, EnglishReadingOverlaysTheFrenchOne) {
  for (int language : {1, 2}) {
    TestApp t(TestApp::Data::Empty);
    t.writeFile("header.txt", numbered(1, 40, "fr"));
    t.writeFile("headere.txt", numbered(1, 5, "en"));
    t.writeFile("setup.txt", settingsWith(language, 1));
    t.show(MainMenu::kName);
    auto& menu = t.rt->form<MainMenu>();
    EXPECT_EQ(menu.Recogspan.caption, language == 1 ? "en1" : "fr1");
    EXPECT_EQ(menu.ScoreSum.caption, "fr7");  // beyond the English file's end
    EXPECT_EQ(t.app->ui(40), "fr40");
  }
}

// Backgrounds 1 to 3 each pick a picture file, and 4 picks none, which leaves the path empty; only
// the file name is compared, because the path includes the data folder.
TEST(StartUp, BackgroundPictureOfTheMenu) {
  const struct {
    double background;
    const char* file;
  } cases[] = {{1, "bknat1.bmp"}, {2, "emptey.bmp"}, {3, "bktec2.bmp"}, {4, ""}};
  for (const auto& c : cases) {
    TestApp t;
    t.writeFile("setup.txt", settingsWith(1, c.background));
    t.show(MainMenu::kName);
    const std::string& picture = t.rt->form<MainMenu>().picture;
    EXPECT_EQ(std::filesystem::path(picture).filename().string(), c.file) << c.background;
  }
}

// With an empty data folder the menu shows its built-in English caption and no picture, and each
// missing interface file gives one message, header.txt first.
TEST(StartUp, MissingFilesGetClearMessagesAndStandIns) {
  TestApp t(TestApp::Data::Empty);
  t.show(MainMenu::kName);
  auto& menu = t.rt->form<MainMenu>();
  EXPECT_EQ(menu.Recogspan.caption, "Recognition Span");
  EXPECT_EQ(menu.picture, "");            // no picture file: the plain colour
  ASSERT_EQ(t.host.messages.size(), 2u);  // header.txt, then headere.txt
  EXPECT_NE(t.host.messages[0].find("header.txt"), std::string::npos);
  EXPECT_NE(t.host.messages[1].find("headere.txt"), std::string::npos);
  // The first-start settings were written.
  EXPECT_EQ(splitLines(t.readFile("setup.txt")).size(), 37u);
}

// With French chosen and header.txt removed, exactly one message comes, naming header.txt, and the
// caption falls back to the built-in English text.
TEST(StartUp, AFrenchInterfaceFileThatCannotBeReadIsReportedOnceInFrench) {
  TestApp t;
  t.writeFile("setup.txt", settingsWith(2, 1));
  t.removeFile("header.txt");
  t.show(MainMenu::kName);
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("header.txt"), std::string::npos);
  EXPECT_EQ(t.rt->form<MainMenu>().Recogspan.caption, "Recognition Span");
}

// The two values before the damage are kept, the damaged text is copied byte for byte to
// setup.txt.bad, and the one message names that copy.
TEST(StartUp, DamagedSettingsAreKeptAsideAndReportedOnce) {
  TestApp t;
  t.writeFile("setup.txt", " 25 , 12\r\n oops\r\n");
  t.show(MainMenu::kName);
  EXPECT_EQ(t.app->settings.Repetitions, 25);
  EXPECT_EQ(t.app->settings.InitialSpan, 12);
  EXPECT_EQ(t.readFile("setup.txt.bad"), " 25 , 12\r\n oops\r\n");
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("setup.txt.bad"), std::string::npos);
}

// Closing the menu writes settings and scores, ends the runtime and asks the host to quit; a
// second TestApp started on the saved text reads back both the changed setting and the score to
// within 1e-15.
TEST(Shutdown, ClosingTheMenuSavesEverythingAndEnds) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->scores.cell(1, 3, 4) = 2.0 / 3;
  t.app->settings.Repetitions = 42;
  t.closeWindow(t.rt->form(MainMenu::kName));
  EXPECT_TRUE(t.rt->ended());
  EXPECT_TRUE(t.host.quitCalled);
  const std::string saved = t.readFile("setup.txt");
  EXPECT_EQ(splitLines(saved).size(), 37u);

  TestApp again(TestApp::Data::Empty);
  again.writeFile("setup.txt", saved);
  again.show(MainMenu::kName);
  EXPECT_EQ(again.app->settings.Repetitions, 42);
  EXPECT_NEAR(again.app->scores.cell(1, 3, 4), 2.0 / 3, 1e-15);
}

// The duringWait hook closes the menu while the title pause waits, so the save happens while the
// title window is still shown and the rest of start-up is skipped.
TEST(Shutdown, ACloseDuringTheTitlePauseSavesAndStopsTheStartUp) {
  TestApp t;
  t.host.duringWait.push_back([&] { t.closeWindow(t.rt->form(MainMenu::kName)); });
  t.show(MainMenu::kName);
  EXPECT_TRUE(t.rt->ended());
  EXPECT_TRUE(t.rt->form(TitleWindow::kName).visible());  // the rest of start-up never ran
  EXPECT_EQ(splitLines(t.readFile("setup.txt")).size(), 37u);
}

// While FullDisk is alive no write can complete; the close still ends the program, the old
// setup.txt stays as it was, and one message reports the failure.
TEST(Shutdown, AFailedSaveIsReportedAndLeavesTheOldFile) {
  TestApp t;
  t.show(MainMenu::kName);
  const std::string before = t.readFile("setup.txt");
  t.app->settings.Repetitions = 77;
  {
    // The disk takes no more bytes.
    test::FullDisk full;
    t.closeWindow(t.rt->form(MainMenu::kName));
  }
  EXPECT_TRUE(t.rt->ended());
  EXPECT_EQ(t.readFile("setup.txt"), before);
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("could not save"), std::string::npos);
}

// The shipped setup.txt must be, byte for byte, what the program writes for first-start values and
// an empty score table, so a change to either side shows here.
TEST(ShippedData, FirstStartSettingsFileMatchesTheProgramsFirstStartValues) {
  EXPECT_EQ(test::shippedFile("setup.txt"), formatSettingsFile(firstStartSettings(), ScoreTable{}));
}

// Each interface file must have exactly 40 lines, and none may be blank after trimming.
TEST(ShippedData, InterfaceTextFilesHaveFortyEntries) {
  for (const char* name : {"header.txt", "headere.txt"}) {
    const auto lines = splitLines(test::shippedFile(name));
    EXPECT_EQ(lines.size(), 40u) << name;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_FALSE(trimBlanks(lines[i]).empty()) << name << " line " << i + 1;
  }
}

// A language switch reads the first 33 captions again with the field reader:
// the two files must give the same captions that way as line by line.
TEST(ShippedData, InterfaceTextFilesReadTheSameAfterALanguageSwitch) {
  EXPECT_EQ(splitLines(test::shippedFile("header.txt")).size(), splitLines(test::shippedFile("headere.txt")).size());
  for (const char* name : {"header.txt", "headere.txt"}) {
    SCOPED_TRACE(name);
    const auto lines = splitLines(test::shippedFile(name));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The field reader, like the settings parser, ends a field at a comma and passes over
      // leading blanks, so a comma, quote, leading blank or tab would give a caption that differs
      // from the line.
      EXPECT_EQ(lines[i].find_first_of(",\""), std::string::npos) << "line " << i + 1 << ": " << lines[i];
      EXPECT_FALSE(!lines[i].empty() && (lines[i][0] == ' ' || lines[i][0] == '\t')) << "line " << i + 1;
    }
    const std::filesystem::path path = std::filesystem::path(SKIMTRAK_SOURCE_DATA_DIR) / name;
    UiText byLine, byField;
    // LoadInterfaceText reads the file line by line and ReloadInterfaceText by fields; only the
    // first kReloadEntries entries are compared, since only those are read again.
    ASSERT_TRUE(byLine.LoadInterfaceText(path));
    ASSERT_TRUE(byField.ReloadInterfaceText(path));
    for (int n = 1; n <= UiText::kReloadEntries; ++n) EXPECT_EQ(byField(n), byLine(n)) << "entry " << n;
  }
}

// French punctuation takes a no-break space before ? ! : ; » and after «, as
// in every French file shipped.
TEST(ShippedData, FrenchTextsSpaceTheirPunctuation) {
  // Seven named French files plus readinf1.txt to readinf7.txt, fourteen in all; each must be
  // non-empty, and each fault found is reported on its own.
  std::vector<std::string> files = {"header.txt", "scoref.txt", "wordf.txt", "mindishf.txt",
                                    "mindif.txt", "easyft.txt", "hardft.txt"};
  for (int n = 1; n <= 7; ++n) files.push_back("readinf" + std::to_string(n) + ".txt");
  for (const std::string& name : files) {
    const std::string text = test::shippedFile(name);
    EXPECT_FALSE(text.empty()) << name;
    for (const std::string& fault : test::frenchSpacingFaults(text)) ADD_FAILURE() << name << ": \"" << fault << "\"";
  }
}

// The first text has one fault, the plain space before the colon; the second has none, since a
// mark with no space at all is not counted; the third has three, one for each plain space beside
// «, ; and ».
TEST(ShippedData, FrenchSpacingFaultsAreFound) {
  EXPECT_EQ(test::frenchSpacingFaults("Qui\u00a0? «\u00a0Réglages\u00a0» : x").size(), 1u);
  EXPECT_EQ(test::frenchSpacingFaults("Who is the buyer? ok\u00a0!").size(), 0u);
  EXPECT_EQ(test::frenchSpacingFaults("« Réglages ; »").size(), 3u);
  EXPECT_EQ(test::frenchSpacingFaults("90\u202f%\u202f!").size(), 2u);
}

}  // namespace
}  // namespace sk
