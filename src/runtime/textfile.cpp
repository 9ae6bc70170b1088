#include "runtime/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "runtime/text.h"

namespace sk {

std::optional<std::string> readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return decodeText(bytes.str());
}

std::optional<std::vector<std::string>> readWholeLines(const std::filesystem::path& path) {
  auto text = readText(path);
  if (!text) return std::nullopt;
  return splitLines(*text);
}

bool FieldReader::atLineEnd() const {
  return pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n';
}

void FieldReader::skipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

std::optional<std::string> FieldReader::next() {
  if (pos_ >= text_.size() && !afterComma_) return std::nullopt;
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  std::string field;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    const std::size_t close = text_.find_first_of("\"\r\n", pos_ + 1);
    const std::size_t end = close == std::string::npos ? text_.size() : close;
    field = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = (end < text_.size() && text_[end] == '"') ? end + 1 : end;
    // Anything between the closing quote and the separator is dropped.
    while (!atLineEnd() && text_[pos_] != ',') ++pos_;
  } else {
    const std::size_t start = pos_;
    while (!atLineEnd() && text_[pos_] != ',') ++pos_;
    field = text_.substr(start, pos_ - start);
  }
  afterComma_ = false;
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
    afterComma_ = true;  // "a," still announces an empty field after the comma
  } else {
    skipLineEnd();
  }
  return field;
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

std::string writeFileAtomically(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return "cannot create " + temp.string() + ": " + std::strerror(errno);
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return "cannot write " + temp.string() + ": " + why;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot write " + temp.string() + ": " + why;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot replace " + path.string() + ": " + why;
  }
  return {};
}

}  // namespace sk
