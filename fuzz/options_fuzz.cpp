// The options file reader on any file: what it keeps is in range, and what is
// then written reads back the same.
#include <cstdint>

#include "core/training_options.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sk;
  TrainingOptions options;
  const OptionsFileRead read = readOptionsFile(fuzz::writeScratch("options.ini", data, size), options);
  if (!read.problem.ok() || read.damaged) {
    fuzz::require(options == TrainingOptions{}, "a file that is not read leaves the options as they were");
    return 0;
  }
  const auto inRange = [](int ms) { return ms >= kMinExposureMs && ms <= kMaxExposureMs; };
  fuzz::require(inRange(options.exposureMs), "the exposure is in range");
  for (const auto& reader : options.adaptiveMs)
    for (int ms : reader) fuzz::require(inRange(ms), "the adaptive exposures are in range");

  TrainingOptions again;
  fuzz::require(parseOptionsFile(formatOptionsFile(options), again), "what is written reads");
  fuzz::require(again == options, "what is written reads back the same");
  return 0;
}
