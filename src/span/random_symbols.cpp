#include "span/random_symbols.h"

#include <algorithm>

#include "runtime/classic.h"

namespace sk {
namespace {

// Digit table: "1" to "9" at indices 1 to 9, "0" at index 10.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "1234567890";

bool isAmong(std::string_view s, std::initializer_list<std::string_view> others) {
  return std::find(others.begin(), others.end(), s) != others.end();
}

// The symbol after c in its table, round to the first; "a" for a character of no table.
char nextSymbol(char c) {
  for (std::string_view table : {kLetters, kDigits}) {
    const std::size_t at = table.find(c);
    if (at != std::string_view::npos) return table[(at + 1) % table.size()];
  }
  return 'a';
}

}  // namespace

std::string RandomSymbols(int kind, RandomSource& random) {
  if (kind < 1 || kind > 6) return {};
  const bool letters = kind < 4;
  const std::string_view table = letters ? kLetters : kDigits;
  const int n = static_cast<int>(table.size());
  const int length = letters ? kind : kind - 3;
  std::string out;
  for (int i = 0; i < length; ++i) {
    const int index = static_cast<int>(Int(n * random.next() + 1));  // 1..n
    out += table[static_cast<std::size_t>(index - 1)];
  }
  return out;
}

std::string drawSymbolsDifferentFrom(int kind, RandomSource& random, std::initializer_list<std::string_view> others) {
  std::string drawn = RandomSymbols(kind, random);
  for (int redraws = 0; isAmong(drawn, others); ++redraws) {
    if (redraws == kMaxSymbolRedraws) return differentSymbols(std::move(drawn), others);
    drawn = RandomSymbols(kind, random);
  }
  return drawn;
}

std::string differentSymbols(std::string symbols, std::initializer_list<std::string_view> others) {
  if (symbols.empty()) symbols.push_back('*');
  // Every other string could block one step of the last symbol at most.
  for (std::size_t step = 0; step <= others.size() && isAmong(symbols, others); ++step)
    symbols.back() = nextSymbol(symbols.back());
  return symbols;
}

}  // namespace sk
