// Numbers at the edges of the double range: what the program writes it reads
// back, and no infinity or NaN comes out of any conversion. These tables also
// run under French, German and Turkish locales (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "runtime/classic.h"

namespace sk {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// The text Str writes, without its sign position, read back as the settings
// reader reads a field.
double readBack(const std::string& written) {
  const std::string token = written[0] == ' ' ? written.substr(1) : written;
  double value = std::nan("");
  EXPECT_TRUE(parseNumber(token, value)) << token;
  return value;
}

TEST(NumberRange, InfinityNanAndOutOfRangeAreNotNumbers) {
  const char* tokens[] = {"inf",
                          "-inf",
                          "+inf",
                          "nan",
                          "NaN",
                          "-nan",
                          "infinity",
                          "INF",
                          "1e999",
                          "-1e999",
                          "1e309",
                          "1.8e308",
                          "1.79769313486233E+308",
                          "-1.79769313486233E+308",
                          "1.797693134862321e308",
                          "99999e99999999999999999"};
  for (const char* token : tokens) {
    SCOPED_TRACE(token);
    double value = 42;
    EXPECT_FALSE(parseNumber(token, value));
    EXPECT_EQ(value, 42) << "a refused token leaves the value alone";
  }
}

TEST(NumberRange, EdgesOfTheRangeReadAsFiniteNumbers) {
  const struct {
    const char* token;
    double value;
  } cases[] = {
      {"1.79769313486232E+308", kMax},  // the largest double as Str writes it
      {"-1.79769313486232E+308", -kMax},
      {"1.797693134862320000E+308", kMax},  // trailing zeros change nothing
      {"1.7976931348623157e308", kMax},
      {"179769313486232e294", kMax},
      {"1.79769313486232D+308", kMax},
      {"1e-999", 0},  // too small for a double
      {"-1e-999", -0.0},
      {"4.94065645841247E-324", kSmallestSubnormal},
      {"2.2250738585072E-308", 2.2250738585072e-308},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    double value = std::nan("");
    ASSERT_TRUE(parseNumber(c.token, value));
    EXPECT_EQ(value, c.value);
    EXPECT_TRUE(std::isfinite(value));
  }
}

TEST(NumberRange, ValNeverGivesInfinityOrNan) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1e999", kMax},    {"-1e999", -kMax}, {" 1 e 999 x", kMax},
      {"1.8E+308", kMax}, {"1e-999", 0},     {"inf", 0},
      {"nan", 0},         {"-infinity", 0},  {"1.79769313486232E+308", kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const double value = Val(c.text);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(value, c.value);
  }
  EXPECT_EQ(Val("&H" + std::string(300, 'F')), kMax) << "&H and 300 F";
}

TEST(NumberRange, LargestDoubleIsWrittenWithFifteenDigitsAndReadBack) {
  EXPECT_EQ(Str(kMax), " 1.79769313486232E+308");
  EXPECT_EQ(Str(-kMax), "-1.79769313486232E+308");
  EXPECT_EQ(readBack(Str(kMax)), kMax);
  EXPECT_EQ(readBack(Str(-kMax)), -kMax);
  EXPECT_EQ(Str(kSmallestSubnormal), " 4.94065645841247E-324");
  EXPECT_EQ(readBack(Str(kSmallestSubnormal)), kSmallestSubnormal);
}

TEST(NumberRange, EveryFiniteDoubleReadsBackToFifteenDigits) {
  // Random bit patterns cover every exponent, subnormals and both signs.
  std::mt19937_64 rng(20251213);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = rng();
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) continue;
    const std::string written = Str(x);
    const double read = readBack(written);
    ASSERT_EQ(Str(read), written) << "bits " << bits;
    ASSERT_EQ(Val(written), read) << written;
    if (std::isnormal(x) && std::fabs(x) < kMax / 2) {
      ASSERT_LE(std::fabs(read - x), std::fabs(x) * 1e-14) << written;
    }
  }
}

TEST(NumberRange, FormatWritesHugeValuesAsDigits) {
  const std::string maxDigits =
      "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953"
      "514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236"
      "903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
  EXPECT_EQ(Format(kMax, "0.000"), maxDigits + ".000");
  EXPECT_EQ(Format(kMax, "0.00%"), maxDigits + "00.00%");
  EXPECT_EQ(Format(-kMax, "0.00%"), "-" + maxDigits + "00.00%");
  const std::string percent = Format(1e300, "       ###000.00%");
  EXPECT_EQ(percent.size(), 7u + 303 + 4) << percent;
  EXPECT_EQ(percent.substr(0, 20), "       1000000000000") << percent;
  // Nothing that is not a number reaches a text: inf and nan are held finite.
  for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(x);
    for (const std::string& text : {Format(x, "0.00%"), Format(x, "###00.00"), Str(x)}) {
      EXPECT_EQ(text.find("inf"), std::string::npos) << text;
      EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace sk
