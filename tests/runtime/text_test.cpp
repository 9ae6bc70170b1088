/*
 * Checks the runtime's text helpers and its data folder. Column counts and slicing work in
 * characters rather than UTF-8 bytes, older single-byte files are decoded, lines and
 * comma-separated fields are split, and names are looked up in a data folder. The fixture tests
 * each get a fresh temporary folder for case-blind lookup, whole-line reading, atomic replacement
 * and filling a folder from defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/data_folder.h"
#include "runtime/text.h"
#include "runtime/textfile.h"

namespace sk {
namespace {

TEST(Text, ColumnsCountCharactersNotBytes) {
  // Each accented letter takes two UTF-8 bytes but counts as one character, so lengths, padding
  // and slices here are in characters: "café" padded to 6 gets two spaces, not one.
  EXPECT_EQ(charCount("élève"), 5u);
  EXPECT_EQ(fixedLength("café", 6), "café  ");
  EXPECT_EQ(charCount(fixedLength("café", 6)), 6u);
  EXPECT_EQ(fixedLength("abcdefgh", 3), "abc");
  EXPECT_EQ(leftChars("été chaud", 3), "été");
  EXPECT_EQ(midChars("déjà vu", 2, 2), "jà");
  EXPECT_EQ(rightChars("voilà", 2), "là");
  EXPECT_EQ(trimBlanks("  x y  "), "x y");
}

TEST(Text, OlderFilesInWindows1252AreDecoded) {
  // Bytes that do not form valid UTF-8 are read as Windows-1252, a leading UTF-8 byte-order mark
  // is dropped, and text that is already valid passes through unchanged.
  EXPECT_EQ(decodeText("caf\xe9"), "café");
  EXPECT_EQ(decodeText("\x80 \x9c"), "€ œ");
  EXPECT_EQ(decodeText("\xEF\xBB\xBFhello"), "hello");
  EXPECT_EQ(decodeText("déjà"), "déjà");
  // A lone lead byte with nothing after it is an incomplete sequence, so the check fails.
  EXPECT_FALSE(isValidUtf8("\xC3"));
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // a surrogate
}

TEST(Text, LinesEndWithCrLfLfOrCr) {
  using Lines = std::vector<std::string>;
  // Any mix of CR LF, LF and CR ends a line; a final line end adds no empty line, but two line
  // ends in a row keep the empty line between them.
  EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\r\n"), (Lines{"a"}));
  EXPECT_EQ(splitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(splitLines(""), Lines{});
  EXPECT_EQ(splitLines(" lead, \"q\" \r\n"), (Lines{" lead, \"q\" "}));
}

std::vector<std::string> allFields(const std::string& text) {
  FieldReader reader(text);
  std::vector<std::string> out;
  while (auto f = reader.next()) out.push_back(*f);
  return out;
}

TEST(FieldReader, QuotesCommasBlanksAndLineEnds) {
  using Fields = std::vector<std::string>;
  const struct {
    const char* text;
    Fields fields;
  } cases[] = {
      {"Recognition Span\r\nScore\r\n", {"Recognition Span", "Score"}},
      {"  Theory\r\n", {"Theory"}},
      {"Easy, Advanced\r\n", {"Easy", "Advanced"}},
      {"\"Words, and synonyms\"\r\nNext\r\n", {"Words, and synonyms", "Next"}},
      {"a,\r\nb\r\n", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"last line without end", {"last line without end"}},
      {"\"unterminated, quote\r\nx\r\n", {"unterminated, quote", "x"}},
      {"", {}},
  };
  // Streaming the text makes a failing case name itself. Quoted commas stay in one field and bare
  // commas split. Leading blanks are dropped. An empty line or a comma before a line end gives an
  // empty field, and an unclosed quote stops at the line end.
  for (const auto& c : cases) EXPECT_EQ(allFields(c.text), c.fields) << c.text;
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing six X with a unique name and creates the folder in place, so
    // the pattern must be a writable string; a null result fails the setup.
    std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-text-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& content) {
    // Binary mode writes CR LF exactly as given, with no translation.
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  std::filesystem::path dir;
};

TEST_F(TempFolder, NamesAreMatchedWithoutRegardToCase) {
  write("Setup.TXT", "x");
  const DataFolder folder(dir);
  ASSERT_TRUE(folder.find("setup.txt"));
  EXPECT_EQ(folder.find("SETUP.txt")->filename(), "Setup.TXT");
  EXPECT_EQ(folder.pathFor("setup.txt").filename(), "Setup.TXT");
  // A missing name finds nothing, yet pathFor still gives the folder joined with the name as
  // asked, ready for creating the file.
  EXPECT_FALSE(folder.find("missing.txt"));
  EXPECT_EQ(folder.pathFor("new.txt"), dir / "new.txt");
}

TEST_F(TempFolder, WholeLinesKeepEveryCharacter) {
  write("t.txt", " Speed, \"Reading\"\r\nnext\r\n");
  const auto lines = readWholeLines(dir / "t.txt");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{" Speed, \"Reading\"", "next"}));
  EXPECT_FALSE(readWholeLines(dir / "none.txt"));
}

TEST_F(TempFolder, AtomicWriteReplacesOrLeavesTheOldFile) {
  write("s.txt", "old");
  EXPECT_EQ(writeFileAtomically(dir / "s.txt", "new"), "");
  EXPECT_EQ(*readText(dir / "s.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir / "s.txt.tmp"));
  // A folder that does not exist: reported, nothing written.
  EXPECT_NE(writeFileAtomically(dir / "no" / "s.txt", "x"), "");
}

TEST_F(TempFolder, DefaultsFillTheFolderWithoutOverwriting) {
  const auto defaults = dir / "defaults";
  const auto target = dir / "user";
  std::filesystem::create_directories(defaults);
  std::filesystem::create_directories(target);
  std::ofstream(defaults / "setup.txt") << "shipped";
  std::ofstream(defaults / "easy.txt") << "words";
  std::ofstream(target / "SETUP.txt") << "mine";
  // The default setup.txt matches the existing SETUP.txt without regard to case, so it is skipped
  // and only easy.txt is copied, leaving two files.
  EXPECT_EQ(fillFromDefaults(DataFolder(target), defaults), "");
  EXPECT_EQ(*readText(target / "SETUP.txt"), "mine");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target), std::filesystem::directory_iterator()), 2);
  EXPECT_EQ(*readText(target / "easy.txt"), "words");
}

}  // namespace
}  // namespace sk
