#pragma once
// A history as a reader who trains for years leaves it, written in one
// transaction of its own (the program commits each run as it comes), for the
// benchmarks and the tests of a large history.
#include <filesystem>

namespace sk::test {

inline constexpr int kRunsInHistory = 100000;
inline constexpr int kAnswersPerRun = 10;  // 1 000 000 answers in all

// kRunsInHistory runs ten minutes apart, shared by `variants` variants of three
// readers, each with kAnswersPerRun answers, and `readingTests` reading tests of
// reader 1 spread over the same time.
void fillLargeHistory(const std::filesystem::path& file, int variants, int readingTests);

}  // namespace sk::test
