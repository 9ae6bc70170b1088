/*
 * Exercises the settings file through formatSettingsFile and parseSettingsFile, which turn a
 * Settings and a ScoreTable into 37 lines of text and back, and through recordRunResult and
 * ResetReaderScores, which write a run into the two score matrices and clear them. The file holds
 * 208 fields: the 28 settings, four to a line on seven lines, then the 2 × 15 × 6 score cells on
 * 30 lines. Parsing fills what it can read and leaves first-start values everywhere else. It
 * reports damage through the result's malformed() and badFields.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include "core/score_table.h"
#include "runtime/classic.h"
#include "runtime/text.h"

namespace sk {
namespace {

// Sets all 28 fields, including a fractional ReadTime, a negative ReservedInteger and a fractional
// ReservedNumber, so the round trip checks signs and fractions as well as whole numbers.
Settings unusualSettings() {
  Settings s;
  s.Repetitions = 37;
  s.InitialSpan = 64;
  s.SpanTrials = 5;
  s.SpanCorrect = 4;
  s.CharX2 = 2;
  s.CharCorrect = 3;
  s.CharTrials = 9;
  s.CharLength = 3;
  s.WordCorrect = 11;
  s.WordTrials = 12;
  s.Background = 3;
  s.SpanLength = 2;
  s.FontChoice = 3;
  s.SpareOption = 2;
  s.RecordScores = 1;
  s.WordLevel = 2;
  s.WordX2 = 2;
  s.SpanX2 = 2;
  s.WordSynonym = 2;
  s.CharSymbolKind = 2;
  s.CharLayout = 3;
  s.Reader = 3;
  s.MindLevel = 2;
  s.ReadTime = 2.5;
  s.ReservedInteger = -7;
  s.ReservedNumber = 123.25;
  s.ExerciseLanguage = 2;
  s.Language = 2;
  return s;
}

TEST(SettingsFile, RoundTripKeepsEveryFieldAndEveryScore) {
  const Settings written = unusualSettings();
  ScoreTable scores;
  // Each cell gets the previous value plus 1/7, so all 180 cells differ and none is a short binary
  // fraction; the last is about 0.001 + 180/7 ≈ 25.72.
  double v = 0.001;
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 6; ++c) scores.cell(m, r, c) = (v += 1.0 / 7);
  const std::string text = formatSettingsFile(written, scores);

  Settings read;
  ScoreTable readScores;
  const auto result = parseSettingsFile(text, read, readScores);
  EXPECT_FALSE(result.malformed());
  EXPECT_EQ(read, written);
  EXPECT_EQ(read.ReadTime, 2.5);
  EXPECT_EQ(read.ReservedInteger, -7);
  EXPECT_EQ(read.ReservedNumber, 123.25);
  // The relative tolerance of 1e-14 means the text must carry about 14 significant digits of each
  // score.
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(readScores.cell(m, r, c), scores.cell(m, r, c), 1e-14 * scores.cell(m, r, c));
}

TEST(SettingsFile, LayoutOfTheFile) {
  Settings s = firstStartSettings();
  s.Repetitions = 10;
  s.InitialSpan = 20;
  s.ReadTime = 2.5;
  ScoreTable scores;
  scores.cell(1, 1, 4) = 0.75;
  scores.cell(2, 14, 3) = 0.5;
  const std::string text = formatSettingsFile(s, scores);
  const auto lines = splitLines(text);
  // Seven lines of settings and 30 lines of scores, whatever the values.
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Each value starts a zone 14 characters wide, with a blank before it for the sign and one after
  // it, so offset 28 below is the start of the third zone.
  EXPECT_EQ(lines[0], " 10            20            0             0 ");
  EXPECT_EQ(lines[5].substr(28, 5), " 2.5 ");
  // Cell (1, 1, 4) is the first value of line 8; (2, 14, 3) the second of line 35.
  EXPECT_EQ(lines[7].substr(0, 5), " .75 ");
  // Fractions below one are written without a zero before the point, as .75 and .5 show.
  EXPECT_EQ(lines[34].substr(14, 4), " .5 ");
  for (const auto& line : lines) EXPECT_EQ(line.back(), ' ');
}

TEST(SettingsFile, AnyBlanksCommasAndLineEndsSeparateFields) {
  std::string compact;
  // Cycles "1,", "2 " and "0.5\n" through all 208 fields, so a comma, a blank and a bare line end
  // each end a field; the spaced copy adds blanks before the first field.
  for (int i = 0; i < 208; ++i) compact += (i % 3 == 0 ? "1," : i % 3 == 1 ? "2 " : "0.5\n");
  const std::string spaced = "   " + compact;
  for (const std::string& text : {compact, spaced}) {
    Settings s;
    ScoreTable t;
    EXPECT_FALSE(parseSettingsFile(text, s, t).malformed());
    EXPECT_EQ(s.Repetitions, 1);
    EXPECT_EQ(s.InitialSpan, 2);
    EXPECT_EQ(s.SpanTrials, 0);  // 0.5 into a whole-number field: ties to even
  }
}

TEST(SettingsFile, DamagedFilesKeepWhatCouldBeRead) {
  Settings s;
  ScoreTable t;
  // Only three fields: the third is not a number and the other 205 are missing, and badFields
  // counts only the unreadable one, not the missing ones.
  auto result = parseSettingsFile(" 25 30 x", s, t);
  EXPECT_TRUE(result.malformed());
  EXPECT_EQ(s.Repetitions, 25);
  EXPECT_EQ(s.InitialSpan, 30);
  EXPECT_EQ(s.SpanTrials, 0);                            // not a number: first-start value
  EXPECT_EQ(s.Language, firstStartSettings().Language);  // missing: first-start value
  EXPECT_EQ(result.badFields, 1);
}

TEST(SettingsFile, SymbolLengthsAndKindAreBroughtIntoRange) {
  std::string text;
  for (int i = 0; i < 208; ++i) text += " 0 ";
  Settings s;
  ScoreTable t;
  // The result is not needed here: only the raising of these three fields from 0 to 1 is checked.
  parseSettingsFile(text, s, t);
  EXPECT_EQ(s.SpanLength, 1);
  EXPECT_EQ(s.CharLength, 1);
  EXPECT_EQ(s.CharSymbolKind, 1);
  EXPECT_EQ(s.Reader, 0);  // other values are kept as read
}

TEST(ScoreTable, RecordingRule) {
  Settings s;
  s.Reader = 2;
  s.SpanX2 = 2;
  s.SpanLength = 3;
  ScoreTable t;
  // scoreColumn gives column 4 for reader 2 with SpanX2 = 2, the column the calls below name
  // directly, and the row is the span length 3; matrix 1 gets a fraction that Str prints with 15
  // significant digits and no leading zero, and matrix 2 gets 2.
  recordRunResult(s, t, RunResult{3, 2, 6}, s.SpanLength, scoreColumn(s.Reader, s.SpanX2));
  EXPECT_EQ(Str(t.cell(1, 3, 4)), " .666666666666667");
  EXPECT_EQ(t.cell(2, 3, 4), 2);

  ScoreTable untouched;
  recordRunResult(s, untouched, RunResult{0, 0, 0}, 3, 4);  // no answer yet
  // RecordScores = 1 means recording is off.
  s.RecordScores = 1;
  recordRunResult(s, untouched, RunResult{3, 2, 6}, 3, 4);  // recording off
  EXPECT_EQ(untouched.cell(1, 3, 4), 0);
  EXPECT_EQ(untouched.cell(2, 3, 4), 0);
}

// Each reader owns two adjacent columns, reader 2 columns 3 and 4, and a reset clears those
// columns in both matrices and in all 15 rows.
TEST(ScoreTable, ResetClearsOnlyTheCurrentReader) {
  ScoreTable t;
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 6; ++c) t.cell(m, r, c) = 1;
  Settings s;
  s.Reader = 2;
  ResetReaderScores(s, t);
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 6; ++c) EXPECT_EQ(t.cell(m, r, c), (c == 3 || c == 4) ? 0 : 1) << m << r << c;

  // A reader outside 1..3 has no columns: nothing changes, nothing breaks.
  for (int reader : {0, 4, -1}) {
    s.Reader = reader;
    ResetReaderScores(s, t);
    EXPECT_EQ(t.cell(1, 1, 1), 1);
    EXPECT_EQ(t.cell(2, 15, 6), 1);
  }
}

}  // namespace
}  // namespace sk
