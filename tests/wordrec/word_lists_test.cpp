// The four shipped word lists follow the list format: a word in columns 1 to
// 20 that the target label can show whole, its synonym in columns 21 to 40.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "runtime/text.h"
#include "support/test_app.h"

namespace sk {
namespace {

std::string lowerAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

class ShippedWordList : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedWordList, FollowsTheListFormat) {
  const std::string name = GetParam();
  const std::string text = test::shippedFile(name);
  ASSERT_FALSE(text.empty()) << name << " is missing or empty";
  ASSERT_TRUE(isValidUtf8(text)) << name;
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << name << ": the last line has no CR LF";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << ": a line ends without CR LF";
    } else if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << name << ": a lone CR";
    }
  }

  const auto lines = splitLines(text);
  EXPECT_GE(lines.size(), 100u) << name;  // the exercise draws from a ring of the first 100
  EXPECT_LE(lines.size(), 200u) << name;

  std::set<std::string> words;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    SCOPED_TRACE(name + " line " + std::to_string(n + 1) + ": \"" + line + "\"");
    ASSERT_LE(charCount(line), 40u);
    const std::string wordColumns = leftChars(line, 20);
    const std::string word = trimBlanks(wordColumns);
    const std::string synonym = trimBlanks(midChars(line, 20));
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(wordColumns, fixedLength(word, 20)) << "the word starts in column 1, spaces up to column 20";
    EXPECT_LE(charCount(word), 19u) << "the target label shows 19 characters";
    EXPECT_FALSE(synonym.empty());
    EXPECT_EQ(line.find('\t'), std::string::npos);
    EXPECT_NE(lowerAscii(word), lowerAscii(synonym)) << "a word equal to its synonym";
    EXPECT_TRUE(words.insert(lowerAscii(word)).second) << "duplicate word " << word;
    EXPECT_EQ(charCount(line), 40u) << "the synonym is filled with spaces up to column 40";
    EXPECT_LE(charCount(word), 13u) << "longer words do not fit the answer buttons";
    EXPECT_LE(charCount(synonym), 13u) << "longer words do not fit the answer buttons";
  }
}

// In synonym mode the other buttons carry the words of the entries that follow
// the target in the first 100: a synonym that is also one of those words would
// stand twice on the board, once right and once wrong.
TEST_P(ShippedWordList, NoSynonymIsAlsoAWordOfTheRing) {
  const std::string name = GetParam();
  const auto lines = splitLines(test::shippedFile(name));
  ASSERT_GE(lines.size(), 100u) << name;
  std::set<std::string> ring;
  for (std::size_t n = 0; n < 100; ++n) ring.insert(lowerAscii(trimBlanks(leftChars(lines[n], 20))));
  for (std::size_t n = 0; n < 100; ++n) {
    const std::string synonym = trimBlanks(midChars(lines[n], 20));
    EXPECT_EQ(ring.count(lowerAscii(synonym)), 0u) << name << " line " << n + 1 << ": " << synonym;
  }
}

INSTANTIATE_TEST_SUITE_P(WordLists, ShippedWordList,
                         ::testing::Values("easy.txt", "hard.txt", "easyft.txt", "hardft.txt"), [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace sk
