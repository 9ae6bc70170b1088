// Number reading and writing: every finite double written by Str reads back to
// the same text, and no text read by Val, parseNumber or Format gives inf or nan.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_file.h"
#include "runtime/classic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sk;
  if (size >= sizeof(double)) {
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    if (std::isfinite(x)) {
      const std::string written = Str(x);
      double read = 0;
      fuzz::require(parseNumber(written[0] == ' ' ? written.substr(1) : written, read), "Str writes a number");
      fuzz::require(Str(read) == written, "what Str writes reads back to the same text");
      fuzz::require(Val(written) == read, "Val reads what parseNumber reads");
    }
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double val = Val(text);
  fuzz::require(std::isfinite(val), "Val is finite");
  double parsed = 0;
  if (parseNumber(text, parsed)) fuzz::require(std::isfinite(parsed), "parseNumber is finite");
  for (const char* pattern : {"0.00%", "0.000", "       ###000.00%", "          ###00.00"}) {
    const std::string formatted = Format(val, pattern);
    fuzz::require(formatted.find_first_of("inaINA") == std::string::npos, "Format writes digits");
  }
  return 0;
}
