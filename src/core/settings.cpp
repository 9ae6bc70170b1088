/*
 * Reads and writes the settings file: seven lines of option fields, described by a table of member
 * pointers, then thirty score lines, two metrics for each of the fifteen rows. Formatting and
 * parsing walk the same table and the same column order, so a field's place in the file follows
 * only from its place in settingsLines and kScoreColumnOrder. Parsing starts from first-start
 * values and fills whatever fields the text yields, in order. takeChangesOver walks the same table
 * to merge one copy's edits into what the file holds.
 */
#include "core/settings.h"

#include <algorithm>
#include <vector>

#include "core/score_table.h"
#include "runtime/classic.h"
#include "runtime/textfile.h"

namespace sk {
namespace {

// Lines 1 to 7 of the settings file, field by field. Never destroyed: the save
// made while the process exits (the display went away) still needs it.
const std::vector<std::vector<SettingField>>& settingsLines() {
  // The seven lines hold 28 fields, which with the 180 score fields make up the 208 of
  // kSettingsFieldCount.
  static const auto& lines = *new const std::vector<std::vector<SettingField>>{
      {&Settings::Repetitions, &Settings::InitialSpan, &Settings::SpanTrials, &Settings::SpanCorrect},
      {&Settings::CharX2, &Settings::CharCorrect, &Settings::CharTrials, &Settings::CharLength},
      {&Settings::WordCorrect, &Settings::WordTrials, &Settings::Background, &Settings::SpanLength},
      {&Settings::FontChoice, &Settings::SpareOption, &Settings::RecordScores, &Settings::WordLevel},
      {&Settings::WordX2, &Settings::SpanX2, &Settings::WordSynonym, &Settings::CharSymbolKind, &Settings::CharLayout},
      {&Settings::Reader, &Settings::MindLevel, &Settings::ReadTime, &Settings::ReservedInteger},
      {&Settings::ReservedNumber, &Settings::ExerciseLanguage, &Settings::Language},
  };
  return lines;
}

// Columns in the order a score line holds them.
constexpr std::array<int, 6> kScoreColumnOrder = {4, 3, 1, 5, 2, 6};

// Splits at runs of blanks, commas and line ends.
std::vector<std::string> settingsTokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
      // Empty tokens are never produced: ", ," between two numbers yields just the two numbers, so
      // a comma cannot stand for a missing field.
      if (!current.empty()) tokens.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

// A symbol length or kind outside its range would leave the exercises unable to
// draw a string at all.
void bringSymbolFieldsIntoRange(Settings& s) {
  // A SpanLength of 5 becomes 3, and one of 0 becomes 1.
  if (s.SpanLength < 1 || s.SpanLength > 3) s.SpanLength = std::clamp(s.SpanLength, 1, 3);
  if (s.CharLength < 1 || s.CharLength > 3) s.CharLength = std::clamp(s.CharLength, 1, 3);
  // CharSymbolKind is a double, so a fraction is also out of range: 1.5 becomes 1 and 2.5 becomes
  // 2.
  if (!(s.CharSymbolKind == 1 || s.CharSymbolKind == 2)) s.CharSymbolKind = s.CharSymbolKind >= 2 ? 2 : 1;
}

}  // namespace

double SettingField::get(const Settings& s) const {
  // Every member, int or double, comes back as a double, so formatting and merging treat both
  // kinds alike.
  return std::visit([&s](auto member) { return static_cast<double>(s.*member); }, field_);
}

void SettingField::set(Settings& s, double value) const {
  if (auto* intMember = std::get_if<int Settings::*>(&field_)) {
    // The rounded value is clamped to the 16-bit range before the cast, so 40000 is stored as
    // 32767.
    s.** intMember = static_cast<int>(std::clamp(roundHalfEven(value), -32768.0, 32767.0));
  } else {
    // A double field takes the value unchanged, fractions and out-of-range values included.
    s.*std::get<double Settings::*>(field_) = value;
  }
}

Settings firstStartSettings() { return Settings{}; }

std::string formatSettingsFile(const Settings& settings, const ScoreTable& scores) {
  std::string out;
  for (const auto& line : settingsLines()) {
    PrintZoneLine printed;
    for (const SettingField& f : line) printed.addNumber(f.get(settings));
    out += printed.text() + "\r\n";
  }
  for (int row = 1; row <= ScoreTable::kRows; ++row) {
    for (int metric = 1; metric <= ScoreTable::kMetrics; ++metric) {
      PrintZoneLine printed;
      // Each score line holds one metric of one row, its six columns in kScoreColumnOrder, so the
      // first number on the line belongs to table column 4.
      for (int column : kScoreColumnOrder) printed.addNumber(scores.cell(metric, row, column));
      out += printed.text() + "\r\n";
    }
  }
  return out;
}

SettingsReadResult parseSettingsFile(const std::string& text, Settings& settings, ScoreTable& scores) {
  SettingsReadResult result;
  const std::vector<std::string> tokens = settingsTokens(text);
  std::size_t next = 0;
  // Takes the next field; false when it is missing or not a number.
  auto take = [&](double& value) {
    if (next >= tokens.size()) return false;
    // A token counts as read even when it is not a number, and the cursor still moves on, so one
    // bad field does not shift the fields after it.
    ++result.fieldsRead;
    if (!parseNumber(tokens[next++], value)) {
      ++result.badFields;
      return false;
    }
    return true;
  };
  const Settings defaults = firstStartSettings();
  // Starting from first-start values means a field that the text lacks or spoils keeps its
  // default, not what settings held before the call.
  settings = defaults;
  for (const auto& line : settingsLines()) {
    for (const SettingField& f : line) {
      double value = 0;
      if (take(value)) f.set(settings, value);
    }
  }
  // Scores likewise start at zero, so the cells of a short file that it does not reach stay 0.
  scores.clear();
  for (int row = 1; row <= ScoreTable::kRows; ++row) {
    for (int metric = 1; metric <= ScoreTable::kMetrics; ++metric) {
      for (int column : kScoreColumnOrder) {
        double value = 0;
        if (take(value)) scores.cell(metric, row, column) = value;
      }
    }
  }
  // Only the symbol fields are corrected here; other out-of-range values stay as they were read.
  bringSymbolFieldsIntoRange(settings);
  return result;
}

SettingsFileRead readSettingsFile(const std::filesystem::path& path, Settings& settings, ScoreTable& scores) {
  std::size_t fields = 0;
  const TextRead read = readTextLinesUntil(path, [&fields](std::string_view line) {
    fields += settingsTokens(line).size();
    // The callback reports true once the lines so far hold 208 tokens, counted with the same
    // splitting the parser uses.
    return fields >= static_cast<std::size_t>(kSettingsFieldCount);
  });
  // When the file cannot be read, settings and scores are left untouched.
  if (!read.ok()) return {read.problem, {}};
  std::string text;
  // Lines are joined again with '\n', which the tokenizer treats as a separator like any blank.
  for (const std::string& line : read.items) text += line + "\n";
  return {{}, parseSettingsFile(text, settings, scores)};
}

void takeChangesOver(const SettingsAndScores& base, const SettingsAndScores& mine, SettingsAndScores& file) {
  for (const auto& line : settingsLines()) {
    for (const SettingField& f : line) {
      const double value = f.get(mine.settings);
      // Comparing mine with base, not with file, picks out only this copy's own edits: if base and
      // mine both hold 10 repetitions while the file holds 12, the file keeps 12.
      if (value != f.get(base.settings)) f.set(file.settings, value);
    }
  }
  for (int metric = 1; metric <= ScoreTable::kMetrics; ++metric) {
    for (int row = 1; row <= ScoreTable::kRows; ++row) {
      for (int column = 1; column <= ScoreTable::kColumns; ++column) {
        const double value = mine.scores.cell(metric, row, column);
        // Score cells merge by the same rule, cell by cell, so another copy's newer result in
        // another cell survives.
        if (value != base.scores.cell(metric, row, column)) file.scores.cell(metric, row, column) = value;
      }
    }
  }
}

}  // namespace sk
