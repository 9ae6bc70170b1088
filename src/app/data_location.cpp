#include "app/data_location.h"

#include <system_error>

namespace sk {
namespace {

// Whether path lies inside folder, compared whole component by component
// (/work/build2 is not inside /work/build).
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec;
  const auto p = std::filesystem::weakly_canonical(path, ec);
  const auto f = std::filesystem::weakly_canonical(folder, ec);
  if (f.empty()) return false;
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // the trailing "" of a path ending in a separator
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path shippedDataDirFor(const std::filesystem::path& programDir, const ShippedDataLayout& layout) {
  const std::filesystem::path installed = (programDir / layout.installedFromBinDir).lexically_normal();
  std::error_code ec;
  if (std::filesystem::is_directory(installed, ec)) return installed;
  if (!layout.buildDir.empty() && isInside(programDir, layout.buildDir)) return layout.sourceDataDir;
  return installed;
}

}  // namespace sk
