// Runs the tests in the locale the environment names, as the program runs once
// Qt has applied the desktop's locale. A run meant for a decimal-comma locale
// fails at once when that locale is not installed, rather than passing in "C".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* applied = std::setlocale(LC_ALL, "");
  if (const char* wanted = std::getenv("SKIMTRAK_TEST_LOCALE"); wanted && *wanted) {
    char half[16];
    std::snprintf(half, sizeof half, "%.1f", 0.5);
    if (!applied || std::strcmp(half, "0,5") != 0) {
      std::fprintf(stderr, "The locale %s is not in effect (0.5 prints as %s); scripts/install-deps.sh generates it.\n",
                   wanted, half);
      return 1;
    }
  }
  return RUN_ALL_TESTS();
}
