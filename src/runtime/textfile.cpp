#include "runtime/textfile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "runtime/text.h"

namespace sk {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A line cut in the middle of a UTF-8 character loses that character's start,
// so that the cut alone never makes a UTF-8 file look like Windows-1252.
void dropCutCharacter(std::string& line) {
  std::size_t i = line.size();
  std::size_t continuations = 0;
  while (i > 0 && continuations < 3 && isContinuation(line[i - 1])) --i, ++continuations;
  if (i == 0) return;
  const auto lead = static_cast<unsigned char>(line[i - 1]);
  const std::size_t needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (needed > continuations) line.resize(i - 1);
}

// Where the line starting at pos ends (a CR or a LF), or the size: memchr
// passes over a long line many times faster than a loop over its bytes.
std::size_t lineEnd(const std::string& data, std::size_t pos) {
  const char* start = data.data() + pos;
  const std::size_t length = data.size() - pos;
  const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', length));
  const std::size_t beforeLineFeed = lineFeed ? static_cast<std::size_t>(lineFeed - start) : length;
  const auto* carriageReturn = static_cast<const char*>(std::memchr(start, '\r', beforeLineFeed));
  return pos + (carriageReturn ? static_cast<std::size_t>(carriageReturn - start) : beforeLineFeed);
}

// Control characters have no place in a text file of the program; NUL bytes
// mark a binary file. Tab, vertical tab, form feed, the DOS end-of-file mark
// (Ctrl-Z) and escape are let through, as old editors wrote them.
bool looksLikeText(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (char ch : line) {
      const auto c = static_cast<unsigned char>(ch);
      if (c < 0x20 && c != '\t' && c != '\v' && c != '\f' && c != 0x1A && c != 0x1B) return false;
    }
  return true;
}

// The lines of a file as they come, in bytes: UTF-8 for a UTF-16 file, the
// file's own bytes otherwise (decoded once the lines a table needs are in).
class LineSource {
 public:
  explicit LineSource(const std::filesystem::path& path) : file_(path), chunk_(kChunkBytes) {}
  const FileProblem& problem() const { return file_.problem(); }
  TextEncoding encoding() const { return encoding_; }
  // The next line, cut at kMaxLineBytes; false at the end or after an error.
  bool next(std::string& line);

 private:
  bool fill();

  ReadableFile file_;
  std::vector<char> chunk_;
  std::string data_;  // bytes not yet split into lines
  std::size_t pos_ = 0;
  bool started_ = false;
  bool skipLineFeed_ = false;  // a CR ended the last line; a LF right after belongs to it
  TextEncoding encoding_ = TextEncoding::Unmarked;
  std::optional<Utf16Decoder> utf16_;
};

bool LineSource::fill() {
  data_.clear();
  pos_ = 0;
  while (data_.empty()) {
    if (!file_.ok()) return false;
    const long got = file_.read(chunk_.data(), chunk_.size());
    if (got < 0) return false;
    if (got == 0) {
      if (utf16_) utf16_->finish(data_);
      return !data_.empty();
    }
    std::string_view bytes(chunk_.data(), static_cast<std::size_t>(got));
    if (!started_) {
      started_ = true;
      std::size_t mark = 0;
      encoding_ = encodingMark(bytes, mark);
      bytes.remove_prefix(mark);
      if (encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE)
        utf16_.emplace(encoding_ == TextEncoding::Utf16BE);
    }
    if (utf16_)
      utf16_->feed(bytes, data_);
    else
      data_.assign(bytes);
  }
  return true;
}

bool LineSource::next(std::string& line) {
  line.clear();
  bool any = false;
  bool cut = false;
  for (;;) {
    if (pos_ == data_.size() && !fill()) break;
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (data_[pos_] == '\n') ++pos_;
      continue;
    }
    const std::size_t end = lineEnd(data_, pos_);
    const std::size_t room = kMaxLineBytes - line.size();
    if (end - pos_ > room) cut = true;
    line.append(data_, pos_, std::min(end - pos_, room));
    any = any || end > pos_;
    pos_ = end;
    if (end < data_.size()) {
      skipLineFeed_ = data_[pos_] == '\r';
      ++pos_;
      any = true;
      break;
    }
  }
  if (cut) dropCutCharacter(line);
  return any;
}

TextRead readLines(const std::filesystem::path& path,
                   const std::function<bool(const std::vector<std::string>&)>& tableFull) {
  TextRead result;
  LineSource source(path);
  std::string line;
  while (source.problem().ok() && !tableFull(result.items) && source.next(line)) result.items.push_back(line);
  if (!source.problem().ok()) return {{}, source.problem()};
  const bool utf8 = std::all_of(result.items.begin(), result.items.end(), isValidUtf8);
  // A file without a mark that is not UTF-8 throughout is an older Windows file.
  if (!utf8 && source.encoding() != TextEncoding::Utf16LE && source.encoding() != TextEncoding::Utf16BE)
    for (std::string& item : result.items) item = windows1252ToUtf8(item);
  if (!looksLikeText(result.items)) return {{}, {FileProblem::NotText, {}}};
  return result;
}

}  // namespace

TextRead readTextLines(const std::filesystem::path& path, std::size_t maxLines) {
  return readLines(path, [maxLines](const std::vector<std::string>& lines) { return lines.size() >= maxLines; });
}

TextRead readTextLinesUntil(const std::filesystem::path& path, const std::function<bool(std::string_view)>& isLast) {
  return readLines(path,
                   [&isLast](const std::vector<std::string>& lines) { return !lines.empty() && isLast(lines.back()); });
}

TextRead readTextFields(const std::filesystem::path& path, std::size_t maxFields) {
  // Fields are counted on the lines as they come in; separators are ASCII in
  // every encoding the lines can be in.
  std::size_t fields = 0;
  std::vector<std::string> counted;
  TextRead read = readTextLinesUntil(path, [&](std::string_view line) {
    counted.clear();
    appendFieldsOfLine(line, counted);
    fields += counted.size();
    return fields >= maxFields;
  });
  if (!read.ok() || maxFields == 0) return {{}, read.problem};
  std::vector<std::string> out;
  for (const std::string& line : read.items) {
    appendFieldsOfLine(line, out);
    if (out.size() >= maxFields) break;
  }
  out.resize(std::min(out.size(), maxFields));
  return {std::move(out), {}};
}

TextRead readSmallTextLines(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  const FileProblem tooLarge{FileProblem::TooLarge, {}, 0, maxBytes};
  // Told at once from the size, without reading it; a file that grows while
  // it is read is caught by what comes in (decoded UTF-16 may take half as
  // much again as its bytes: only twice the bound counts).
  if (const ReadableFile file(path); file.ok() && file.size() > maxBytes) return {{}, tooLarge};
  std::uintmax_t bytes = 0;
  bool over = false;
  TextRead read = readLines(path, [&](const std::vector<std::string>& lines) {
    if (!lines.empty()) bytes += lines.back().size() + 1;
    over = bytes > 2 * maxBytes;
    return over;
  });
  if (over) return {{}, tooLarge};
  return read;
}

std::optional<std::vector<std::string>> readWholeLines(const std::filesystem::path& path) {
  TextRead read = readTextLines(path, std::numeric_limits<std::size_t>::max());
  if (!read.ok()) return std::nullopt;
  return std::move(read.items);
}

std::optional<std::string> readText(const std::filesystem::path& path) {
  ReadableFile file(path);
  std::string bytes;
  std::vector<char> chunk(kChunkBytes);
  long got = 0;
  while (file.ok() && (got = file.read(chunk.data(), chunk.size())) > 0)
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  if (!file.ok()) return std::nullopt;
  return decodeText(bytes);
}

void appendFieldsOfLine(std::string_view line, std::vector<std::string>& out) {
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      out.emplace_back(line.substr(pos + 1, end - pos - 1));
      // Anything between the closing quote and the separator is dropped.
      pos = std::min(line.find(',', end), line.size());
    } else {
      const std::size_t end = std::min(line.find(',', pos), line.size());
      out.emplace_back(line.substr(pos, end - pos));
      pos = end;
    }
    if (pos >= line.size()) return;
    ++pos;  // past the comma: another field follows, if only an empty one
  }
}

std::optional<std::string> FieldReader::next() {
  while (nextField_ >= lineFields_.size()) {
    std::string_view line;
    if (!nextLine(text_, pos_, line)) return std::nullopt;
    lineFields_.clear();
    nextField_ = 0;
    appendFieldsOfLine(line, lineFields_);
  }
  return std::move(lineFields_[nextField_++]);
}

std::vector<std::string> readFields(std::string text, std::size_t maxFields) {
  FieldReader reader(std::move(text));
  std::vector<std::string> fields;
  while (fields.size() < maxFields) {
    auto field = reader.next();
    if (!field) break;
    fields.push_back(std::move(*field));
  }
  return fields;
}

}  // namespace sk
