#include "runtime/data_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace sk {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::find(const std::string& name) const {
  std::error_code ec;
  const auto exact = root_ / name;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  const std::string wanted = lower(name);
  for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

std::filesystem::path DataFolder::pathFor(const std::string& name) const {
  if (auto existing = find(name)) return *existing;
  return root_ / name;
}

std::string DataFolder::describe(const std::string& name) const {
  return "\"" + name + "\" in the data folder " + root_.string();
}

std::string fillFromDefaults(const DataFolder& folder, const std::filesystem::path& defaults) {
  std::error_code ec;
  std::filesystem::create_directories(folder.root(), ec);
  if (ec) return "cannot create the data folder " + folder.root().string() + ": " + ec.message();
  for (std::filesystem::directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string name = it->path().filename().string();
    if (folder.find(name)) continue;  // never overwrite what the user has
    std::error_code copyError;
    std::filesystem::copy_file(it->path(), folder.root() / name, copyError);
    if (copyError) return "cannot copy " + name + " into " + folder.root().string() + ": " + copyError.message();
  }
  if (ec) return "cannot read the default files in " + defaults.string() + ": " + ec.message();
  return {};
}

}  // namespace sk
