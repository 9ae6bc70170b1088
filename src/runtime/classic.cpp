#include "runtime/classic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/text.h"

namespace sk {

double Int(double x) { return std::floor(x); }

double roundHalfEven(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the numeric prefix of s (sign, digits, point, exponent), 0 if none.
std::size_t numberPrefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t expStart = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (j > expStart) i = j;
  }
  return i;
}

// A number as significant digits and a power of ten: value = 0.digits x 10^magnitude.
struct Decimal {
  std::string digits;  // without leading or trailing zeros; empty for zero
  long magnitude = 0;
};

// The decimal form of a numeric prefix as numberPrefix accepts it.
Decimal decimalOf(std::string_view number) {
  Decimal d;
  bool seenPoint = false;
  std::size_t i = 0;
  if (number[i] == '+' || number[i] == '-') ++i;
  for (; i < number.size() && (isDigit(number[i]) || number[i] == '.'); ++i) {
    if (number[i] == '.') {
      seenPoint = true;
    } else if (d.digits.empty() && number[i] == '0') {
      if (seenPoint) --d.magnitude;
    } else {
      d.digits += number[i];
      if (!seenPoint) ++d.magnitude;
    }
  }
  long exponent = 0;
  if (i < number.size()) {  // the exponent letter, then sign and digits
    ++i;
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') ++i;
    // Capped: far beyond any double either way.
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 100000L);
    if (negative) exponent = -exponent;
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  d.magnitude += exponent;
  return d;
}

// The largest double as Str writes it, 15 digits rounded up: 1.79769313486232E+308.
bool atMostLargestWritten(const Decimal& d) {
  constexpr std::string_view kDigits = "179769313486232";
  constexpr long kMagnitude = 309;
  if (d.magnitude != kMagnitude) return d.magnitude < kMagnitude;
  return d.digits <= kDigits;  // digit strings without trailing zeros compare as fractions
}

enum class NumberRead { Ok, TooLarge };

// Reads a numeric prefix (as numberPrefix accepts it) whatever the locale. A
// value beyond the largest double only because Str rounded it to 15 digits
// reads as the largest double, so what the program writes it reads back; a
// value too small for a double reads as 0. Anything larger is TooLarge, and
// value is then the largest double with the number's sign.
NumberRead readNumber(std::string_view number, double& value) {
  const bool negative = number[0] == '-';
  std::string text(number[0] == '+' || number[0] == '-' ? number.substr(1) : number);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == 'd' || c == 'D'; }, 'e');
  double magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::general);
  NumberRead outcome = NumberRead::Ok;
  if (result.ec == std::errc::result_out_of_range) {
    const Decimal d = decimalOf(text);
    if (d.magnitude <= 0) {
      magnitude = 0;
    } else {
      magnitude = std::numeric_limits<double>::max();
      if (!atMostLargestWritten(d)) outcome = NumberRead::TooLarge;
    }
  }
  value = negative ? -magnitude : magnitude;
  return outcome;
}

// Never a text that does not read back: no inf, no nan.
double finiteValue(double x) {
  if (std::isnan(x)) return 0;
  return std::clamp(x, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

double Val(std::string_view text) {
  // Blanks, tabs and line feeds are passed over wherever they stand, as the
  // classic Val does: "1 000" reads as 1000.
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
  if (compact.size() > 2 && compact[0] == '&' &&
      (compact[1] == 'H' || compact[1] == 'h' || compact[1] == 'O' || compact[1] == 'o')) {
    const int base = (compact[1] == 'H' || compact[1] == 'h') ? 16 : 8;
    double value = 0;
    for (std::size_t i = 2; i < compact.size(); ++i) {
      const int digit = hexDigit(compact[i]);
      if (digit < 0 || digit >= base) break;
      value = std::min(value * base + digit, std::numeric_limits<double>::max());
    }
    return value;
  }
  const std::size_t len = numberPrefix(compact);
  double value = 0;
  if (len > 0) readNumber(std::string_view(compact).substr(0, len), value);
  return value;
}

bool parseNumber(std::string_view token, double& value) {
  const std::size_t len = numberPrefix(token);
  if (len == 0 || len != token.size()) return false;
  double read = 0;
  if (readNumber(token, read) != NumberRead::Ok) return false;
  value = read;
  return true;
}

std::string numberDigits(double x) {
  x = finiteValue(x);
  if (x == 0) return "0";
  char buf[40];
  const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  std::string s(buf, written.ptr);
  // Exponent as the classic runtime writes it: 1E+16, 1.5E-07.
  if (const auto e = s.find('e'); e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    const char sign = exp[0];
    exp = exp.substr(1);
    while (exp.size() > 2 && exp[0] == '0') exp.erase(0, 1);
    if (exp.size() < 2) exp.insert(0, "0");
    return mant + "E" + sign + exp;
  }
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  return s;
}

std::string Str(double x) {
  const std::string digits = numberDigits(x);
  return x < 0 ? digits : " " + digits;
}

namespace {

struct Pattern {
  std::string prefix;  // characters before the first digit placeholder
  int intZeros = 0;    // 0s before the point: digits always shown
  int decimals = 0;    // placeholders after the point
  bool percent = false;
  std::string suffix;  // characters after the last placeholder (without %)
};

Pattern parsePattern(std::string_view p) {
  Pattern out;
  std::size_t i = 0;
  while (i < p.size() && p[i] != '0' && p[i] != '#' && p[i] != '.') out.prefix += p[i++];
  while (i < p.size() && (p[i] == '0' || p[i] == '#')) {
    if (p[i] == '0') ++out.intZeros;
    ++i;
  }
  if (i < p.size() && p[i] == '.') {
    ++i;
    while (i < p.size() && (p[i] == '0' || p[i] == '#')) ++out.decimals, ++i;
  }
  for (; i < p.size(); ++i) {
    if (p[i] == '%') out.percent = true;
    out.suffix += p[i];
  }
  return out;
}

// Digits of a whole, non-negative double, exact.
std::string wholeDigits(double x) {
  char buf[320];
  const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 0);
  return std::string(buf, written.ptr);
}

// |x|, times 100 for a percentage, rounded half away from zero to `decimals`
// places, as digits with a point: the rounding Format does.
std::string fixedDecimals(double x, bool percent, int decimals) {
  const double value = percent ? x * 100.0 : x;
  const double scaled = std::floor(std::fabs(value) * std::pow(10.0, decimals) + 0.5);
  std::string digits;
  if (std::isfinite(scaled)) {
    digits = wholeDigits(scaled);
  } else {
    // Past the largest double only through the scaling: the exact digits of x
    // with the point moved.
    const int shift = percent ? 2 : 0;
    std::string exact(330 + static_cast<std::size_t>(decimals + shift), '\0');
    const auto written = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(x),
                                       std::chars_format::fixed, decimals + shift);
    exact.resize(static_cast<std::size_t>(written.ptr - exact.data()));
    std::erase(exact, '.');
    digits = exact;
  }
  if (decimals > 0) {
    if (static_cast<int>(digits.size()) <= decimals)
      digits.insert(0, static_cast<std::size_t>(decimals - static_cast<int>(digits.size()) + 1), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  }
  return digits;
}

}  // namespace

std::string Format(double x, std::string_view pattern) {
  x = finiteValue(x);
  const Pattern p = parsePattern(pattern);
  std::string body = fixedDecimals(x, p.percent, p.decimals);
  const bool negative = x < 0 && body.find_first_not_of("0.") != std::string::npos;
  // Whole part: leading zeros up to the 0 placeholders, none beyond them.
  std::string whole = body.substr(0, body.find('.'));
  std::string frac = body.find('.') == std::string::npos ? "" : body.substr(body.find('.'));
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  if (whole == "0" && p.intZeros == 0) whole.clear();
  while (static_cast<int>(whole.size()) < p.intZeros) whole.insert(0, "0");
  return p.prefix + (negative ? "-" : "") + whole + frac + p.suffix;
}

void PrintZoneLine::padToNextZone() {
  // Zones start at columns 1, 15, 29, ...: the next item starts at the first
  // zone start after the end of the text so far.
  const std::size_t used = charCount(line_);
  const std::size_t next = (used + 13) / 14 * 14;
  line_.append(next - used, ' ');
}

void PrintZoneLine::addNumber(double x) { addText(Str(x) + " "); }

void PrintZoneLine::addText(std::string_view text) {
  if (!first_) padToNextZone();
  first_ = false;
  line_ += text;
}

}  // namespace sk
