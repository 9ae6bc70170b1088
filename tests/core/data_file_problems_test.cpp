// Every reader of the program, met with a folder or a binary file where its
// text file belongs, or with a file saved as Unicode; pictures cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/main_menu.h"
#include "help/about_speed_reading.h"
#include "support/test_app.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::TestApp;

struct Reader {
  const char* name;
  const char* file;
  std::function<void(TestApp&)> use;  // what makes the program read the file
};

// Shows the main menu first so that its buttons exist, then clicks the one picked by pointer to
// member, for example &MainMenu::WRecog.
void clickMenu(TestApp& t, Button MainMenu::*button) {
  t.show(MainMenu::kName);
  t.click(t.rt->form<MainMenu>().*button);
}

// Each reader is run against each problem, six readers by two problems for twelve cases, and each
// case checks that the single message names the quoted file, the data folder and, for most
// readers, the reason.
TEST(DataFileProblems, EveryReaderNamesTheFileAndWhatStandsInItsPlace) {
  const Reader readers[] = {
      {"interface texts", "header.txt", [](TestApp& t) { t.show(MainMenu::kName); }},
      {"word list", "easy.txt", [](TestApp& t) { clickMenu(t, &MainMenu::WRecog); }},
      {"Mind Imaging words", "word.txt", [](TestApp& t) { clickMenu(t, &MainMenu::MindI); }},
      {"Mind Imaging sentences", "mindish.txt", [](TestApp& t) { clickMenu(t, &MainMenu::MindI); }},
      {"score captions", "score.txt", [](TestApp& t) { clickMenu(t, &MainMenu::ScoreSum); }},
      {"help text", "readint1.txt",
       [](TestApp& t) {
         clickMenu(t, &MainMenu::Sreading);
         t.click(t.rt->form<AboutSpeedReading>().Command6);  // Theory: text 1
       }},
  };
  // A problem replaces the reader's file in the data folder and gives the phrase the message is
  // expected to contain.
  const struct {
    const char* name;
    std::function<void(TestApp&, const std::string&)> spoil;
    const char* reason;
  } problems[] = {
      {"a folder",
       [](TestApp& t, const std::string& f) {
         // The file is removed first so that the new folder can take its exact name.
         t.removeFile(f);
         fs::create_directory(t.dataDir / f);
       },
       "it is a folder, not a file"},
      {"a binary file", [](TestApp& t, const std::string& f) { t.writeFile(f, std::string("\0\0\0\0PK", 6)); },
       "it is not a text file"},
  };
  // Each case gets a fresh TestApp, so the damage from one case cannot reach the next.
  for (const Reader& reader : readers) {
    for (const auto& problem : problems) {
      SCOPED_TRACE(std::string(reader.name) + ", " + problem.name);
      TestApp t;
      // The file must be spoiled before use runs, because showing the menu or clicking is what
      // makes the program read it.
      problem.spoil(t, reader.file);
      reader.use(t);
      EXPECT_EQ(t.host.messages.size(), 1u);
      // Without a message, indexing messages[0] below would be out of range, so the case stops
      // here once the count check has failed.
      if (t.host.messages.empty()) continue;
      const std::string& message = t.host.messages[0];
      // The name must appear between straight double quotes, for example "easy.txt".
      EXPECT_NE(message.find(std::string("\"") + reader.file + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(t.dataDir.string()), std::string::npos) << message;
      // Mind Imaging lists every file it misses in one message, without reasons.
      if (std::string(reader.name).rfind("Mind", 0) != 0) {
        // rfind with position 0 only matches at the start, so this is a prefix test on the
        // reader's name.
        EXPECT_NE(message.find(problem.reason), std::string::npos) << message;
      }
    }
  }
}

TEST(DataFileProblems, InterfaceTextsSavedAsUnicodeAreRead) {
  TestApp t;
  std::string utf16 = "\xFE\xFF";
  // Each UTF-16 unit is written high byte first, after the FE FF big-endian mark, so 'é' (U+00E9)
  // becomes the bytes 00 E9 and the line ends in CR LF.
  for (char16_t c : std::u16string(u"Reconnaissance é\r\n"))
    utf16 += std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  t.writeFile("headere.txt", utf16);
  t.show(MainMenu::kName);
  // The streamed front() is only evaluated when the check fails, that is, when a message is
  // present.
  EXPECT_TRUE(t.host.messages.empty()) << t.host.messages.front();
  // The caption must hold the decoded text without the line ending.
  EXPECT_EQ(t.rt->form<MainMenu>().Recogspan.caption, "Reconnaissance é");
}

TEST(DataFileProblems, PicturesCutShortAreTreatedAsMissing) {
  TestApp t;
  const std::string whole = test::shippedFile("bknat1.bmp");
  // One third of the shipped background picture stands for a copy that stopped partway.
  t.writeFile("bknat1.bmp", whole.substr(0, whole.size() / 3));  // what a killed copy used to leave
  t.show(MainMenu::kName);
  // An empty picture means no background is set at all.
  EXPECT_EQ(t.rt->form<MainMenu>().picture, "") << "a plain background, not a black one";
  EXPECT_TRUE(t.host.messages.empty());

  const std::string card = test::shippedFile("pic5.bmp");
  // Losing even the last byte must count as cut short.
  t.writeFile("pic5.bmp", card.substr(0, card.size() - 1));
  t.click(t.rt->form<MainMenu>().MindI);
  // Unlike the background, a missing Mind Imaging card raises one message that names it.
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("\"pic5.bmp\""), std::string::npos) << t.host.messages[0];
}

}  // namespace
}  // namespace sk
