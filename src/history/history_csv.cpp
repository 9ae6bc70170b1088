/*
 * Renders the history as CSV text: fields are quoted only when needed, numbers go through
 * std::to_chars so the locale never changes the decimal point, and times are turned from
 * millisecond counts into ISO 8601 with std::chrono calendar types. A small CsvLine builder joins
 * fields with commas. The two csvLine overloads lay runs and reading tests onto the one column
 * layout of kCsvHeader, leaving empty fields where a record has no value. writeHistoryCsv walks
 * the store's runs, merges the buffered reading tests in by start time, and then writes the
 * answers file.
 */
#include "history/history_csv.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <vector>

namespace sk::history {
namespace {

constexpr const char* kCrLf = "\r\n";

// The rows of the score table: Recognition Span 1-3 by length, Character
// Recognition 4-9 (left, right, vertical; letters then digits), Word
// Recognition 10-13, Mind Imaging 14-15.
constexpr std::array<VariantName, 15> kVariantNames = {{
    {"Recognition Span", "1 letter"},
    {"Recognition Span", "2 letters"},
    {"Recognition Span", "3 letters"},
    {"Character Recognition", "left, letters"},
    {"Character Recognition", "left, digits"},
    {"Character Recognition", "right, letters"},
    {"Character Recognition", "right, digits"},
    {"Character Recognition", "vertical, letters"},
    {"Character Recognition", "vertical, digits"},
    {"Word Recognition", "easy"},
    {"Word Recognition", "advanced"},
    {"Word Recognition", "synonyms, easy"},
    {"Word Recognition", "synonyms, advanced"},
    {"Mind Imaging", "easy"},
    {"Mind Imaging", "advanced"},
}};

// Only handles values from 0 to 99; every caller passes a value in that range. For example, 7
// becomes "07".
std::string twoDigits(long long value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::string integerText(long long value) {
  // 24 characters hold any long long, whose longest form is 20 characters including the sign.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// "YYYY-MM-DD", separator, "hh:mm:ss" of a count of milliseconds since the epoch.
std::string dateTime(std::int64_t ms, char separator) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds{ms}};
  // floor rounds toward the earlier day, so a time before the epoch still gets a non-negative time
  // of day.
  const auto day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(t - day)};
  const int y = static_cast<int>(date.year());
  // Years 0 to 9999 are padded to four digits, so 987 becomes "0987". Other years are written
  // plainly, with their sign if negative.
  std::string text = y >= 0 && y < 10000 ? twoDigits(y / 100) + twoDigits(y % 100) : integerText(y);
  text += '-' + twoDigits(static_cast<unsigned>(date.month())) + '-' + twoDigits(static_cast<unsigned>(date.day()));
  text += separator + twoDigits(time.hours().count()) + ':' + twoDigits(time.minutes().count()) + ':' +
          twoDigits(time.seconds().count());
  return text;
}

}  // namespace

std::string csvField(std::string_view text) {
  // Text with no comma, quote, CR or LF passes through unchanged. Otherwise each quote is doubled
  // and the whole field is wrapped in quotes, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string csvNumber(double value) {
  // A value that is not a number has no meaning for a spreadsheet: an empty cell.
  if (!std::isfinite(value)) return {};
  std::array<char, 32> buffer{};
  // to_chars with no format gives the shortest text that reads back exactly, such as 0.5 becoming
  // "0.5".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string isoUtc(const WallTime& time) { return dateTime(time.utcMs, 'T') + 'Z'; }

std::string isoLocal(const WallTime& time) { return dateTime(time.localMs(), ' '); }

std::string isoOffset(const WallTime& time) {
  const int offset = time.utcOffsetSeconds;
  // Any seconds left over are dropped. For example, -19800 seconds gives 330 minutes and so
  // "-05:30".
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  return std::string(1, offset < 0 ? '-' : '+') + twoDigits(minutes / 60) + ':' + twoDigits(minutes % 60);
}

VariantName variantName(int scoreRow) {
  // Rows 1 to 15 map to array index row - 1; any other row returns two empty views.
  if (scoreRow < 1 || scoreRow > static_cast<int>(kVariantNames.size())) return {};
  return kVariantNames[static_cast<std::size_t>(scoreRow - 1)];
}

namespace {

// A CSV line built field by field.
class CsvLine {
 public:
  CsvLine& text(std::string_view value) { return raw(csvField(value)); }
  CsvLine& number(double value) { return raw(csvNumber(value)); }
  CsvLine& integer(long long value) { return raw(integerText(value)); }
  // Adds count empty fields; a count of zero or below adds none.
  CsvLine& empty(int count = 1) {
    for (int i = 0; i < count; ++i) raw({});
    return *this;
  }
  // A field written as it is.
  CsvLine& raw(const std::string& field) {
    // A comma goes before every field except the first, so an empty field shows up as two commas
    // in a row.
    if (!first_) line_ += ',';
    first_ = false;
    line_ += field;
    return *this;
  }
  // Adds the line end without resetting the builder.
  std::string done() { return line_ + kCrLf; }

 private:
  std::string line_;
  bool first_ = true;
};

// The columns a run and a test share, up to the variant.
CsvLine startOfLine(const WallTime& started, int reader, std::string_view exercise, std::string_view variant) {
  CsvLine line;
  // Fills columns 1 to 6: started_utc, started_local, utc_offset, reader, exercise and variant.
  line.raw(isoUtc(started)).raw(isoLocal(started)).raw(isoOffset(started)).integer(reader);
  line.text(exercise).text(variant);
  return line;
}

// These are kind, text, title, words, reading_ms, wpm and effective_wpm.
constexpr int kReadingTestColumns = 7;  // kind to effective_wpm

}  // namespace

std::string csvLine(const RunRecord& run) {
  const VariantName name = variantName(run.variant.scoreRow);
  CsvLine line = startOfLine(run.started, run.reader, name.exercise, name.variant);
  line.integer(run.variant.scoreRow).integer(run.variant.x2);
  line.number(run.answers).number(run.correct).number(run.totalTime);
  line.number(run.shareCorrect()).number(run.averageTime()).text(run.extras);
  // Columns 7 to 14 are already filled, so kind and six empty fields bring the row to all 21
  // header columns.
  return line.text("drill").empty(kReadingTestColumns - 1).done();
}

std::string csvLine(const ReadingTestRecord& test) {
  // Language 2 is labelled French and every other value English.
  CsvLine line = startOfLine(test.started, test.reader, "Reading test", test.language == 2 ? "French" : "English");
  // Leaves score_row and x2 empty, puts the questions and right answers under answers and correct,
  // and leaves total_time_s empty.
  line.empty(2).integer(test.questions).integer(test.correct).empty();
  // After share_correct, leaves average_time_s and extras empty, so the kind field lands in column
  // 15.
  line.number(test.shareCorrect()).empty(2);
  line.text("reading-test").text(test.textId).text(test.title).integer(test.words).integer(test.readingMs);
  return line.number(test.wpm()).number(test.effectiveWpm()).done();
}

std::string csvAnswerLine(const RunRecord& run, const AnswerRecord& answer) {
  const VariantName name = variantName(run.variant.scoreRow);
  CsvLine line;
  line.raw(isoUtc(run.started)).integer(run.reader).text(name.exercise).text(name.variant).integer(run.variant.x2);
  // correct is written as 1 or 0.
  line.integer(answer.seq).integer(answer.responseMs).integer(answer.correct ? 1 : 0);
  return line.text(answer.shown).text(answer.chosen).done();
}

CsvCounts writeHistoryCsv(HistoryStore& store, std::string& runsOut, std::string& answersOut) {
  CsvCounts counts;
  // A reader takes a reading test now and then, so the tests fit in memory and
  // are merged into the runs by their start.
  std::vector<ReadingTestRecord> tests;
  // All tests are buffered up front, and nextTest marks the first one not yet written.
  store.forEachReadingTest([&](const ReadingTestRecord& t) { tests.push_back(t); });
  auto nextTest = tests.begin();
  auto testsUntil = [&](std::int64_t utcMs, bool all) {
    for (; nextTest != tests.end() && (all || nextTest->started.utcMs <= utcMs); ++nextTest) {
      runsOut += csvLine(*nextTest);
      ++counts.readingTests;
    }
  };
  runsOut += std::string(kCsvHeader) + kCrLf;
  store.forEachRun([&](const RunRecord& run) {
    // Flushes the tests that started strictly before this run, so a test starting in the same
    // millisecond is written after the run. The merge keeps start order only if the store yields
    // both runs and tests oldest first.
    testsUntil(run.started.utcMs - 1, false);
    runsOut += csvLine(run);
    ++counts.runs;
  });
  // With all set, the time is ignored and every remaining test is written, including all of them
  // when there are no runs.
  testsUntil(0, true);
  answersOut += std::string(kAnswersCsvHeader) + kCrLf;
  // The answers file is filled in a separate pass over the store and does not depend on the merge
  // above.
  store.forEachAnswerOfRun([&](const RunRecord& run, const AnswerRecord& answer) {
    answersOut += csvAnswerLine(run, answer);
    ++counts.answers;
  });
  return counts;
}

}  // namespace sk::history
