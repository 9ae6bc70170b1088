#pragma once
// Short random strings of letters or digits for the symbol exercises.
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/services.h"

namespace sk {

// kind 1..3: that many lower-case letters; 4..6: kind - 3 digits; any other
// kind: the empty string, with no random number drawn. One draw per symbol.
std::string RandomSymbols(int kind, RandomSource& random);

// Redraws of one string before a string that differs is made up instead.
inline constexpr int kMaxSymbolRedraws = 5000;

// RandomSymbols(kind), drawn again for as long as it equals one of the others.
// The settings are kept in range when read, so a draw can always differ; should
// it still collide kMaxSymbolRedraws times (a kind without symbols), a string
// that differs is made from the last draw rather than drawing forever.
std::string drawSymbolsDifferentFrom(int kind, RandomSource& random, std::initializer_list<std::string_view> others);

// A string that none of the others is, made from symbols by moving its last
// symbol on through its table ("z" -> "a", "9" -> "0"); "*" in place of an
// empty string.
std::string differentSymbols(std::string symbols, std::initializer_list<std::string_view> others);

}  // namespace sk
