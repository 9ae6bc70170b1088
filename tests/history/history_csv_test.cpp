// The CSV export: quoting, numbers with a point under any locale (this suite
// also runs under French, German and Turkish locales), ISO 8601 times, and a
// small history compared with the expected file.
#include "history/history_csv.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>

#include "core/score_rows.h"

namespace sk::history {
namespace {

// name becomes the test's suffix, text is the input and written the field csvField must produce.
struct FieldCase {
  const char* name;
  const char* text;
  const char* written;
};

class CsvField : public ::testing::TestWithParam<FieldCase> {};

// Per the table, only a comma, a double quote, CR or LF forces quotes, and inner quotes are
// doubled; a semicolon or accents stay bare.
TEST_P(CsvField, IsQuotedOnlyWhenItMustBe) { EXPECT_EQ(csvField(GetParam().text), GetParam().written); }

INSTANTIATE_TEST_SUITE_P(
    Table, CsvField,
    ::testing::Values(FieldCase{"Plain", "Word Recognition", "Word Recognition"}, FieldCase{"Empty", "", ""},
                      FieldCase{"Comma", "left, digits", "\"left, digits\""},
                      FieldCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""}, FieldCase{"LineFeed", "a\nb", "\"a\nb\""},
                      FieldCase{"CarriageReturn", "a\rb", "\"a\rb\""}, FieldCase{"Accents", "séance", "séance"},
                      FieldCase{"Semicolon", "a;b", "a;b"}),
    [](const auto& info) { return std::string(info.param.name); });

// The value to write and the exact text expected.
struct NumberCase {
  const char* name;
  double value;
  const char* written;
};

class CsvNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumber, HasAPointWhateverTheLocale) {
  // The tests' main applies the environment's locale, as the program does.
  EXPECT_EQ(csvNumber(GetParam().value), GetParam().written) << "LC_NUMERIC " << std::setlocale(LC_NUMERIC, nullptr);
}

// One third keeps 16 significant digits, and an infinite value becomes an empty field.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvNumber,
    ::testing::Values(NumberCase{"Whole", 12, "12"}, NumberCase{"Zero", 0, "0"}, NumberCase{"Fraction", 0.75, "0.75"},
                      NumberCase{"Third", 1.0 / 3, "0.3333333333333333"}, NumberCase{"Negative", -2.5, "-2.5"},
                      NumberCase{"Large", 1234567.5, "1234567.5"}, NumberCase{"Infinite", 1.0 / 0.0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvTimes, AreIso8601InUtcAndInTheLocalTimeOfTheRun) {
  // WallTime holds milliseconds since the epoch and the offset in seconds; 7200 s gives +02:00,
  // -18000 gives -05:00 and 19800 gives +05:30.
  const struct {
    const char* name;
    WallTime time;
    const char* utc;
    const char* local;
    const char* offset;
  } cases[] = {
      {"Paris summer", {1782743400000, 7200}, "2026-06-29T14:30:00Z", "2026-06-29 16:30:00", "+02:00"},
      {"New York, previous day", {1767231000999, -18000}, "2026-01-01T01:30:00Z", "2025-12-31 20:30:00", "-05:00"},
      {"India half hour", {0, 19800}, "1970-01-01T00:00:00Z", "1970-01-01 05:30:00", "+05:30"},
  };
  // The second case ends in 999 ms yet prints :00, so milliseconds are dropped rather than
  // rounded.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isoUtc(c.time), c.utc);
    EXPECT_EQ(isoLocal(c.time), c.local);
    EXPECT_EQ(isoOffset(c.time), c.offset);
  }
}

TEST(CsvVariants, NameTheRowsOfTheScoreTable) {
  EXPECT_EQ(variantName(spanScoreRow(2)).variant, "2 letters");
  EXPECT_EQ(variantName(charScoreRow(1, 2)).variant, "left, digits");
  EXPECT_EQ(variantName(charScoreRow(3, 1)).variant, "vertical, letters");
  EXPECT_EQ(variantName(wordScoreRow(2, 2)).variant, "synonyms, advanced");
  EXPECT_EQ(variantName(wordScoreRow(1, 1)).exercise, "Word Recognition");
  EXPECT_EQ(variantName(mindScoreRow(2)).exercise, "Mind Imaging");
  // Row 16 names no exercise, so the exercise field is empty rather than an error.
  EXPECT_EQ(variantName(16).exercise, "");
}

// Runs and reading tests in one file, in the order they began, and the answers
// of the runs in a second one. (This test pinned the runs file before the reading
// tests and the answers joined it; its two runs keep their columns as they were.)
TEST(CsvExport, ASmallHistoryGivesTheExpectedFiles) {
  std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-csv-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed; it
  // returns null on failure.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  {
    HistoryStore store(dir / kHistoryFileName);
    // Recorded first but started later, so the export, which orders by start, lists it last.
    RunRecord later;
    later.started = {1782743400000, 7200};
    later.reader = 2;
    later.variant = {charScoreRow(1, 2), 2};
    later.answers = 3;
    later.correct = 2;
    later.totalTime = 5;
    later.extras = "answers=keys";
    const std::vector<AnswerRecord> answers = {
        {1, 2310, true, "407", "407"}, {2, 1875, false, "38", "83"}, {3, 990, true, "a,\"b\"", "a,\"b\""}};
    store.record(later, answers);
    RunRecord earlier;
    earlier.started = {1767231000000, -18000};
    earlier.reader = 1;
    earlier.variant = {mindScoreRow(1), 1};
    earlier.answers = 13;
    earlier.correct = 13;
    earlier.totalTime = 20.25;
    // Recorded without answers, so the answers file holds only the three answers of the later run.
    store.record(earlier);
    ReadingTestRecord test;
    test.started = {1775000000000, 3600};
    test.reader = 1;
    test.language = 2;
    test.textId = "reading-fr-03.txt";
    test.title = "Le jardin, du Moulinet";
    test.words = 570;
    // 570 words in 171 s is 2.85 minutes, 200 words per minute; with 6 of 8 correct the effective
    // rate is 200 × 0.75 = 150.
    test.readingMs = 171000;
    test.questions = 8;
    test.correct = 6;
    store.recordReadingTest(test);

    std::string runs;
    std::string answersCsv;
    // Fills both strings and returns how many runs, reading tests and answers were written.
    const CsvCounts counts = writeHistoryCsv(store, runs, answersCsv);
    EXPECT_EQ(counts.runs, 2);
    EXPECT_EQ(counts.readingTests, 1);
    EXPECT_EQ(counts.answers, 3);
    // Derived columns: 20.25 s over 13 answers is 1.5576923076923077 s each, and 5 s over 3
    // answers with 2 correct gives 1.6666666666666667 s and 0.6666666666666666.
    EXPECT_EQ(runs,
              "started_utc,started_local,utc_offset,reader,exercise,variant,score_row,x2,answers,correct,"
              "total_time_s,share_correct,average_time_s,extras,kind,text,title,words,reading_ms,wpm,effective_wpm\r\n"
              "2026-01-01T01:30:00Z,2025-12-31 20:30:00,-05:00,1,Mind Imaging,easy,14,1,13,13,20.25,1,"
              "1.5576923076923077,,drill,,,,,,\r\n"
              "2026-03-31T23:33:20Z,2026-04-01 00:33:20,+01:00,1,Reading test,French,,,8,6,,0.75,,,reading-test,"
              "reading-fr-03.txt,\"Le jardin, du Moulinet\",570,171000,200,150\r\n"
              "2026-06-29T14:30:00Z,2026-06-29 16:30:00,+02:00,2,Character Recognition,\"left, digits\",5,2,3,2,5,"
              "0.6666666666666666,1.6666666666666667,answers=keys,drill,,,,,,\r\n");
    // Every answer row repeats its run's start, reader, exercise, variant and x2; correct is
    // written as 1 or 0.
    EXPECT_EQ(
        answersCsv,
        "started_utc,reader,exercise,variant,x2,seq,response_ms,correct,shown,chosen\r\n"
        "2026-06-29T14:30:00Z,2,Character Recognition,\"left, digits\",2,1,2310,1,407,407\r\n"
        "2026-06-29T14:30:00Z,2,Character Recognition,\"left, digits\",2,2,1875,0,38,83\r\n"
        "2026-06-29T14:30:00Z,2,Character Recognition,\"left, digits\",2,3,990,1,\"a,\"\"b\"\"\",\"a,\"\"b\"\"\"\r\n");
  }
  // Clears the temporary directory after the store has closed.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sk::history
