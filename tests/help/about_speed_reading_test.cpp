/*
 * Tests the help window whose seven buttons each load one numbered help text into the hidden text
 * box Text1. A loaded text gets one leading space, CRLF after every line and at most 160 lines,
 * and each click replaces what the box held. A change of language takes effect for the texts on
 * the next click, while button captions change only when the window is loaded again. A missing
 * file gives one message naming its path and leaves the box blank. The data tests check the
 * shipped help files in both languages: their length, ending, encoding, and that they name the
 * captions and window titles the screens show.
 */
#include "help/about_speed_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_menu.h"
#include "core/ui_text.h"
#include "runtime/text.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

// The buttons top to bottom with the help text each one shows.
struct ButtonText {
  // Pointer to the button member, dereferenced with .* on the shown form.
  Button AboutSpeedReading::*button;
  // The help text number passed to helpTextFile.
  int number;
};
// Command6 opens the first text, so the table order differs from the member numbering.
const ButtonText kButtons[] = {
    {&AboutSpeedReading::Command6, 1}, {&AboutSpeedReading::Command1, 2}, {&AboutSpeedReading::Command2, 3},
    {&AboutSpeedReading::Command3, 4}, {&AboutSpeedReading::Command4, 5}, {&AboutSpeedReading::Command5, 6},
    {&AboutSpeedReading::Command7, 7},
};

TEST(AboutSpeedReading, EachButtonShowsItsTextWithALeadingSpaceAndCrLfAfterEveryLine) {
  TestApp t;
  for (int n = 1; n <= 7; ++n) {
    // Writes test texts for language 1 over the shipped ones before the window loads.
    t.writeFile(helpTextFile(n, 1), "Speed " + std::to_string(n) + "\r\nReading\r\n");
  }
  auto& f = t.show<AboutSpeedReading>();
  // The box stays hidden until a button is clicked.
  EXPECT_FALSE(f.Text1.visible);
  for (const ButtonText& b : kButtons) {
    t.click(f.*b.button);
    EXPECT_TRUE(f.Text1.visible);
    // The leading space goes only before the first line; the second line starts with no space.
    EXPECT_EQ(f.Text1.text(), " Speed " + std::to_string(b.number) + "\r\nReading\r\n");
  }
}

TEST(AboutSpeedReading, EmptyFilesRepeatedClicksAndLongFiles) {
  TestApp t;
  auto& f = t.show<AboutSpeedReading>();
  // An empty file still shows the box, holding just the leading space.
  t.writeFile("readint1.txt", "");
  t.click(f.Command6);
  EXPECT_TRUE(f.Text1.visible);
  EXPECT_EQ(f.Text1.text(), " ");

  // The box is refilled, not extended.
  t.writeFile("readint2.txt", "Speed\nReading");
  t.click(f.Command1);
  // Clicking the same button twice leaves one copy of the text, not two.
  t.click(f.Command1);
  EXPECT_EQ(f.Text1.text(), " Speed\r\nReading\r\n");

  // Lines past the 160th are not shown.
  std::string longText;
  // 170 lines with CRLF, ten more than the box keeps.
  for (int i = 1; i <= 170; ++i) longText += "line " + std::to_string(i) + "\r\n";
  t.writeFile("readint3.txt", longText);
  t.click(f.Command2);
  const auto lines = splitLines(f.Text1.text());
  ASSERT_EQ(lines.size(), 160u);
  // Only the first line carries the space; the last kept line is the 160th, with none.
  EXPECT_EQ(lines.front(), " line 1");
  EXPECT_EQ(lines.back(), "line 160");
  // Dropping the extra lines raises no message.
  EXPECT_TRUE(t.host.messages.empty());
}

TEST(AboutSpeedReading, TextsFollowTheLanguageAtOnceCaptionsAtTheNextLoad) {
  TestApp t;
  t.show(MainMenu::kName);
  auto& f = t.show<AboutSpeedReading>();
  const std::vector<std::string> english = {f.Command6.caption, f.Command1.caption, f.Command2.caption,
                                            f.Command3.caption, f.Command4.caption, f.Command5.caption,
                                            f.Command7.caption};
  // Captions of the first load under the default English interface.
  EXPECT_EQ(english, (std::vector<std::string>{"Theory", "Recognition Span", "Character Recognition",
                                               "Word Recognition", "Mind Imaging", "Setup", "Technical Support"}));
  t.click(f.Command6);
  EXPECT_EQ(f.Text1.text(), " " + test::shippedFile("readint1.txt"));

  // The language changes while the window stays loaded.
  t.app->settings.Language = 2;
  t.app->loadInterfaceTextFile(interfaceTextFile(2));
  // The same button now reads the French file readinf1.txt.
  t.click(f.Command6);
  EXPECT_EQ(f.Text1.text(), " " + test::shippedFile("readinf1.txt"));
  t.click(f.Command1);
  EXPECT_EQ(f.Text1.text(), " " + test::shippedFile("readinf2.txt"));
  // Captions keep their English text while the window stays loaded.
  EXPECT_EQ(f.Command6.caption, "Theory");
  EXPECT_EQ(f.Command7.caption, "Technical Support");

  t.closeWindow(f);
  auto& again = t.show<AboutSpeedReading>();
  EXPECT_EQ(again.Command6.caption, t.app->ui(UiEntry::Theory));
  EXPECT_EQ(again.Command6.caption, "Théorie");
  EXPECT_EQ(again.Command5.caption, t.app->ui(UiEntry::Setup));
  // A fresh load hides the box again.
  EXPECT_FALSE(again.Text1.visible);
}

TEST(AboutSpeedReading, MissingHelpFileIsReportedAndTheOtherTextsStillShow) {
  TestApp t;
  t.removeFile("readint4.txt");
  auto& f = t.show<AboutSpeedReading>();
  // Command1 fills the box first, so the blank result below shows the missing file cleared the
  // text already there.
  t.click(f.Command1);
  t.click(f.Command3);
  // Exactly one message for the one missing file.
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("readint4.txt"), std::string::npos);
  // The message holds the data directory, so the reader sees where the file was looked for.
  EXPECT_NE(t.host.messages[0].find(t.dataDir.string()), std::string::npos);
  EXPECT_TRUE(f.Text1.visible);
  EXPECT_EQ(f.Text1.text(), " ");  // the text of another button is not left standing
  // Command4 shows the fifth text, proving the failure did not affect other buttons.
  t.click(f.Command4);
  EXPECT_EQ(f.Text1.text(), " " + test::shippedFile("readint5.txt"));
}

TEST(AboutSpeedReadingData, ShippedHelpTextsAreTwentyToEightyLines) {
  for (int language : {1, 2}) {
    for (int n = 1; n <= 7; ++n) {
      const std::string name = helpTextFile(n, language);
      const std::string text = test::shippedFile(name);
      const auto lines = splitLines(text);
      EXPECT_GE(lines.size(), 20u) << name;
      EXPECT_LE(lines.size(), 80u) << name;
      // The last line must also end with CRLF, matching what the window writes.
      EXPECT_TRUE(text.ends_with("\r\n")) << name;
      EXPECT_TRUE(isValidUtf8(text)) << name;
    }
  }
}

// The help names the captions the reader sees: the interface entries of its
// language, the captions that stay the same in both languages, the titles of the
// windows it refers to, and the print button of the Score Summary.
struct WindowTitle {
  // The title as shown under the English interface.
  std::string english;
  // The title as shown under the French interface.
  std::string french;
};
struct NamedCaptions {
  // The help text number passed to helpTextFile.
  int text;
  // One-based line numbers in the interface text file, looked up for the language under test.
  std::vector<int> entries;
  // Captions that read the same in both languages.
  std::vector<std::string> fixed;
  std::vector<WindowTitle> titles = {};
  // When set, the text must also name the second line of score.txt or scoref.txt.
  bool printButton = false;
};
const NamedCaptions kNamedCaptions[] = {
    {1,
     {6, 7, 11, 13, 14, 15, 20, 28, 29, 30},
     {"X 2"},
     {{"Score Summary", "Récapitulatif des scores"}, {"Progress", "Progression"}},
     true},
    {2, {6, 8, 9, 10, 11, 25, 28, 29, 30, 32}, {"X 2"}},
    {3, {6, 16, 17, 18, 19, 20, 25, 26, 28, 29, 30}, {"X 2"}},
    {4, {6, 12, 13, 14, 25, 28, 29, 30, 33, 34, 37}, {"X 2"}},
    {5,
     {4, 6, 12, 13, 15, 25, 28, 29, 30, 34, 37},
     {},
     {{"Sentence", "Phrase"},
      {"Mind Imaging - Who is the buyer?", "Imagerie mentale - Qui est l\u2019acheteur\u00a0?"}}},
    {6,
     {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 34, 35, 36, 37},
     {"X 2"},
     {{"Training options", "Options d\u2019entraînement"}}},
    {7, {6, 14, 22, 24, 29, 31}, {}, {}, true},
};

TEST(AboutSpeedReadingData, HelpTextsNameTheCaptionsAsTheScreensShowThem) {
  // Kept apart from the per-language captions so the French pass can search for English leftovers.
  const auto englishCaptions = splitLines(test::shippedFile(interfaceTextFile(1)));
  ASSERT_GE(englishCaptions.size(), 37u);
  for (int language : {1, 2}) {
    const auto captions = splitLines(test::shippedFile(interfaceTextFile(language)));
    const auto scoreCaptions = splitLines(test::shippedFile(language == 1 ? "score.txt" : "scoref.txt"));
    ASSERT_GE(captions.size(), 37u);
    ASSERT_GE(scoreCaptions.size(), 2u);
    for (const NamedCaptions& c : kNamedCaptions) {
      const std::string name = helpTextFile(c.text, language);
      SCOPED_TRACE(name);
      const std::string text = test::shippedFile(name);
      std::vector<std::string> wanted = c.fixed;
      // Entries are one-based, so entry 6 is captions[5].
      for (int entry : c.entries) wanted.push_back(captions[static_cast<std::size_t>(entry - 1)]);
      for (const WindowTitle& title : c.titles) wanted.push_back(language == 1 ? title.english : title.french);
      if (c.printButton) wanted.push_back(scoreCaptions[1]);
      for (const std::string& caption : wanted) EXPECT_NE(text.find(caption), std::string::npos) << caption;
      if (language == 2) {
        EXPECT_EQ(text.find("cran de configuration"), std::string::npos) << "the screen is called Réglages";
        // No English caption or title left quoted in the French text.
        std::vector<std::string> english;
        // Only interface entries 34 to 37 of the English file are searched for here.
        for (int entry = 34; entry <= 37; ++entry)
          english.push_back(englishCaptions[static_cast<std::size_t>(entry - 1)]);
        for (const WindowTitle& title : c.titles) english.push_back(title.english);
        for (const std::string& caption : english)
          EXPECT_EQ(text.find("\u00ab\u00a0" + caption + "\u00a0\u00bb"), std::string::npos) << caption;
      }
    }
  }
}

}  // namespace
}  // namespace sk
