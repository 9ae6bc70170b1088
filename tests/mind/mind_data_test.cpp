// The shipped Mind Imaging material: four sentence and question files, two word
// files and 32 pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "mind/mind_material.h"
#include "runtime/text.h"
#include "support/shipped_text.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::namesWord;
using test::shippedFile;

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// Lines of a shipped text file, checking that every line ends with CR LF.
std::vector<std::string> crlfLines(const std::string& name) {
  const std::string text = shippedFile(name);
  EXPECT_FALSE(text.empty()) << name;
  EXPECT_TRUE(isValidUtf8(text)) << name;
  std::size_t lf = 0, crlf = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      ++lf;
      if (i > 0 && text[i - 1] == '\r') ++crlf;
    }
  EXPECT_EQ(lf, crlf) << name << ": a line does not end with CR LF";
  EXPECT_EQ(text.back(), '\n') << name;
  return splitLines(text);
}

TEST(MindData, SentenceAndQuestionFilesHoldEveryLineTheExerciseShows) {
  for (const char* name : {"mindish.txt", "mindi.txt", "mindishf.txt", "mindif.txt"}) {
    const auto lines = crlfLines(name);
    ASSERT_EQ(lines.size(), 112u) << name;
    for (int n = 1; n <= 32; ++n)
      EXPECT_FALSE(trimBlanks(lines[static_cast<std::size_t>(2 * n - 1)]).empty()) << name << " sentence " << n;
    for (int line = 65; line <= 112; ++line)
      EXPECT_FALSE(trimBlanks(lines[static_cast<std::size_t>(line - 1)]).empty()) << name << " question line " << line;
  }
}

TEST(MindData, WordFilesNameEveryPictureOnce) {
  for (const char* name : {"word.txt", "wordf.txt"}) {
    const auto lines = crlfLines(name);
    ASSERT_EQ(lines.size(), 32u) << name;
    std::set<std::string> distinct;
    for (const auto& word : lines) {
      EXPECT_FALSE(trimBlanks(word).empty()) << name;
      distinct.insert(word);
    }
    EXPECT_EQ(distinct.size(), 32u) << name << " repeats a word";
  }
}

// Each text file against the word file of its language. The notes on the odd
// lines and the questions name their picture's word, so a line added or lost
// shows at once; Easy sentences name what they describe and Advanced ones
// leave the reader to picture it; every item sentence tells that the person
// just seen bought the item, which the buyer question asks about.
struct MindTextFile {
  const char* name;
  const char* words;
  bool advanced;
  const char* purchase;  // how the item sentences say that it was bought
};
const MindTextFile kMindTextFiles[] = {
    {"mindish.txt", "word.txt", false, "bought"},
    {"mindi.txt", "word.txt", true, "bought"},
    {"mindishf.txt", "wordf.txt", false, "achet"},
    {"mindif.txt", "wordf.txt", true, "achet"},
};

TEST(MindData, EveryLineStaysWithItsPictureAndItsQuestionsWithTheirItem) {
  for (const MindTextFile& file : kMindTextFiles) {
    SCOPED_TRACE(file.name);
    const auto lines = crlfLines(file.name);
    const auto words = crlfLines(file.words);
    if (lines.size() != 112u || words.size() != 32u) {
      ADD_FAILURE() << "112 lines and 32 words expected";
      continue;
    }
    const auto line = [&](int number) { return lines[static_cast<std::size_t>(number - 1)]; };
    for (int n = 1; n <= 32; ++n) {
      const std::string& word = words[static_cast<std::size_t>(n - 1)];
      SCOPED_TRACE("picture " + std::to_string(n) + " (" + word + ")");
      EXPECT_TRUE(namesWord(line(2 * n - 1), word)) << "note: " << line(2 * n - 1);
      const std::string sentence = line(2 * n);
      if (file.advanced) {
        EXPECT_FALSE(namesWord(sentence, word)) << "the Advanced sentence gives the word away: " << sentence;
      } else {
        EXPECT_TRUE(namesWord(sentence, word)) << "sentence: " << sentence;
      }
      if (n > 16) {
        EXPECT_NE(sentence.find(file.purchase), std::string::npos) << "no purchase in: " << sentence;
      }
    }
    for (int item = 17; item <= 32; ++item) {
      const std::string& word = words[static_cast<std::size_t>(item - 1)];
      for (int k = 0; k < 3; ++k) {
        const int number = 65 + 3 * (item - 17) + k;
        EXPECT_TRUE(namesWord(line(number), word))
            << "question line " << number << " is not about " << word << ": " << line(number);
      }
    }
  }
}

TEST(MindData, WholeWordsAreToldFromPartsOfWords) {
  // The check above relies on this reading of "names".
  EXPECT_TRUE(namesWord("Qui a acheté l\u2019appareil photo\u00a0?", "appareil photo"));
  EXPECT_TRUE(namesWord("The cook cracks an egg.", "cook"));
  EXPECT_TRUE(namesWord("Cook the egg", "cook"));
  EXPECT_TRUE(namesWord("un cerf-volant\u00a0!", "cerf-volant"));
  EXPECT_FALSE(namesWord("a cooker in the kitchen", "cook"));
  EXPECT_FALSE(namesWord("a sturdy scarf", "car"));
  EXPECT_FALSE(namesWord("la théière", "thé"));
  EXPECT_FALSE(namesWord("un télescopé", "télescop"));
  EXPECT_TRUE(namesWord("l\u2019été", "été"));
  EXPECT_FALSE(namesWord("l\u2019été", "té"));
}

TEST(MindData, ThirtyTwoBitmapPictures) {
  for (int n = 1; n <= 32; ++n) {
    const std::string name = mindPictureFile(n);
    const std::string bytes = shippedFile(name);
    ASSERT_GE(bytes.size(), 54u) << name;
    EXPECT_EQ(bytes.substr(0, 2), "BM") << name;
    EXPECT_EQ(le32(bytes, 2), bytes.size()) << name << ": file size field";
    EXPECT_LT(le32(bytes, 10), bytes.size()) << name << ": pixel data offset";
    EXPECT_GE(le32(bytes, 14), 40u) << name << ": info header size";
    // 150 x 200 in the window, painted at twice that density (192 dots per inch)
    // so that the card stays sharp when the board is maximised.
    const auto density = static_cast<std::uint32_t>(std::lround(le32(bytes, 38) / (96 / 0.0254)));
    EXPECT_EQ(density, 2u) << name << ": pixels per design pixel";
    EXPECT_EQ(le32(bytes, 18), 150u * density) << name << ": width";
    EXPECT_EQ(le32(bytes, 22), 200u * density) << name << ": height";
  }
}

}  // namespace
}  // namespace sk
