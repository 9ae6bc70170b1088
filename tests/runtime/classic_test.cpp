/*
 * Checks how numbers turn into text and back against tables of expected results, then how a
 * printed line places its values in 14-column zones. The tables cover the sign position and the
 * shortest form of written numbers, reading the leading number of a string, rounding, strict
 * parsing of whole tokens and formatting by pattern. Each table row is checked in a loop that
 * prints that row's input when it fails, so a failure names the case.
 */
#include "runtime/classic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace {

struct StrCase {
  double value;
  const char* text;
};

// A non-negative value gets a space where the sign goes and no zero before the point. 15
// significant digits are kept, so 123456789012345 stays plain while 1e16 turns to " 1E+16".
TEST(ClassicNumbers, StrWritesSignPositionAndShortestForm) {
  const StrCase cases[] = {
      {10, " 10"},
      {0, " 0"},
      {0.75, " .75"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {2.5, " 2.5"},
      {-3, "-3"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},
      {100, " 100"},
      {1e16, " 1E+16"},
      {1.5e-7, " 1.5E-07"},
      {123456789012345.0, " 123456789012345"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.text) << c.value;
}

TEST(ClassicNumbers, ValReadsTheLeadingNumber) {
  // Val reads as far as a number goes and skips spaces inside it: "3 4" gives 34 and "1 000" gives
  // 1000. &H reads hex and &O reads octal, so "&O18" stops at the 8 and gives 1.
  const StrCase cases[] = {{0, ""},         {0, "abc"},     {12, "12abc"}, {2.5, " 2.5"},  {-4, "-4"},
                           {0.5, ".5"},     {1000, "1000"}, {34, "3 4"},   {150, "1.5E2"}, {7, "  7  "},
                           {1000, "1 000"}, {31, "&H1F"},   {15, "&O17"},  {1, "&O18"},    {0, "&Hxyz"}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(ClassicNumbers, IntAndRoundingHalfToEven) {
  // Int rounds down, so -2.1 gives -3. roundHalfEven sends exact halves to the even neighbour: 2.5
  // goes to 2 and 3.5 goes to 4.
  EXPECT_EQ(Int(2.9), 2);
  EXPECT_EQ(Int(-2.1), -3);
  const double halves[][2] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {2.6, 3}, {70, 70}};
  for (const auto& h : halves) EXPECT_EQ(roundHalfEven(h[0]), h[1]) << h[0];
}

TEST(ClassicNumbers, ParseNumberAcceptsOnlyWholeTokens) {
  double v = 0;
  EXPECT_TRUE(parseNumber(".75", v));
  EXPECT_DOUBLE_EQ(v, 0.75);
  EXPECT_TRUE(parseNumber("0.666666666666667", v));
  EXPECT_TRUE(parseNumber("-3", v));
  EXPECT_FALSE(parseNumber("abc", v));
  EXPECT_FALSE(parseNumber("12x", v));
  EXPECT_FALSE(parseNumber("", v));
}

struct FormatCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST(ClassicNumbers, FormatPatterns) {
  // In "###000.00%" the value is shown as a percentage with at least three integer digits, so 0.75
  // gives "075.00%" and 1 gives "100.00%". Leading spaces in the pattern are kept. 0.125 gives
  // "0.13", a tie rounded up.
  const FormatCase cases[] = {
      {2.0 / 3, "0.00%", "66.67%"},
      {0, "0.00%", "0.00%"},
      {1, "0.00%", "100.00%"},
      {2.0 / 3, "0.000", "0.667"},
      {0, "0.000", "0.000"},
      {12.3456, "0.000", "12.346"},
      {0.75, "###000.00%", "075.00%"},
      {1, "###000.00%", "100.00%"},
      {0, "###000.00%", "000.00%"},
      {2.5, "###00.00", "02.50"},
      {100, "###00.00", "100.00"},
      {0, "###00.00", "00.00"},
      {0.75, "   ###000.00%", "   075.00%"},
      {2.5, "  ###00.00", "  02.50"},
      {0.125, "0.00", "0.13"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(PrintZones, ValuesStartAtZoneStarts) {
  PrintZoneLine first;
  for (double v : {10.0, 20.0, 0.0, 0.0}) first.addNumber(v);
  EXPECT_EQ(first.text(), " 10            20            0             0 ");
  EXPECT_EQ(first.text().size(), 45u);

  PrintZoneLine scores;
  for (double v : {0.75, 0.5, 1.0, 1.0 / 3, 0.0, 0.0}) scores.addNumber(v);
  const std::string& line = scores.text();
  ASSERT_EQ(line.size(), 87u);
  // 1-based columns 1, 15, 29, 43, 71 and 85: the fourth value passes the zone at 57.
  EXPECT_EQ(line.substr(0, 5), " .75 ");
  EXPECT_EQ(line.substr(14, 4), " .5 ");
  EXPECT_EQ(line.substr(28, 3), " 1 ");
  EXPECT_EQ(line.substr(42, 18), " .333333333333333 ");
  EXPECT_EQ(line.substr(70, 3), " 0 ");
  EXPECT_EQ(line.substr(84, 3), " 0 ");
}

TEST(PrintZones, ValueEndingOnAZoneBoundaryStartsTheNextZone) {
  PrintZoneLine line;
  line.addText("12345678901234");  // fills columns 1 to 14 exactly
  // The text ends exactly at column 14, so the number starts in the next zone at 15 and no zone is
  // skipped.
  line.addNumber(1);
  EXPECT_EQ(line.text(), "12345678901234 1 ");
}

}  // namespace
}  // namespace sk
