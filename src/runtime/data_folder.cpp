/*
 * Finds files in a data folder by name, ignoring ASCII case, so a requested name matches an entry
 * in whatever case it has. find prefers a regular file. pathFor falls back to the name under the
 * root for a file not yet there. findAll lists the entries matching a prefix and suffix.
 */
#include "runtime/data_folder.h"

#include <algorithm>
#include <system_error>

#include "runtime/files.h"
#include "runtime/messages.h"
#include "runtime/shipped_copy.h"
#include "runtime/text.h"

namespace sk {
namespace {

// File names compare in ASCII: the desktop's locale (Turkish dotless i) has no say.
std::string lower(std::string s) { return asciiLower(std::move(s)); }

}  // namespace

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool entryExists(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status makes a link whose target is gone still count as an entry.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::optional<std::filesystem::path> DataFolder::find(const std::string& name) const {
  const auto exact = root_ / name;
  if (isFile(exact)) return exact;
  const std::string wanted = lower(name);
  // An entry that is not a regular file is returned only when no regular file matches, and the
  // exact name wins over one found by the scan.
  std::optional<std::filesystem::path> other = entryExists(exact) ? std::optional(exact) : std::nullopt;
  std::error_code ec;
  // An error opening or advancing the listing ends the scan quietly with what has been found so
  // far.
  for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) != wanted) continue;
    if (isFile(it->path())) return it->path();
    if (!other) other = it->path();
  }
  return other;
}

std::filesystem::path DataFolder::pathFor(const std::string& name) const {
  if (auto existing = find(name)) return *existing;
  return root_ / name;
}

std::vector<std::filesystem::path> DataFolder::findAll(const std::string& prefix, const std::string& suffix) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = lower(it->path().filename().string());
    if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  // Names that differ only in case lower to one name, and find then picks a single entry for it.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<std::filesystem::path> found;
  for (const std::string& name : names)
    if (auto path = find(name)) found.push_back(std::move(*path));
  return found;
}

std::string fillFromDefaults(const DataFolder& folder, const std::filesystem::path& defaults,
                             const std::vector<std::string>& reportedByTheirReader, MessageLanguage language) {
  ShippedCopy copy(folder, defaults, reportedByTheirReader);
  return copy.finish(language);
}

}  // namespace sk
