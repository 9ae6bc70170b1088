#pragma once
// The one folder that holds every file the program reads or writes. Names are
// matched without regard to letter case.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/messages.h"

namespace sk {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }
  // The existing entry whose name matches, in any letter case: a file (or a
  // link to one) first; else whatever else has that name (a folder, a pipe),
  // so that a reader can say what stands in the file's place.
  std::optional<std::filesystem::path> find(const std::string& name) const;
  // Where to write a file of that name: the existing entry when there is one
  // (keeping its spelling), else the name as given inside the folder.
  std::filesystem::path pathFor(const std::string& name) const;
  // Every entry whose name, in any letter case, begins with prefix and ends
  // with suffix (both in lower case), in the order of their lower-case names.
  // Of two names that differ only in letter case, the one find() would take is
  // listed.
  std::vector<std::filesystem::path> findAll(const std::string& prefix, const std::string& suffix) const;

 private:
  std::filesystem::path root_;
};

// A regular file (or a link to one) stands at path.
bool isFile(const std::filesystem::path& path);
// Anything stands at path, a link that leads nowhere too.
bool entryExists(const std::filesystem::path& path);

// Creates the folder when needed and copies every shipped default file whose
// name is not there yet (in any letter case), at once (runtime/shipped_copy.h
// copies the same way, most of it on a thread of its own). Each file is copied
// under a temporary name and renamed into place, so a start that is killed
// leaves the whole file or none; the leftovers of such a start are removed. A
// folder, pipe or device where a shipped file belongs is left alone and
// reported, unless its name is in reportedByTheirReader. Returns what went
// wrong, if anything, in the language given.
std::string fillFromDefaults(const DataFolder& folder, const std::filesystem::path& defaults,
                             const std::vector<std::string>& reportedByTheirReader = {},
                             MessageLanguage language = MessageLanguage::English);

}  // namespace sk
