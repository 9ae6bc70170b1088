#pragma once
// A history as a reader who trains for years leaves it, written in one
// transaction of the benchmark's own (the program commits each run as it comes).
#include <filesystem>

namespace sk::bench {

inline constexpr int kRunsInHistory = 100000;
inline constexpr int kAnswersPerRun = 10;  // 1 000 000 answers in all

// kRunsInHistory runs ten minutes apart, shared by `variants` variants of three
// readers, each with kAnswersPerRun answers, and `readingTests` reading tests of
// reader 1 spread over the same time.
void fillLargeHistory(const std::filesystem::path& file, int variants, int readingTests);

}  // namespace sk::bench
