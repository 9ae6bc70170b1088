#include "history/history_csv.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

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

std::string twoDigits(long long value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::string integerText(long long value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// "YYYY-MM-DD", separator, "hh:mm:ss" of a count of milliseconds since the epoch.
std::string dateTime(std::int64_t ms, char separator) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds{ms}};
  const auto day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(t - day)};
  const int y = static_cast<int>(date.year());
  std::string text = y >= 0 && y < 10000 ? twoDigits(y / 100) + twoDigits(y % 100) : integerText(y);
  text += '-' + twoDigits(static_cast<unsigned>(date.month())) + '-' + twoDigits(static_cast<unsigned>(date.day()));
  text += separator + twoDigits(time.hours().count()) + ':' + twoDigits(time.minutes().count()) + ':' +
          twoDigits(time.seconds().count());
  return text;
}

}  // namespace

std::string csvField(std::string_view text) {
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
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string isoUtc(const WallTime& time) { return dateTime(time.utcMs, 'T') + 'Z'; }

std::string isoLocal(const WallTime& time) { return dateTime(time.localMs(), ' '); }

std::string isoOffset(const WallTime& time) {
  const int offset = time.utcOffsetSeconds;
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  return std::string(1, offset < 0 ? '-' : '+') + twoDigits(minutes / 60) + ':' + twoDigits(minutes % 60);
}

VariantName variantName(int scoreRow) {
  if (scoreRow < 1 || scoreRow > static_cast<int>(kVariantNames.size())) return {};
  return kVariantNames[static_cast<std::size_t>(scoreRow - 1)];
}

std::string csvLine(const RunRecord& run) {
  const VariantName name = variantName(run.variant.scoreRow);
  std::string line;
  auto field = [&line](const std::string& text) {
    if (!line.empty()) line += ',';
    line += text;
  };
  line = isoUtc(run.started);
  field(isoLocal(run.started));
  field(isoOffset(run.started));
  field(integerText(run.reader));
  field(csvField(name.exercise));
  field(csvField(name.variant));
  field(integerText(run.variant.scoreRow));
  field(integerText(run.variant.x2));
  field(csvNumber(run.answers));
  field(csvNumber(run.correct));
  field(csvNumber(run.totalTime));
  field(csvNumber(run.shareCorrect()));
  field(csvNumber(run.averageTime()));
  field(csvField(run.extras));
  return line + kCrLf;
}

long long writeHistoryCsv(HistoryStore& store, std::string& out) {
  out += std::string(kCsvHeader) + kCrLf;
  long long count = 0;
  store.forEachRun([&](const RunRecord& run) {
    out += csvLine(run);
    ++count;
  });
  return count;
}

}  // namespace sk::history
