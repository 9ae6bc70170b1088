// The real program on a French desktop (this executable runs under
// LC_ALL=fr_FR.UTF-8, see CMakeLists.txt): the settings file survives a start
// and a normal close byte for byte, and a settings file that cannot be read is
// kept under the name the message gives.
#include <sys/stat.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "runtime/text.h"
#include "scores/score_summary.h"
#include "setup/setup_screen.h"

namespace sk::e2e {
namespace {

namespace fs = std::filesystem;

// A line of the settings file from the texts of its values, each starting at
// the next 14-column print zone.
std::string zoneLine(const std::vector<std::string>& values) {
  std::string line;
  for (const std::string& value : values) {
    if (!line.empty()) line.append((line.size() + 13) / 14 * 14 - line.size(), ' ');
    line += value;
  }
  return line;
}

class FrenchDesktop : public ProgramTest {};

TEST_F(FrenchDesktop, FractionalValuesAndScoresComeBackByteForByteAfterANormalClose) {
  // The application object applied the desktop's locale, as on a French desktop.
  char half[16];
  std::snprintf(half, sizeof half, "%.1f", 0.5);
  ASSERT_STREQ(half, "0,5") << "this test must run under a decimal-comma locale";

  std::vector<std::string> lines = splitLines(readDataFile("setup.txt"));
  ASSERT_EQ(lines.size(), 37u);
  lines[5] = zoneLine({" 1 ", " 1 ", " 2.5 ", " 0 "});                                // ReadTime 2.5
  lines[7] = zoneLine({" .75 ", " .5 ", " 1 ", " .333333333333333 ", " 0 ", " 0 "});  // row 1, shares
  lines[8] = zoneLine({" 2.5 ", " 1.25 ", " 0 ", " 12.0625 ", " 0 ", " 0 "});         // row 1, average times
  std::string before;
  for (const std::string& line : lines) before += line + "\r\n";
  writeDataFile("setup.txt", before);

  startProgram();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(app().settings.ReadTime, 2.5);
  EXPECT_EQ(app().scores.cell(1, 1, 4), 0.75);
  EXPECT_NEAR(app().scores.cell(1, 1, 5), 1.0 / 3, 1e-15);  // columns stand in the order 4, 3, 1, 5, 2, 6

  // What the reader sees follows the program's formats, not the desktop's.
  openFromMenu("Setup", SetupScreen::kName);
  EXPECT_EQ(widget<QLineEdit>(SetupScreen::kName, "Text3")->text().toStdString(), " 2.5");
  openFromMenu("ScoreSum", ScoreSummary::kName);
  const std::string summary =
      widget(ScoreSummary::kName, "Text1")->findChild<QPlainTextEdit*>()->toPlainText().toStdString();
  EXPECT_NE(summary.find("075.00%"), std::string::npos) << summary;
  EXPECT_NE(summary.find("033.33%"), std::string::npos) << summary;
  EXPECT_NE(summary.find("12.06"), std::string::npos) << summary;

  closeProgram();
  EXPECT_EQ(readDataFile("setup.txt"), before);
}

TEST_F(FrenchDesktop, AFolderInPlaceOfTheSettingsFileIsKeptUnderTheNameTheMessageGives) {
  fs::remove(dataDir() / "setup.txt");
  fs::create_directory(dataDir() / "setup.txt");
  writeDataFile("setup.txt/my scores.txt", "kept");
  startProgram();
  ASSERT_EQ(messages.size(), 1u) << "one message for one cause";
  const std::string keptAs = (dataDir() / "setup.txt.bad").string();
  EXPECT_NE(messages[0].find(keptAs), std::string::npos) << messages[0];
  app().scores.cell(1, 1, 1) = 0.5;
  closeProgram();
  EXPECT_EQ(readDataFile("setup.txt.bad/my scores.txt"), "kept");
  const auto saved = splitLines(readDataFile("setup.txt"));
  ASSERT_EQ(saved.size(), 37u);
  EXPECT_EQ(saved[7].substr(28, 4), " .5 ");
}

TEST_F(FrenchDesktop, APipeWhereADataFileBelongsNeverHoldsUpTheStart) {
  fs::remove(dataDir() / "easy.txt");
  ASSERT_EQ(::mkfifo((dataDir() / "easy.txt").c_str(), 0644), 0);
  startProgram();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\"easy.txt\""), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("not a file but a folder, a pipe or a device"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[0].find("Invalid argument"), std::string::npos) << messages[0];
}

TEST_F(FrenchDesktop, AFolderInPlaceOfTheInterfaceTextsIsReportedOnce) {
  fs::remove(dataDir() / "header.txt");
  fs::create_directory(dataDir() / "header.txt");
  startProgram();
  ASSERT_EQ(messages.size(), 1u) << messages.back();
  EXPECT_NE(messages[0].find("\"header.txt\""), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("it is a folder, not a file"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace sk::e2e
