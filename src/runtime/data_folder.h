#pragma once
// The one folder that holds every file the program reads or writes. Names are
// matched without regard to letter case.
#include <filesystem>
#include <optional>
#include <string>

namespace sk {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }
  // The existing file whose name matches, in any letter case.
  std::optional<std::filesystem::path> find(const std::string& name) const;
  // Where to write a file of that name: the existing file when there is one
  // (keeping its spelling), else the name as given inside the folder.
  std::filesystem::path pathFor(const std::string& name) const;
  // A readable description for messages: "setup.txt in /home/x/.local/share/skimtrak".
  std::string describe(const std::string& name) const;

 private:
  std::filesystem::path root_;
};

// Creates the folder when needed and copies every shipped default file whose
// name is not there yet (in any letter case). Returns what went wrong, if anything.
std::string fillFromDefaults(const DataFolder& folder, const std::filesystem::path& defaults);

}  // namespace sk
