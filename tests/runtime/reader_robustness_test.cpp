// The file readers take whatever a user's data folder holds: random bytes must
// never crash them, hang them or make them read outside their input. Run under
// the address and undefined-behaviour sanitizers in CI.
#include <gtest/gtest.h>

#include <cmath>

#include <random>
#include <string>

#include "core/score_table.h"
#include "core/settings.h"
#include "runtime/classic.h"
#include "runtime/text.h"
#include "runtime/textfile.h"

namespace sk {
namespace {

// Random text biased towards the characters the readers treat specially.
std::string randomInput(std::mt19937& rng) {
  static const std::string special = " ,\"\r\n\t.-+eE0123456789";
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<int> pick(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> fromSpecial(0, special.size() - 1);
  std::string s;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) s += pick(rng) == 0 ? static_cast<char>(byte(rng)) : special[fromSpecial(rng)];
  return s;
}

TEST(ReaderRobustness, RandomBytesNeverBreakTheReaders) {
  std::mt19937 rng(20261213);
  for (int round = 0; round < 20000; ++round) {
    const std::string bytes = randomInput(rng);
    const std::string text = decodeText(bytes);
    ASSERT_TRUE(isValidUtf8(text)) << round;

    std::size_t fromLines = 0;
    for (const auto& line : splitLines(text)) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
      fromLines += line.size();
      (void)fixedLength(line, 40);
    }
    EXPECT_LE(fromLines, text.size());

    FieldReader reader(text);
    int fields = 0;
    while (reader.next()) ASSERT_LE(++fields, static_cast<int>(text.size()) + 1) << "the field reader does not advance";

    Settings settings;
    ScoreTable scores;
    const auto result = parseSettingsFile(text, settings, scores);
    EXPECT_GE(settings.SpanLength, 1);
    EXPECT_LE(settings.SpanLength, 3);
    EXPECT_LE(result.fieldsRead, kSettingsFieldCount) << "reading stops at the last field";
    EXPECT_LE(result.badFields, result.fieldsRead);
    for (int metric = 1; metric <= ScoreTable::kMetrics; ++metric)
      for (int row = 1; row <= ScoreTable::kRows; ++row)
        for (int column = 1; column <= ScoreTable::kColumns; ++column)
          ASSERT_TRUE(std::isfinite(scores.cell(metric, row, column))) << "row " << row << " column " << column;

    (void)Val(text);
    double value = 0;
    (void)parseNumber(text, value);
  }
}

}  // namespace
}  // namespace sk
