#include "span/random_symbols.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace sk {
namespace {

TEST(RandomSymbols, TablesAndDraws) {
  const struct {
    int kind;
    const char* expected;
    int draws;
  } cases[] = {{3, "anz", 3}, {6, "160", 3}, {1, "a", 1}, {4, "1", 1}, {2, "an", 2}, {5, "16", 2},
               {0, "", 0},    {7, "", 0},    {-1, "", 0}};
  for (const auto& c : cases) {
    test::ScriptedRandom random;
    random.script({0.0, 0.5, 0.99});
    EXPECT_EQ(RandomSymbols(c.kind, random), c.expected) << c.kind;
    EXPECT_EQ(random.draws, c.draws) << c.kind;
  }
}

TEST(RandomSymbols, ZeroComesFromTheTopTenthAndLeadingZerosStay) {
  test::ScriptedRandom random;
  random.script({0.9, 0.89999, 0.95, 0.35, 0.15});
  EXPECT_EQ(RandomSymbols(4, random), "0");
  EXPECT_EQ(RandomSymbols(4, random), "9");
  EXPECT_EQ(RandomSymbols(6, random), "042");
}

}  // namespace
}  // namespace sk
