#pragma once
// What the program says on its standard output and error. Written with plain
// descriptors: the C++ streams would have every start set up their locale,
// half a megabyte of library code, for the few lines printed here.
#include <string_view>

namespace sk {

void printOut(std::string_view text);
void printError(std::string_view text);
// One line on standard error, "skimtrak: " before it.
void printProblem(std::string_view text);

}  // namespace sk
