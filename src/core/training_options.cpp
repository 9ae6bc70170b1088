/*
 * Keeps the training options that the exercises read, writes and reads them as a small headed file
 * of "name = value" lines, and turns them into the extras text of a run's history row. Exposures
 * are kept per reader and per flashing exercise in adaptiveMs, reached through readerIndex and
 * exerciseIndex. Parsing fills a fresh TrainingOptions and copies it into the caller's only when
 * the whole text passes. stepStaircase moves the adaptive exposure after each answer.
 */
#include "core/training_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/score_rows.h"
#include "runtime/textfile.h"

namespace sk {
namespace {

constexpr std::string_view kHeading = "[Skimtrak training options]";

// Readers outside 1..3 are clamped, so reader 0 or 7 uses the entry of reader 1 or 3 rather than
// reaching outside the array.
std::size_t readerIndex(int reader) { return static_cast<std::size_t>(std::clamp(reader, 1, kOptionReaders) - 1); }
// Only Recognition Span has index 0; every other exercise value maps to index 1.
std::size_t exerciseIndex(FlashExercise exercise) { return exercise == FlashExercise::RecognitionSpan ? 0 : 1; }

// The file's names for the adaptive exposures: "span-reader1", "charrec-reader3".
std::string adaptiveName(int reader, FlashExercise exercise) {
  // Reader 2 in Character Recognition gives "adaptive-ms-charrec-reader2".
  return std::string("adaptive-ms-") + (exercise == FlashExercise::RecognitionSpan ? "span" : "charrec") + "-reader" +
         std::to_string(reader);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  // The '\r' is trimmed only at the end, so lines ending in CR LF read like lines ending in LF.
  return s;
}

bool readSwitch(std::string_view value, bool& out) {
  if (value == "on")
    out = true;
  else if (value == "off")
    out = false;
  else
    return false;
  return true;
}

bool readMs(std::string_view value, int& out) {
  int ms = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
  // from_chars must consume the whole value, so "200ms" and an empty value are refused, as are 20
  // and 2500, which fall outside 30..2000.
  if (ec != std::errc() || end != value.data() + value.size() || ms < kMinExposureMs || ms > kMaxExposureMs)
    return false;
  out = ms;
  return true;
}

std::string switchText(bool on) { return on ? "on" : "off"; }

// The flashing exercise whose runs go to this score row, if any.
std::optional<FlashExercise> flashExerciseOfScoreRow(int row) {
  if (row >= spanScoreRow(1) && row <= spanScoreRow(3)) return FlashExercise::RecognitionSpan;
  // Rows 4 to 9, the six rows of Character Recognition.
  if (row >= charScoreRow(1, 1) && row <= charScoreRow(3, 2)) return FlashExercise::CharacterRecognition;
  return std::nullopt;
}

}  // namespace

int TrainingOptions::trialExposureMs(int reader, FlashExercise exercise) const {
  // With the flash off, the exposure is 0 whatever the other options say.
  if (!flash) return 0;
  if (!adaptive) return exposureMs;
  return adaptiveMs[readerIndex(reader)][exerciseIndex(exercise)];
}

int& TrainingOptions::adaptiveExposure(int reader, FlashExercise exercise) {
  return adaptiveMs[readerIndex(reader)][exerciseIndex(exercise)];
}

// Takes a long long so that a rounded product too large for an int is clamped before the cast.
int clampExposure(long long ms) { return static_cast<int>(std::clamp<long long>(ms, kMinExposureMs, kMaxExposureMs)); }

std::string runExtras(const TrainingOptions& o, int scoreRow, int reader) {
  std::string out;
  auto line = [&out](const std::string& name, const std::string& value) {
    // Lines are joined by a bare '\n' with none after the last one: answer keys and a fixed flash
    // give "answer-keys=on\nflash=on\nexposure-ms=200".
    out += (out.empty() ? "" : "\n") + name + "=" + value;
  };
  // Options that are off add nothing, so with every option off the extras are empty.
  if (o.answerKeys) line("answer-keys", switchText(true));
  const std::optional<FlashExercise> exercise = flashExerciseOfScoreRow(scoreRow);
  // Flash, exposure, adaptive and mask are written only for rows of a flashing exercise, so a Word
  // Recognition run records at most answer-keys.
  if (o.flash && exercise) {
    line("flash", switchText(true));
    line("exposure-ms", std::to_string(o.trialExposureMs(reader, *exercise)));
    if (o.adaptive) line("adaptive", switchText(true));
    if (o.mask) {
      line("mask", switchText(true));
      // Flash and mask are both on here, so this is always kMaskMs.
      line("mask-ms", std::to_string(o.trialMaskMs()));
    }
  }
  return out;
}

std::string formatOptionsFile(const TrainingOptions& o) {
  std::string out = std::string(kHeading) + "\r\n";
  auto line = [&out](const std::string& name, const std::string& value) { out += name + " = " + value + "\r\n"; };
  line("answer-keys", switchText(o.answerKeys));
  line("key-hints", switchText(o.keyHints));
  line("flash", switchText(o.flash));
  line("exposure-ms", std::to_string(o.exposureMs));
  line("adaptive", switchText(o.adaptive));
  line("mask", switchText(o.mask));
  // All six adaptive exposures are written whatever the switches are, so a reader's progress is
  // kept while Adaptive is off.
  for (FlashExercise exercise : {FlashExercise::RecognitionSpan, FlashExercise::CharacterRecognition})
    for (int reader = 1; reader <= kOptionReaders; ++reader)
      line(adaptiveName(reader, exercise), std::to_string(o.adaptiveMs[readerIndex(reader)][exerciseIndex(exercise)]));
  return out;
}

bool parseOptionsFile(const std::string& text, TrainingOptions& options) {
  TrainingOptions read;
  bool headingSeen = false;
  std::size_t start = 0;
  // The <= lets a last line without a newline be read; when the text ends in '\n', the final pass
  // sees an empty line and skips it.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
    start = end + 1;
    // Blank lines and lines starting with # or ; are passed over, both before and after the
    // heading.
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (!headingSeen) {
      // The first line that is not passed over must be exactly the heading once trimmed, or the
      // whole text is refused.
      if (line != kHeading) return false;
      headingSeen = true;
      continue;
    }
    const std::size_t equals = line.find('=');
    // A line without '=' refuses the whole text, even when its name would have been unknown.
    if (equals == std::string_view::npos) return false;
    const std::string_view name = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    // A name given twice takes its last value, since each line writes over read.
    bool ok = true;
    if (name == "answer-keys")
      ok = readSwitch(value, read.answerKeys);
    else if (name == "key-hints")
      ok = readSwitch(value, read.keyHints);
    else if (name == "flash")
      ok = readSwitch(value, read.flash);
    else if (name == "exposure-ms")
      ok = readMs(value, read.exposureMs);
    else if (name == "adaptive")
      ok = readSwitch(value, read.adaptive);
    else if (name == "mask")
      ok = readSwitch(value, read.mask);
    else {
      // An unknown name matches none of the six adaptive names and leaves ok true, so it is passed
      // over.
      for (FlashExercise exercise : {FlashExercise::RecognitionSpan, FlashExercise::CharacterRecognition})
        for (int reader = 1; reader <= kOptionReaders; ++reader)
          if (name == adaptiveName(reader, exercise)) ok = readMs(value, read.adaptiveExposure(reader, exercise));
    }
    // One bad value rejects the whole text; read is dropped and options keep what they held.
    if (!ok) return false;
  }
  // Text holding only blank and comment lines has no heading and is refused.
  if (!headingSeen) return false;
  options = read;
  return true;
}

Staircase stepStaircase(Staircase now, bool correct) {
  // A wrong answer lengthens the exposure by 20 % and resets the count: 200 becomes 240, and 2000
  // would give 2400, clamped back to 2000.
  if (!correct) return {clampExposure(std::llround(now.exposureMs * 1.2)), 0};
  // The first two correct answers in a row only count up.
  if (now.correctInARow + 1 < 3) return {now.exposureMs, now.correctInARow + 1};
  // The third shortens the exposure by 10 % and starts the count again: 200 becomes 180; at 30,
  // the 27 is clamped back to 30.
  return {clampExposure(std::llround(now.exposureMs * 0.9)), 0};
}

OptionsFileRead readOptionsFile(const std::filesystem::path& path, TrainingOptions& options) {
  const TextRead read = readSmallTextLines(path, kMaxOptionsFileBytes);
  // An unreadable file leaves options untouched and reports damaged as false.
  if (!read.ok()) return {read.problem, false};
  std::string text;
  for (const std::string& line : read.items) text += line + "\n";
  // damaged is true exactly when the text was read but parseOptionsFile refused it.
  return {{}, !parseOptionsFile(text, options)};
}

}  // namespace sk
