/*
 * Tests how UiText fills its numbered entries from interface text files. Each test writes files
 * into a fresh temporary folder that SetUp makes and TearDown removes. It loads them through
 * LoadInterfaceText, ReloadInterfaceText or LoadEntriesBeyondReload, then reads entries back by
 * number through the call operator, where ui(1) is the first entry. Together the tests fix how the
 * whole-line load differs from the field-reading reload, and which earlier entries a shorter,
 * later or failing load leaves in place.
 */
#include "core/ui_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sk {
namespace {

class UiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-ui-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder, so it
    // needs the writable buffer of pattern; ASSERT stops the test when it returns null.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path write(const std::string& content) {
    // The counter gives each write its own name (f1.txt, f2.txt, ...), so a second load in one
    // test never reads the first file again.
    const auto path = dir / ("f" + std::to_string(++files) + ".txt");
    // Binary mode writes the "\r\n" line ends byte for byte.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string numbered(int from, int to, const std::string& prefix) {
    std::string s;
    for (int i = from; i <= to; ++i) s += prefix + std::to_string(i) + "\r\n";
    return s;
  }
  std::filesystem::path dir;
  int files = 0;
  UiText ui;
};

TEST_F(UiTextTest, LineReadingKeepsBlanksCommasAndStopsAtForty) {
  ASSERT_TRUE(ui.LoadInterfaceText(write(" Recognition Span\r\nWords, synonyms\r\n" + numbered(3, 45, "e"))));
  EXPECT_EQ(ui(1), " Recognition Span");
  EXPECT_EQ(ui(2), "Words, synonyms");
  EXPECT_EQ(ui(40), "e40");
}

TEST_F(UiTextTest, AShorterSecondFileLeavesTheFirstFilesEntries) {
  ui.LoadInterfaceText(write(numbered(1, 40, "fr")));
  ui.LoadInterfaceText(write(numbered(1, 10, "en")));
  EXPECT_EQ(ui(10), "en10");
  EXPECT_EQ(ui(11), "fr11");
}

TEST_F(UiTextTest, FieldReadingShiftsAfterACommaAndKeepsTheRest) {
  ui.LoadInterfaceText(write(numbered(1, 40, "old")));
  ASSERT_TRUE(ui.ReloadInterfaceText(
      write(" Recognition Span\r\nWords, synonyms\r\n\"Quoted, kept\"\r\n" + numbered(4, 40, "new"))));
  EXPECT_EQ(ui(1), "Recognition Span");  // leading blank dropped
  EXPECT_EQ(ui(2), "Words");
  EXPECT_EQ(ui(3), "synonyms");  // later lines land one entry further on
  EXPECT_EQ(ui(4), "Quoted, kept");
  EXPECT_EQ(ui(5), "new4");
  EXPECT_EQ(ui(33), "new32");
  EXPECT_EQ(ui(34), "old34");  // beyond 33: what start-up read
  // The entries beyond 33 then come from the same file, whole line by whole line.
  ASSERT_TRUE(ui.LoadEntriesBeyondReload(
      write(" Recognition Span\r\nWords, synonyms\r\n" + numbered(3, 35, "next") + "\"Quoted, kept\"\r\n")));
  EXPECT_EQ(ui(33), "new32");
  EXPECT_EQ(ui(34), "next34");
  EXPECT_EQ(ui(36), "\"Quoted, kept\"");
  EXPECT_EQ(ui(37), "old37");  // a line the file does not reach
}

TEST_F(UiTextTest, ReloadThatEndsEarlyKeepsTheRemainingEntries) {
  ui.LoadInterfaceText(write(numbered(1, 40, "old")));
  ASSERT_TRUE(ui.ReloadInterfaceText(write("a\r\nb\r\n")));
  EXPECT_EQ(ui(2), "b");
  EXPECT_EQ(ui(3), "old3");
  // A file that does not exist gives false and changes no entry, as the next check shows.
  EXPECT_FALSE(ui.ReloadInterfaceText(dir / "missing.txt"));
  EXPECT_EQ(ui(1), "a");
}

}  // namespace
}  // namespace sk
