/*
 * Checks the symbol generators used by the span exercise against scripted random draws.
 * RandomSymbols turns each draw into one letter or digit, and the tests pin both the string and
 * how many draws each kind uses. differentSymbols avoids a list of others by stepping its last
 * symbol. drawSymbolsDifferentFrom redraws until nothing collides and falls back to
 * differentSymbols after kMaxSymbolRedraws redraws.
 */
#include "span/random_symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/fakes.h"

namespace sk {
namespace {

TEST(RandomSymbols, TablesAndDraws) {
  // Kinds 1 to 3 give that many letters and kinds 4 to 6 give one to three digits. With draws 0.0,
  // 0.5 and 0.99 the letters are a, n and z (0.5 times 26 is 13) and the digits are 1, 6 and 0.
  // Kinds outside 1..6 give an empty string and use no draws.
  const struct {
    int kind;
    const char* expected;
    int draws;
  } cases[] = {{3, "anz", 3}, {6, "160", 3}, {1, "a", 1}, {4, "1", 1}, {2, "an", 2},
               {5, "16", 2},  {0, "", 0},    {7, "", 0},  {-1, "", 0}};
  for (const auto& c : cases) {
    test::ScriptedRandom random;
    random.script({0.0, 0.5, 0.99});
    EXPECT_EQ(RandomSymbols(c.kind, random), c.expected) << c.kind;
    EXPECT_EQ(random.draws, c.draws) << c.kind;
  }
}

TEST(RandomSymbols, ZeroComesFromTheTopTenthAndLeadingZerosStay) {
  test::ScriptedRandom random;
  // A digit draw v yields floor(10v) + 1, with 10 wrapping to 0. So 0.9 gives 0 and 0.89999 gives
  // 9, while 0.95, 0.35 and 0.15 give 0, 4 and 2, kept as "042".
  random.script({0.9, 0.89999, 0.95, 0.35, 0.15});
  EXPECT_EQ(RandomSymbols(4, random), "0");
  EXPECT_EQ(RandomSymbols(4, random), "9");
  EXPECT_EQ(RandomSymbols(6, random), "042");
}

// Made up when the draws keep colliding: the last symbol moves on through its
// table until the string is none of the others.
struct MadeUpCase {
  const char* name;
  const char* symbols;
  std::vector<std::string> others;
  const char* expected;
};

class DifferentSymbols : public ::testing::TestWithParam<MadeUpCase> {};

TEST_P(DifferentSymbols, MovesTheLastSymbolOnUntilNoneOfTheOthers) {
  const MadeUpCase& c = GetParam();
  std::vector<std::string_view> views(c.others.begin(), c.others.end());
  std::string made;
  // A braced list of others is built in each branch, so only rows with one or three others are
  // supported.
  switch (views.size()) {
    case 1:
      made = differentSymbols(c.symbols, {views[0]});
      break;
    case 3:
      made = differentSymbols(c.symbols, {views[0], views[1], views[2]});
      break;
    default:
      FAIL() << "a row with " << views.size() << " others";
  }
  EXPECT_EQ(made, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DifferentSymbols,
    ::testing::Values(MadeUpCase{"letter", "a", {"a"}, "b"}, MadeUpCase{"lastLetterWraps", "z", {"z"}, "a"},
                      MadeUpCase{"nineToZero", "9", {"9"}, "0"}, MadeUpCase{"zeroToOne", "0", {"0"}, "1"},
                      MadeUpCase{"lastOfThreeDigits", "707", {"707"}, "708"}, MadeUpCase{"empty", "", {""}, "*"},
                      MadeUpCase{"alreadyDifferent", "x", {"y"}, "x"},
                      MadeUpCase{"pastTwoAnswers", "a", {"b", "a", "b"}, "c"}),
    [](const ::testing::TestParamInfo<MadeUpCase>& info) { return std::string(info.param.name); });

TEST(DrawSymbolsDifferentFrom, RedrawsUntilTheStringIsNoneOfTheOthers) {
  test::ScriptedRandom random;
  // "k", "b" (one of the others), then "d".
  random.script({10.5 / 26, 1.5 / 26, 3.5 / 26});
  EXPECT_EQ(drawSymbolsDifferentFrom(1, random, {"k", "b"}), "d");
  EXPECT_EQ(random.draws, 3);
}

TEST(DrawSymbolsDifferentFrom, EndlessCollisionsGiveWayToAMadeUpString) {
  test::ScriptedRandom random;
  // One first draw plus kMaxSymbolRedraws redraws all give "a", after which the last symbol steps
  // from a to b.
  random.script(std::vector<double>(kMaxSymbolRedraws + 10, 0.0));  // "a" every time
  EXPECT_EQ(drawSymbolsDifferentFrom(1, random, {"a"}), "b");
  EXPECT_EQ(random.draws, kMaxSymbolRedraws + 1);
  // A kind without symbols draws nothing and can never differ from an empty string.
  random.draws = 0;
  EXPECT_EQ(drawSymbolsDifferentFrom(0, random, {""}), "*");
  EXPECT_EQ(random.draws, 0);
}

}  // namespace
}  // namespace sk
