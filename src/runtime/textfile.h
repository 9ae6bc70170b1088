#pragma once
// Sequential text files as the screens read and write them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sk {

// Every line of a text file, each without its line end; nullopt when the file
// cannot be opened. Encoding: UTF-8, or Windows-1252 for older files.
std::optional<std::vector<std::string>> readWholeLines(const std::filesystem::path& path);
// The whole decoded text of a file.
std::optional<std::string> readText(const std::filesystem::path& path);

// The field reader: comma-separated fields, blanks in front of a field dropped,
// a field in double quotes may hold commas and loses its quotes; a field ends at
// a comma or at the end of its line.
class FieldReader {
 public:
  explicit FieldReader(std::string text) : text_(std::move(text)) {}
  // The next field, or nullopt at the end of the file.
  std::optional<std::string> next();

 private:
  bool atLineEnd() const;
  void skipLineEnd();
  std::string text_;
  std::size_t pos_ = 0;
  bool afterComma_ = false;
};

// At most maxFields fields of a text, read with the field reader; fewer when
// the text ends first.
std::vector<std::string> readFields(std::string text, std::size_t maxFields);

// Writes content to path through a temporary file in the same folder, flushed
// and renamed over the old file, so a failure leaves the old file intact.
// Returns an empty string on success, otherwise what went wrong.
std::string writeFileAtomically(const std::filesystem::path& path, const std::string& content);

}  // namespace sk
