#pragma once
// Short random strings of letters or digits for the symbol exercises.
#include <string>

#include "runtime/services.h"

namespace sk {

// kind 1..3: that many lower-case letters; 4..6: kind - 3 digits; any other
// kind: the empty string, with no random number drawn. One draw per symbol.
std::string RandomSymbols(int kind, RandomSource& random);

}  // namespace sk
