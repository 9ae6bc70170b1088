/*
 * UTF-8 string helpers that count and cut by characters, found by skipping continuation bytes.
 * Also a validating UTF-8 decoder, a Windows-1252 to UTF-8 converter and an incremental UTF-16
 * decoder. decodeText ties these together: a byte-order mark picks UTF-16, otherwise bytes that
 * pass UTF-8 validation are kept and anything else is converted from Windows-1252. Line splitting
 * accepts CR LF, LF or CR.
 */
#include "runtime/text.h"

#include <algorithm>
#include <array>

namespace sk {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of the character with the given index (or the string's size).
std::size_t byteOffset(std::string_view s, std::size_t index) {
  std::size_t pos = 0;
  // Each step passes one lead byte and its continuations, so "héllo" (é is two bytes) with index 2
  // gives offset 3. An index past the end stops at the size.
  while (pos < s.size() && index > 0) {
    ++pos;
    while (pos < s.size() && isContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
    --index;
  }
  return pos;
}

// Windows-1252 bytes 0x80..0x9F; the rest of the high half is Latin-1.
constexpr std::array<char32_t, 32> kCp1252High = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
  // For example, U+00E9 takes the two-byte branch: 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  // Every byte that is not a continuation counts as one character, a stray lead byte included.
  for (unsigned char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string leftChars(std::string_view s, std::size_t n) { return std::string(s.substr(0, byteOffset(s, n))); }

std::string midChars(std::string_view s, std::size_t start, std::size_t n) {
  const std::size_t from = byteOffset(s, start);
  const std::string_view rest = s.substr(from);
  if (n == std::string::npos) return std::string(rest);
  return std::string(rest.substr(0, byteOffset(rest, n)));
}

std::string rightChars(std::string_view s, std::size_t n) {
  const std::size_t count = charCount(s);
  // With 5 characters and n = 2, this takes midChars from index 3.
  return count <= n ? std::string(s) : midChars(s, count - n);
}

std::string fixedLength(std::string_view s, std::size_t n) {
  std::string out = leftChars(s, n);
  const std::size_t have = charCount(out);
  // Padding counts characters, so a cut string with multi-byte characters still gets exactly n
  // columns.
  if (have < n) out.append(n - have, ' ');
  return out;
}

std::string trimBlanks(std::string_view s) {
  // Only spaces and tabs count as blanks; an all-blank string gives the empty string.
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

std::string asciiLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return s;
}

bool nextCodePoint(std::string_view s, std::size_t& pos, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[pos]);
  std::size_t extra = 0;
  if (c < 0x80) {
    cp = c;
    ++pos;
    return true;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return false;
  }
  // The last continuation byte would be at pos + extra, so it must lie inside s.
  if (pos + extra >= s.size()) return false;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto cc = static_cast<unsigned char>(s[pos + k]);
    if (!isContinuation(cc)) return false;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // kMin is indexed by the number of continuation bytes, so C0 80 decodes to 0, below 0x80, and is
  // rejected as overlong.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

std::size_t firstInvalidUtf8(std::string_view s) {
  std::size_t pos = 0;
  char32_t cp = 0;
  while (pos < s.size())
    if (!nextCodePoint(s, pos, cp)) return pos;
  return std::string_view::npos;
}

bool isValidUtf8(std::string_view s) { return firstInvalidUtf8(s) == std::string_view::npos; }

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80)
      out += ch;
    else if (c < 0xA0)
      appendUtf8(out, kCp1252High[c - 0x80]);
    else
      appendUtf8(out, c);
  }
  return out;
}

TextEncoding encodingMark(std::string_view start, std::size_t& markLength) {
  markLength = 0;
  // The three-byte UTF-8 mark is checked before the two-byte UTF-16 marks.
  if (start.substr(0, 3) == "\xEF\xBB\xBF") {
    markLength = 3;
    return TextEncoding::Utf8Mark;
  }
  if (start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF") {
    markLength = 2;
    return start[0] == '\xFF' ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
  }
  return TextEncoding::Unmarked;
}

void Utf16Decoder::unit(char16_t u, std::string& out) {
  constexpr char32_t kReplacement = 0xFFFD;
  // A pending high surrogate pairs with a low one; D83D then DE00 gives 0x10000 + (0x3D << 10) +
  // 0x200 = 0x1F600.
  if (highSurrogate_ != 0) {
    const char16_t high = highSurrogate_;
    highSurrogate_ = 0;
    if (u >= 0xDC00 && u <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (u - 0xDC00));
      return;
    }
    // An unpaired high surrogate becomes U+FFFD, then the current unit is handled on its own
    // below.
    appendUtf8(out, kReplacement);
  }
  if (u >= 0xD800 && u <= 0xDBFF)
    highSurrogate_ = u;
  else if (u >= 0xDC00 && u <= 0xDFFF)
    appendUtf8(out, kReplacement);
  else
    appendUtf8(out, u);
}

void Utf16Decoder::feed(std::string_view bytes, std::string& out) {
  std::size_t i = 0;
  auto pair = [&](unsigned char first, unsigned char second) {
    unit(static_cast<char16_t>(bigEndian_ ? (first << 8) | second : (second << 8) | first), out);
  };
  // A byte left over from the previous piece pairs with this piece's first byte, so a unit split
  // across pieces still decodes.
  if (haveOddByte_ && !bytes.empty()) {
    haveOddByte_ = false;
    pair(oddByte_, static_cast<unsigned char>(bytes[0]));
    i = 1;
  }
  for (; i + 1 < bytes.size(); i += 2)
    pair(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]));
  if (i < bytes.size()) {
    haveOddByte_ = true;
    oddByte_ = static_cast<unsigned char>(bytes[i]);
  }
}

void Utf16Decoder::finish(std::string& out) {
  // A dangling high surrogate and a dangling odd byte together still yield only one U+FFFD.
  if (highSurrogate_ != 0 || haveOddByte_) appendUtf8(out, 0xFFFD);
  highSurrogate_ = 0;
  haveOddByte_ = false;
}

std::string decodeText(std::string_view bytes) {
  std::size_t mark = 0;
  const TextEncoding encoding = encodingMark(bytes, mark);
  if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
    std::string out;
    Utf16Decoder decoder(encoding == TextEncoding::Utf16BE);
    decoder.feed(bytes.substr(mark), out);
    decoder.finish(out);
    return out;
  }
  // A UTF-8 mark is dropped before validation, so marked bytes that are not valid UTF-8 are still
  // read as Windows-1252.
  bytes.remove_prefix(mark);
  if (isValidUtf8(bytes)) return std::string(bytes);
  return windows1252ToUtf8(bytes);
}

bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
  line = text.substr(pos, end - pos);
  pos = end;
  // CR LF is consumed as one line end. A line end at the very end leaves pos at the size, so the
  // next call returns false, and "a\r\n\r\nb" gives "a", "" and "b".
  if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
  return true;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  std::string_view line;
  while (nextLine(text, pos, line)) lines.emplace_back(line);
  return lines;
}

}  // namespace sk
