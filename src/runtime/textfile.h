#pragma once
// Sequential text files as the screens read and write them. Every reader of the
// program goes through the readers here: they read only as far as the table
// being filled reaches, cut a line at kMaxLineBytes, decode UTF-8, UTF-16 with
// a byte-order mark and Windows-1252, and refuse folders, pipes, devices and
// files that are not text, saying why.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files.h"

namespace sk {

// The longest line kept; the rest of a longer line is passed over.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// The decoded lines or fields a reader got, or why the file could not be read.
struct TextRead {
  std::vector<std::string> items;
  FileProblem problem;
  bool ok() const { return problem.ok(); }
};

// At most maxLines whole lines, each without its line end and with every other
// character kept.
TextRead readTextLines(const std::filesystem::path& path, std::size_t maxLines);
// At most maxFields fields, read with the field reader.
TextRead readTextFields(const std::filesystem::path& path, std::size_t maxFields);
// Whole lines until isLast says the line just read is the last one needed (it
// sees each line before decoding; separators are plain ASCII either way).
TextRead readTextLinesUntil(const std::filesystem::path& path, const std::function<bool(std::string_view)>& isLast);

// Every line of a file that a person writes by hand, so small that more than
// maxBytes means it is not one: such a file is reported (TooLarge), not read.
TextRead readSmallTextLines(const std::filesystem::path& path, std::uintmax_t maxBytes);
// Every line of a text file (each cut at kMaxLineBytes); nullopt when the file
// cannot be read.
std::optional<std::vector<std::string>> readWholeLines(const std::filesystem::path& path);
// The whole decoded text of a small file.
std::optional<std::string> readText(const std::filesystem::path& path);

// The fields of one line, appended to out: blanks in front of a field dropped,
// a field in double quotes may hold commas and loses its quotes, a comma
// announces a further field (also an empty one at the line's end), and every
// line, an empty one too, holds at least one field.
void appendFieldsOfLine(std::string_view line, std::vector<std::string>& out);

// The field reader over a text in memory: comma-separated fields line by line,
// as appendFieldsOfLine splits them.
class FieldReader {
 public:
  explicit FieldReader(std::string text) : text_(std::move(text)) {}
  // The next field, or nullopt at the end of the text.
  std::optional<std::string> next();

 private:
  std::string text_;
  std::size_t pos_ = 0;
  std::vector<std::string> lineFields_;
  std::size_t nextField_ = 0;
};

// At most maxFields fields of a text, read with the field reader; fewer when
// the text ends first.
std::vector<std::string> readFields(std::string text, std::size_t maxFields);

}  // namespace sk
