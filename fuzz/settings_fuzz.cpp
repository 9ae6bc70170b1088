// The settings loader on any file: the values it keeps are finite, and what it
// then writes reads back the same and is not called damaged.
#include <cmath>
#include <cstdint>

#include "core/score_table.h"
#include "core/settings.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sk;
  Settings settings = firstStartSettings();
  ScoreTable scores;
  const SettingsFileRead read = readSettingsFile(fuzz::writeScratch("setup.txt", data, size), settings, scores);
  if (!read.problem.ok()) return 0;
  for (int m = 1; m <= ScoreTable::kMetrics; ++m)
    for (int r = 1; r <= ScoreTable::kRows; ++r)
      for (int c = 1; c <= ScoreTable::kColumns; ++c)
        fuzz::require(std::isfinite(scores.cell(m, r, c)), "scores are finite");
  fuzz::require(std::isfinite(settings.ReadTime) && std::isfinite(settings.ReservedNumber), "settings are finite");
  fuzz::require(settings.SpanLength >= 1 && settings.SpanLength <= 3, "the span length is in range");

  const std::string written = formatSettingsFile(settings, scores);
  Settings again;
  ScoreTable againScores;
  fuzz::require(!parseSettingsFile(written, again, againScores).malformed(), "what is written is not damaged");
  fuzz::require(formatSettingsFile(again, againScores) == written, "what is written reads back the same");
  return 0;
}
