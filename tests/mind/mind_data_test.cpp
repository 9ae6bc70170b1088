// The shipped Mind Imaging material: four sentence and question files, two word
// files and 32 pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "mind/mind_material.h"
#include "runtime/text.h"
#include "support/test_app.h"

namespace sk {
namespace {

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
