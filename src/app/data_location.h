#pragma once
// Where the program finds the shipped data folder it fills a new data folder
// from. No Qt here.
#include <filesystem>

namespace sk {

struct ShippedDataLayout {
  std::filesystem::path installedFromBinDir;  // e.g. ../share/skimtrak, as installed
  std::filesystem::path buildDir;             // the build tree the program was built in
  std::filesystem::path sourceDataDir;        // the source tree's data folder
};

// The shipped data folder for a program whose executable lies in programDir:
// the installed one beside it when it exists; the source tree's for a program
// still inside its build tree; else the installed path, so that the message
// about it being missing names the place where it belongs.
std::filesystem::path shippedDataDirFor(const std::filesystem::path& programDir, const ShippedDataLayout& layout);

}  // namespace sk
