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
// A–Z made a–z, every other byte kept: file names compare so, whatever the
// desktop's locale (a Turkish dotless i has no say).
std::string asciiLower(std::string s);

// Bytes of a text file to UTF-8: UTF-16 with a byte-order mark is decoded,
// valid UTF-8 is taken as it is (a BOM is dropped); anything else is read as
// Windows-1252.
std::string decodeText(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);
// The byte offset where the bytes stop being UTF-8, npos when they all are.
std::size_t firstInvalidUtf8(std::string_view bytes);
// The character that starts at pos, with pos moved past it; false (pos left
// where it was) when the bytes there are not UTF-8. pos must be inside s.
bool nextCodePoint(std::string_view s, std::size_t& pos, char32_t& cp);
// Windows-1252 bytes as UTF-8.
std::string windows1252ToUtf8(std::string_view bytes);
// Appends one character, UTF-8 encoded.
void appendUtf8(std::string& out, char32_t cp);

// UTF-16 bytes to UTF-8, fed in pieces of any size (a character may straddle
// two pieces). Unpaired surrogates and an odd last byte become U+FFFD.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
  void feed(std::string_view bytes, std::string& out);
  // The end of the input: whatever is left over is not a whole character.
  void finish(std::string& out);

 private:
  void unit(char16_t u, std::string& out);
  bool bigEndian_;
  bool haveOddByte_ = false;
  unsigned char oddByte_ = 0;
  char16_t highSurrogate_ = 0;
};

// The byte-order marks that tell how a text file is encoded.
enum class TextEncoding { Unmarked, Utf8Mark, Utf16LE, Utf16BE };
// The mark at the start of a file's bytes, and its length in bytes.
TextEncoding encodingMark(std::string_view start, std::size_t& markLength);

// Splits text at CR LF, LF or CR. A final line end does not start another line.
std::vector<std::string> splitLines(std::string_view text);
// The line of text that starts at pos, and pos moved past its line end; false
// when no line is left.
bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line);

}  // namespace sk
