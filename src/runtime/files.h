#pragma once
// Opening and writing the files of the data folder safely: a folder, a pipe or
// a device in place of a file is reported, never waited on, and what is written
// replaces the old file atomically and durably, keeping its permissions and
// any symbolic link that points to it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/messages.h"

namespace sk {

// Why a data file cannot be used.
struct FileProblem {
  enum Kind { None, Missing, Folder, NotAFile, Unreadable, NotText, NotPicture };
  Kind kind = None;
  std::string systemReason;  // the system's words, for Unreadable
  int systemError = 0;       // the errno value behind them, when known

  bool ok() const { return kind == None; }
  // The reason as the end of a sentence: "it is a folder, not a file".
  std::string describe(MessageLanguage language = MessageLanguage::English) const;
};

// A regular file open for reading. Opening never blocks (a pipe in place of the
// file is reported, not waited on), and anything but a regular file is refused.
class ReadableFile {
 public:
  explicit ReadableFile(const std::filesystem::path& path);
  ~ReadableFile();
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  const FileProblem& problem() const { return problem_; }
  bool ok() const { return problem_.ok(); }
  // Size when it was opened.
  std::uintmax_t size() const { return size_; }
  // Up to n bytes; 0 at the end of the file; -1 after an error (see problem()).
  long read(char* buffer, std::size_t n);

 private:
  int fd_ = -1;
  FileProblem problem_;
  std::uintmax_t size_ = 0;
};

// What a path finally names once symbolic links are followed (also when the
// last link points to a file that does not exist yet).
std::filesystem::path followLinks(std::filesystem::path path);

// The temporary name a file is written under before it is renamed into place.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file);

// Writes content to path through a temporary file beside the file a symbolic
// link points to, flushed and renamed over it, then syncs the folder: a failure
// or a power loss leaves the old file or the new one, whole, and a link stays a
// link. The new file keeps the old one's permissions (and owner, where allowed).
// Later: the caller syncs the folder itself once several files are written.
// What went wrong is told in the language given.
enum class FolderSync { Now, Later };
struct FileWrite {
  bool replaced = false;  // the new file stands in place of the old one
  std::string error;      // empty when everything went well, otherwise what went wrong
};
FileWrite replaceFile(const std::filesystem::path& path, const std::string& content,
                      FolderSync folderSync = FolderSync::Now, MessageLanguage language = MessageLanguage::English);
// The same, giving only the error (empty on success).
std::string writeFileAtomically(const std::filesystem::path& path, const std::string& content,
                                FolderSync folderSync = FolderSync::Now,
                                MessageLanguage language = MessageLanguage::English);

// Syncs a folder, so that renames inside it survive a power loss.
std::string syncFolder(const std::filesystem::path& folder, MessageLanguage language = MessageLanguage::English);

}  // namespace sk
