#pragma once
// The number conversions and text layouts of the classic forms runtime, written
// once for every screen: Int, rounding, Val, Str, Format and print zones.
#include <string>
#include <string_view>

namespace sk {

// Largest whole number not above x.
double Int(double x);
// Nearest whole number, ties to the even one (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double x);
// Numbers never follow the desktop's locale: a point is the decimal separator
// in every conversion here.

// The number at the start of a text, blanks passed over; &H and &O give hex and
// octal; 0 when there is none. A number beyond the range of a double gives the
// largest double with its sign ("1e999" gives 1.79769313486232E+308), one too
// small for a double gives 0: Val never gives inf or nan.
double Val(std::string_view text);
// Parses a whole token as a number; false when it is not one. "inf", "nan" and
// numbers beyond the largest double (1e999) are not numbers; the largest double
// as Str writes it, 1.79769313486232E+308, reads as the largest double.
bool parseNumber(std::string_view token, double& value);
// A number as Str writes it: a blank (or minus sign), then the shortest form of
// up to 15 significant digits, without a zero before the point (" .75").
// Every finite double reads back (parseNumber, Val) to 15 significant digits.
std::string Str(double x);
// Format with the patterns the screens use: 0 is a digit always shown, # a digit
// shown only when significant, % multiplies by 100 and is written out, every
// other character is copied ("0.00%", "0.000", "   ###000.00%").
std::string Format(double x, std::string_view pattern);

// One line of print-zone output: numbers are written as " 12 " (sign position
// and trailing blank), and a comma between items pads to the next 14-column zone.
class PrintZoneLine {
 public:
  void addNumber(double x);
  void addText(std::string_view text);
  const std::string& text() const { return line_; }

 private:
  void padToNextZone();
  std::string line_;
  bool first_ = true;
};

// The same text that Str gives, without the sign position and trailing blank.
std::string numberDigits(double x);

}  // namespace sk
