#include "span/random_symbols.h"

#include "runtime/classic.h"

namespace sk {

std::string RandomSymbols(int kind, RandomSource& random) {
  if (kind < 1 || kind > 6) return {};
  // Digit table: "1" to "9" at indices 1 to 9, "0" at index 10.
  static constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz";
  static constexpr const char* kDigits = "1234567890";
  const bool letters = kind < 4;
  const int n = letters ? 26 : 10;
  const int length = letters ? kind : kind - 3;
  std::string out;
  for (int i = 0; i < length; ++i) {
    const int index = static_cast<int>(Int(n * random.next() + 1));  // 1..n
    out += (letters ? kLetters : kDigits)[index - 1];
  }
  return out;
}

}  // namespace sk
