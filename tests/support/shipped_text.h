#pragma once
// Checks on the wording of the shipped text files.
#include <string>
#include <string_view>
#include <vector>

namespace sk::test {

// Whether text holds word (or a phrase such as "sac à dos") as a whole word:
// not inside a longer word. Letters compare without regard to ASCII case.
bool namesWord(std::string_view text, std::string_view word);

// Places where French text has a plain space before ? ! : ; or » or after «,
// or a narrow no-break space where the files use the ordinary one; each given
// with a few characters around it.
std::vector<std::string> frenchSpacingFaults(std::string_view text);

}  // namespace sk::test
