#pragma once
// Unicode-aware helpers for the UTF-8 strings the screens handle: fixed columns
// count characters, not bytes.
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Number of Unicode characters in a UTF-8 string.
std::size_t charCount(std::string_view utf8);
// The first n characters (all of them when shorter).
std::string leftChars(std::string_view utf8, std::size_t n);
// Characters from 0-based index start, at most n of them.
std::string midChars(std::string_view utf8, std::size_t start, std::size_t n = std::string::npos);
// The last n characters.
std::string rightChars(std::string_view utf8, std::size_t n);
// Cut to n characters or pad with spaces up to n.
std::string fixedLength(std::string_view utf8, std::size_t n);
// Trailing and leading blanks removed.
std::string trimBlanks(std::string_view s);

// Bytes of a text file to UTF-8: valid UTF-8 is taken as it is (a BOM is
// dropped); anything else is read as Windows-1252.
std::string decodeText(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

// Splits text at CR LF, LF or CR. A final line end does not start another line.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace sk
