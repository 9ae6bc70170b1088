#pragma once
// The history as a CSV file for spreadsheets: RFC 4180 (a header row, commas,
// fields quoted when they hold a comma, a quote or a line end, CR LF line ends),
// UTF-8, numbers with a decimal point whatever the desktop's locale, times in
// ISO 8601.
#include <string>
#include <string_view>

#include "history/run_history.h"

namespace sk::history {

// Columns, in order.
inline constexpr const char* kCsvHeader =
    "started_utc,started_local,utc_offset,reader,exercise,variant,score_row,x2,answers,correct,"
    "total_time_s,share_correct,average_time_s,extras";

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

// One run as a CSV line (with its CR LF).
std::string csvLine(const RunRecord& run);
// Appends the whole history to out, every reader, oldest run first; returns
// the number of runs.
long long writeHistoryCsv(HistoryStore& store, std::string& out);

}  // namespace sk::history
