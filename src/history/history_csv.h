#pragma once
// The history as a CSV file for spreadsheets: RFC 4180 (a header row, commas,
// fields quoted when they hold a comma, a quote or a line end, CR LF line ends),
// UTF-8, numbers with a decimal point whatever the desktop's locale, times in
// ISO 8601.
#include <string>
#include <string_view>

#include "history/run_history.h"

namespace sk::history {

// Columns of the runs file, in order: exercise runs ("drill") and reading tests
// ("reading-test") in the order they began. A reading test fills the columns it
// has: exercise "Reading test", variant the language of its text, answers and
// correct its questions and right answers, and the columns after kind; a drill
// leaves those after kind empty.
inline constexpr const char* kCsvHeader =
    "started_utc,started_local,utc_offset,reader,exercise,variant,score_row,x2,answers,correct,"
    "total_time_s,share_correct,average_time_s,extras,kind,text,title,words,reading_ms,wpm,effective_wpm";
// Columns of the answers file: the run (its start, reader and variant, as in the
// runs file), then each answer in its order.
inline constexpr const char* kAnswersCsvHeader =
    "started_utc,reader,exercise,variant,x2,seq,response_ms,correct,shown,chosen";

// A field as written: quoted (quotes doubled) only when it must be.
std::string csvField(std::string_view text);
// The shortest text that reads back as the same double, with a point.
std::string csvNumber(double value);
// "2026-03-29T01:30:00Z"
std::string isoUtc(const WallTime& time);
// "2026-03-29 03:30:00", the local time of the run (a form spreadsheets read as
// a date and time).
std::string isoLocal(const WallTime& time);
// "+02:00", "-05:30"
std::string isoOffset(const WallTime& time);

// The exercise and the variant of a score-table row in English, as the CSV
// names them ("Character Recognition", "left, digits"); empty for an unknown row.
struct VariantName {
  std::string_view exercise;
  std::string_view variant;
};
VariantName variantName(int scoreRow);

// One run, one reading test, one answer as a CSV line (with its CR LF).
std::string csvLine(const RunRecord& run);
std::string csvLine(const ReadingTestRecord& test);
std::string csvAnswerLine(const RunRecord& run, const AnswerRecord& answer);

// How many rows an export wrote.
struct CsvCounts {
  long long runs = 0;
  long long readingTests = 0;
  long long answers = 0;
};
// Appends the whole history, every reader, to runsOut (runs and reading tests,
// oldest first) and to answersOut (every answer of every run); each text starts
// with its header.
CsvCounts writeHistoryCsv(HistoryStore& store, std::string& runsOut, std::string& answersOut);

}  // namespace sk::history
