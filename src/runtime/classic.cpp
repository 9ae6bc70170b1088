#include "runtime/classic.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// Length of the numeric prefix of s (sign, digits, point, exponent), 0 if none.
std::size_t numberPrefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t expStart = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j > expStart) i = j;
  }
  return i;
}

double toDouble(std::string_view s) {
  std::string copy(s);
  for (char& c : copy)
    if (c == 'd' || c == 'D') c = 'e';
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

double Val(std::string_view text) {
  // Blanks, tabs and line feeds are passed over wherever they stand, as the
  // classic Val does: "1 000" reads as 1000.
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
  if (compact.size() > 2 && compact[0] == '&' && (compact[1] == 'H' || compact[1] == 'h' || compact[1] == 'O' || compact[1] == 'o')) {
    const int base = (compact[1] == 'H' || compact[1] == 'h') ? 16 : 8;
    double value = 0;
    for (std::size_t i = 2; i < compact.size(); ++i) {
      const int digit = std::isxdigit(static_cast<unsigned char>(compact[i]))
                            ? std::stoi(std::string(1, compact[i]), nullptr, 16)
                            : -1;
      if (digit < 0 || digit >= base) break;
      value = value * base + digit;
    }
    return value;
  }
  const std::size_t len = numberPrefix(compact);
  return len == 0 ? 0.0 : toDouble(std::string_view(compact).substr(0, len));
}

bool parseNumber(std::string_view token, double& value) {
  const std::size_t len = numberPrefix(token);
  if (len == 0 || len != token.size()) return false;
  value = toDouble(token);
  return true;
}

std::string numberDigits(double x) {
  if (x == 0) return "0";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", x);
  std::string s(buf);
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
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string Str(double x) {
  const std::string digits = numberDigits(x);
  return x < 0 ? digits : " " + digits;
}

namespace {

struct Pattern {
  std::string prefix;   // characters before the first digit placeholder
  int intZeros = 0;     // 0s before the point: digits always shown
  int decimals = 0;     // placeholders after the point
  bool percent = false;
  std::string suffix;   // characters after the last placeholder (without %)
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
    if (p[i] == '%')
      out.percent = true;
    out.suffix += p[i];
  }
  return out;
}

// Rounds half away from zero at the given number of decimals, like Format does.
std::string fixedDecimals(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::floor(std::fabs(x) * scale + 0.5);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", scaled);
  std::string digits(buf);
  if (decimals > 0) {
    if (static_cast<int>(digits.size()) <= decimals)
      digits.insert(0, static_cast<std::size_t>(decimals - static_cast<int>(digits.size()) + 1), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  }
  return digits;
}

}  // namespace

std::string Format(double x, std::string_view pattern) {
  const Pattern p = parsePattern(pattern);
  const double value = p.percent ? x * 100.0 : x;
  std::string body = fixedDecimals(value, p.decimals);
  const bool negative = value < 0 && body.find_first_not_of("0.") != std::string::npos;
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
