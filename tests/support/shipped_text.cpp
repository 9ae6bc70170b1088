/*
 * Scans UTF-8 text byte by byte to judge whole-word matches and French spacing. Matches start only
 * on lead bytes. The code point before and after a match is decoded to decide whether letters
 * continue the word. Each spacing fault is reported as a snippet cut on character boundaries.
 */
#include "support/shipped_text.h"

#include <algorithm>

namespace sk::test {
namespace {

constexpr std::string_view kNarrowNoBreakSpace = "\u202f";

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The code point that starts at byte i (i on a lead byte).
char32_t codePointAt(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return b;
  // The lead byte sets how many bytes follow, and 0x3F >> extra keeps its 5, 4 or 3 payload bits.
  // For example, é (C3 A9) gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
  const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  char32_t cp = b & (0x3F >> extra);
  // Stops at the end of the string, so a cut-off sequence decodes from fewer bytes rather than
  // reading past it.
  for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  return cp;
}

// Letters of the languages the files are written in: ASCII and the Latin
// letters up to Latin Extended-B (é, ç, œ ...), not punctuation such as ’ « ».
bool isLetter(char32_t cp) {
  if ((cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9')) return true;
  // Digits count as letters here, and × and ÷ are left out of the Latin range.
  return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The caller keeps at + word.size() within text. Only ASCII letters fold, so É and é differ.
bool equalFrom(std::string_view text, std::size_t at, std::string_view word) {
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lowerAscii(text[at + k]) != lowerAscii(word[k])) return false;
  return true;
}

// Takes about 12 bytes on each side, widened outward to character boundaries, so the snippet never
// splits a multi-byte character.
std::string around(std::string_view text, std::size_t at) {
  std::size_t from = at >= 12 ? at - 12 : 0;
  while (from > 0 && isContinuation(text[from])) --from;
  std::size_t to = std::min(text.size(), at + 12);
  while (to < text.size() && isContinuation(text[to])) ++to;
  return std::string(text.substr(from, to - from));
}

}  // namespace

bool namesWord(std::string_view text, std::string_view word) {
  if (word.empty() || word.size() > text.size()) return false;
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (isContinuation(text[at]) || !equalFrom(text, at, word)) continue;
    std::size_t previous = at;
    // Steps back to the lead byte of the character before the match.
    if (previous > 0) --previous;
    while (previous > 0 && isContinuation(text[previous])) --previous;
    const bool startsWord = at == 0 || !isLetter(codePointAt(text, previous));
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !isLetter(codePointAt(text, end));
    if (startsWord && endsWord) return true;
  }
  return false;
}

std::vector<std::string> frenchSpacingFaults(std::string_view text) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    const bool closing = rest.starts_with("?") || rest.starts_with("!") || rest.starts_with(":") ||
                         rest.starts_with(";") || rest.starts_with("»");
    if (closing && i > 0 && text[i - 1] == ' ') faults.push_back(around(text, i));
    // « is two bytes in UTF-8, so i + 2 is the byte right after it.
    if (rest.starts_with("«") && i + 2 < text.size() && text[i + 2] == ' ') faults.push_back(around(text, i));
    if (rest.starts_with(kNarrowNoBreakSpace)) faults.push_back(around(text, i));
  }
  return faults;
}

}  // namespace sk::test
