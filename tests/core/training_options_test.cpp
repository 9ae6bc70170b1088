/*
 * Tests TrainingOptions: the staircase behind the adaptive exposure, the choice of a trial's
 * exposure and the extras recorded with a score row. It also tests the options file: its text
 * form, its refusal of damaged text and its handling in the data folder. There the file is read at
 * start and by loadOptions, and saveSettingsWithRunInProgress writes it only when it differs; an
 * empty result is taken as success. A damaged file is copied aside with a message, and a folder in
 * its place or a file over kMaxOptionsFileBytes is reported and left as it is.
 */
#include "core/training_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

// The staircase: answers given one after another from a starting exposure.
struct StaircaseCase {
  const char* name;
  int startMs;
  std::string answers;  // 'r' right, 'w' wrong
  int expectedMs;
};

class StaircaseTable : public ::testing::TestWithParam<StaircaseCase> {};

TEST_P(StaircaseTable, FollowsTheAnswers) {
  const StaircaseCase& c = GetParam();
  // The second member starts at 0, as a run starts its count of right answers; each step returns a
  // new Staircase from the old one.
  Staircase s{c.startMs, 0};
  for (char a : c.answers) s = stepStaircase(s, a == 'r');
  EXPECT_EQ(s.exposureMs, c.expectedMs);
}

// Three rights in a row multiply the exposure by 0.9 (200 → 180 → 162), and a wrong one multiplies
// it by 1.2 and restarts the count (200 → 240, then three more rights give 216). Results round to
// the nearest millisecond, a half going up (105 × 0.9 = 94.5 → 95). They are held within 30 to
// 2000: 32 falls to the floor of 30, 1900 → 2280 stops at 2000, and 30 rises to 36.
INSTANTIATE_TEST_SUITE_P(Answers, StaircaseTable,
                         ::testing::Values(StaircaseCase{"TwoRightKeepTheExposure", 200, "rr", 200},
                                           StaircaseCase{"ThreeRightShortenByATenth", 200, "rrr", 180},
                                           StaircaseCase{"SixRightShortenTwice", 200, "rrrrrr", 162},
                                           StaircaseCase{"AWrongLengthensByAFifth", 200, "w", 240},
                                           StaircaseCase{"AWrongStartsTheCountAgain", 200, "rrwrr", 240},
                                           StaircaseCase{"RightAfterAWrongCountsFromZero", 200, "rrwrrr", 216},
                                           StaircaseCase{"NeverBelowThirty", 32, "rrrrrrrrr", 30},
                                           StaircaseCase{"NeverAboveTwoThousand", 1900, "ww", 2000},
                                           StaircaseCase{"RoundsToTheNearestMillisecond", 105, "rrr", 95},
                                           StaircaseCase{"BackUpFromTheFloor", 30, "w", 36}),
                         [](const ::testing::TestParamInfo<StaircaseCase>& info) {
                           // Each case's name becomes its test name, so it must be a valid
                           // identifier.
                           return std::string(info.param.name);
                         });

// Without the flash the exposure is 0, and with the flash alone the fixed exposureMs applies to
// every reader and exercise. With adaptive on, the reader's own value for that exercise applies,
// and a pair never set gives kDefaultExposureMs.
TEST(TrainingOptions, TheTrialExposureFollowsFlashAdaptiveReaderAndExercise) {
  TrainingOptions o;
  EXPECT_EQ(o.trialExposureMs(1, FlashExercise::RecognitionSpan), 0) << "no flash by default";
  o.flash = true;
  o.exposureMs = 120;
  o.adaptiveExposure(2, FlashExercise::CharacterRecognition) = 75;
  EXPECT_EQ(o.trialExposureMs(2, FlashExercise::CharacterRecognition), 120);
  o.adaptive = true;
  EXPECT_EQ(o.trialExposureMs(2, FlashExercise::CharacterRecognition), 75);
  EXPECT_EQ(o.trialExposureMs(2, FlashExercise::RecognitionSpan), kDefaultExposureMs);
  EXPECT_EQ(o.trialExposureMs(1, FlashExercise::CharacterRecognition), kDefaultExposureMs);
}

// What a run's row of the history says of the options.
struct RunExtrasCase {
  const char* name;
  bool keys, flash, adaptive;
  int scoreRow;
  std::string expected;
  // mask defaults to false, so only the last three cases need to name it.
  bool mask = false;
};

class RunExtrasTable : public ::testing::TestWithParam<RunExtrasCase> {};

TEST_P(RunExtrasTable, NamesTheOptionsThatBoreOnTheRun) {
  const RunExtrasCase& c = GetParam();
  TrainingOptions o;
  o.answerKeys = c.keys;
  o.keyHints = true;  // how the answers look, not how the run went: never recorded
  o.flash = c.flash;
  o.exposureMs = 120;
  o.adaptive = c.adaptive;
  o.mask = c.mask;
  // Reader 2 is the reader passed to runExtras, and its two adaptive values differ, so each case
  // shows which exercise's value was chosen.
  o.adaptiveExposure(2, FlashExercise::RecognitionSpan) = 75;
  o.adaptiveExposure(2, FlashExercise::CharacterRecognition) = 90;
  EXPECT_EQ(runExtras(o, c.scoreRow, 2), c.expected);
}

// Entries are name=value lines joined by \n, with no final newline, in the order answer-keys,
// flash, exposure-ms, adaptive, mask, mask-ms. exposure-ms is the fixed 120 unless adaptive is on,
// when span row 1 gives 75 and character row 9 gives 90. Rows 10 and 15 drop every flash entry but
// keep answer-keys, and the mask entries come only with the flash.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunExtrasTable,
    ::testing::Values(
        RunExtrasCase{"EveryOptionOff", false, false, false, 2, ""},
        RunExtrasCase{"KeysOnly", true, false, false, 12, "answer-keys=on"},
        RunExtrasCase{"FlashOnASpanRow", false, true, false, 3, "flash=on\nexposure-ms=120"},
        RunExtrasCase{"AdaptiveOnACharacterRow", true, true, true, 9,
                      "answer-keys=on\nflash=on\nexposure-ms=90\nadaptive=on"},
        RunExtrasCase{"AdaptiveOnASpanRow", false, true, true, 1, "flash=on\nexposure-ms=75\nadaptive=on"},
        RunExtrasCase{"NoFlashInWordRecognition", false, true, true, 10, ""},
        RunExtrasCase{"NoFlashInMindImaging", true, true, false, 15, "answer-keys=on"},
        RunExtrasCase{"MaskedFlash", false, true, false, 3, "flash=on\nexposure-ms=120\nmask=on\nmask-ms=100", true},
        RunExtrasCase{"NoMaskWithoutTheFlash", false, false, false, 3, "", true},
        RunExtrasCase{"NoMaskInWordRecognition", false, true, false, 10, "", true}),
    [](const ::testing::TestParamInfo<RunExtrasCase>& info) { return std::string(info.param.name); });

// Every option is on, with adaptive exposures of 141, 252, 363, 474, 585 and 696 ms, since ms +=
// 111 runs before each assignment: reader 1's span value first, then its character value, and so
// on. All lie within 30 to 2000 and all differ, so a swapped reader or exercise fails the
// comparison.
TrainingOptions everyOptionSet() {
  TrainingOptions o;
  o.answerKeys = true;
  o.keyHints = true;
  o.flash = true;
  o.exposureMs = 95;
  o.adaptive = true;
  o.mask = true;
  int ms = 30;
  for (int reader = 1; reader <= 3; ++reader)
    for (FlashExercise e : {FlashExercise::RecognitionSpan, FlashExercise::CharacterRecognition})
      o.adaptiveExposure(reader, e) = ms += 111;
  return o;
}

TEST(OptionsFile, WritesAndReadsBackEveryOption) {
  const TrainingOptions o = everyOptionSet();
  // The text opens with the heading line and writes each option as name = value, with blanks
  // around the sign and each line ended by CR LF.
  const std::string text = formatOptionsFile(o);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "[Skimtrak training options]");
  EXPECT_NE(text.find("exposure-ms = 95\r\n"), std::string::npos) << text;
  TrainingOptions back;
  ASSERT_TRUE(parseOptionsFile(text, back));
  EXPECT_EQ(back, o);
}

struct DamagedCase {
  const char* name;
  std::string text;
};

class DamagedOptionsText : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedOptionsText, IsRefusedAndLeavesTheOptions) {
  TrainingOptions o = everyOptionSet();
  // A refused text returns false and must leave every option as everyOptionSet made it, not reset
  // to defaults.
  EXPECT_FALSE(parseOptionsFile(GetParam().text, o));
  EXPECT_EQ(o, everyOptionSet());
}

// exposure-ms must be a whole number from 30 to 2000, so 29, 2001 and 99,5 fail, and switches
// accept only on or off; Binary is built with an explicit length of 10, so its leading NUL byte
// stays in the string.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedOptionsText,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NoHeading", "flash = on\r\n"},
                      DamagedCase{"NotNameValue", "[Skimtrak training options]\r\nflash on\r\n"},
                      DamagedCase{"SwitchNotOnOrOff", "[Skimtrak training options]\r\nflash = yes\r\n"},
                      DamagedCase{"MaskNotOnOrOff", "[Skimtrak training options]\r\nmask = 100\r\n"},
                      DamagedCase{"ExposureBelowRange", "[Skimtrak training options]\r\nexposure-ms = 29\r\n"},
                      DamagedCase{"ExposureAboveRange", "[Skimtrak training options]\r\nexposure-ms = 2001\r\n"},
                      DamagedCase{"ExposureWithAFraction", "[Skimtrak training options]\r\nexposure-ms = 99,5\r\n"},
                      DamagedCase{"AdaptiveNotANumber",
                                  "[Skimtrak training options]\r\nadaptive-ms-span-reader2 = fast\r\n"},
                      DamagedCase{"Binary", std::string("\x00\xff\x13garbage", 10)}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(OptionsFile, NamesOfALaterVersionAndCommentsArePassedOver) {
  TrainingOptions o;
  // A comment before the heading, a name the parser does not know and a name=value without blanks
  // are all accepted, and options the text does not name keep their defaults.
  ASSERT_TRUE(parseOptionsFile("# mine\r\n[Skimtrak training options]\r\ncolour-blind = on\r\nflash=on\r\n", o));
  EXPECT_TRUE(o.flash);
  EXPECT_FALSE(o.answerKeys);
}

// The options file in the data folder, through the program's start and close.
class OptionsFileInTheDataFolder : public ::testing::Test {
 protected:
  // Each test gets a fresh TestApp with its own data folder; start shows the menu, which reads the
  // options file.
  TestApp t;
  void start() { t.show(MainMenu::kName); }
  std::filesystem::path path(const std::string& name) const { return t.dataDir / name; }
};

// With no options file the defaults apply without a message, and since nothing differs, the save
// writes no options file and leaves setup.txt byte for byte as it was.
TEST_F(OptionsFileInTheDataFolder, MissingMeansEveryOptionOffWithoutAMessageAndNoFileWritten) {
  start();
  EXPECT_EQ(t.app->options, TrainingOptions{});
  EXPECT_TRUE(t.host.messages.empty());
  const std::string settingsBefore = t.readFile("setup.txt");
  EXPECT_TRUE(saveSettingsWithRunInProgress(*t.app).empty());
  EXPECT_FALSE(std::filesystem::exists(path(kOptionsFileName))) << "nothing to keep";
  EXPECT_EQ(t.readFile("setup.txt"), settingsBefore);
}

TEST_F(OptionsFileInTheDataFolder, ChangedOptionsAreWrittenAtTheCloseAndReadAtTheNextStart) {
  start();
  t.app->options = everyOptionSet();
  ASSERT_TRUE(saveSettingsWithRunInProgress(*t.app).empty());
  EXPECT_EQ(t.readFile(kOptionsFileName), formatOptionsFile(everyOptionSet()));
  // The settings file keeps its 37 lines: the options are not in it.
  const std::string settings = t.readFile("setup.txt");
  EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 37);
  // loadOptions reads the file just written back into the same app, so no second start is needed.
  t.app->loadOptions();
  EXPECT_EQ(t.app->options, everyOptionSet());
  EXPECT_TRUE(t.host.messages.empty());
}

// The one message names the .bad copy, which holds the damaged text unchanged, and the next save
// replaces the damaged file with the defaults.
TEST_F(OptionsFileInTheDataFolder, DamagedMeansDefaultsOneMessageAndABadCopyThenTheDefaultsAreWritten) {
  const std::string damaged = "[Skimtrak training options]\r\nflash = maybe\r\n";
  t.writeFile(kOptionsFileName, damaged);
  t.writeFile("setup.txt", test::compactSettingsFile(10));
  start();
  EXPECT_EQ(t.app->options, TrainingOptions{});
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("options.ini.bad"), std::string::npos) << t.host.messages[0];
  EXPECT_NE(t.host.messages[0].find("damaged"), std::string::npos) << t.host.messages[0];
  EXPECT_EQ(t.readFile("options.ini.bad"), damaged);
  ASSERT_TRUE(saveSettingsWithRunInProgress(*t.app).empty());
  EXPECT_EQ(t.readFile(kOptionsFileName), formatOptionsFile(TrainingOptions{}));
}

// The message's language follows settings.Language at the time loadOptions runs, and 2 gives the
// French text.
TEST_F(OptionsFileInTheDataFolder, DamagedIsToldInFrenchWhenTheInterfaceIsFrench) {
  start();
  t.app->settings.Language = 2;
  t.writeFile(kOptionsFileName, "nonsense");
  t.app->loadOptions();
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("endommagé"), std::string::npos) << t.host.messages[0];
}

// A directory at the file's path leaves the defaults and gives one message naming a folder; the
// save has no changed options to write, so the directory stays.
TEST_F(OptionsFileInTheDataFolder, AFolderInItsPlaceIsToldAndNeverWrittenOver) {
  std::filesystem::create_directory(path(kOptionsFileName));
  start();
  EXPECT_EQ(t.app->options, TrainingOptions{});
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("folder"), std::string::npos) << t.host.messages[0];
  EXPECT_TRUE(saveSettingsWithRunInProgress(*t.app).empty()) << "unchanged options are not written";
  EXPECT_TRUE(std::filesystem::is_directory(path(kOptionsFileName)));
}

// 202 lines in all: the heading, 200 comments and one option at the end, which must still be
// applied.
TEST_F(OptionsFileInTheDataFolder, AFileOfManyLinesIsReadWhole) {
  // Comments a person added above the option: far more than a table of lines would hold.
  std::string text = "[Skimtrak training options]\r\n";
  for (int i = 0; i < 200; ++i) text += "# note " + std::to_string(i) + "\r\n";
  text += "flash = on\r\n";
  t.writeFile(kOptionsFileName, text);
  start();
  EXPECT_TRUE(t.app->options.flash);
  // messages.front() is streamed only if the expectation fails, and the vector is not empty then.
  EXPECT_TRUE(t.host.messages.empty()) << t.host.messages.front();
}

TEST_F(OptionsFileInTheDataFolder, AFileBeyondTheBoundIsToldInTheInterfacesLanguageAndKept) {
  const struct {
    int language;
    const char* reason;
  } cases[] = {
      {1, "cannot be read: it is larger than 1024 KiB, far more than such a file ever holds"},
      {2, "ne peut pas être lu\u00A0: il dépasse 1024\u00A0Kio, bien plus qu’un tel fichier n’en contient jamais"},
  };
  // A whole file of option lines, one byte past the bound.
  std::string text = "[Skimtrak training options]\r\n";
  while (text.size() < kMaxOptionsFileBytes - 12) text += "flash = on\r\n";
  // Each "flash = on\r\n" line is 12 bytes, so the loop stops less than 12 bytes below the bound,
  // and 1 to 13 '#' bytes then bring the text to exactly one byte over it.
  text += std::string(kMaxOptionsFileBytes + 1 - text.size(), '#');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TestApp app;
    app.writeFile(kOptionsFileName, text);
    app.show(MainMenu::kName);
    // The language is set after start and the start's messages are cleared, so the reload's one
    // message is in the chosen language.
    app.app->settings.Language = c.language;
    app.host.messages.clear();
    app.app->loadOptions();
    // The text is full of flash = on, so flash staying off shows that none of it was applied.
    EXPECT_FALSE(app.app->options.flash);
    ASSERT_EQ(app.host.messages.size(), 1u);
    EXPECT_NE(app.host.messages[0].find(c.reason), std::string::npos) << app.host.messages[0];
    EXPECT_TRUE(saveSettingsWithRunInProgress(*app.app).empty());
    EXPECT_EQ(app.readFile(kOptionsFileName), text) << "not written over";
  }
}

}  // namespace
}  // namespace sk
