#pragma once
// Opening and writing the files of the data folder safely: a folder, a pipe or
// a device in place of a file is reported, never waited on, and what is written
// replaces the old file atomically and durably, keeping its permissions and
// any symbolic link that points to it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// Files the program cannot use (damaged, unreadable) are never thrown away nor
// written over: they are kept beside themselves under the first free name of
// FILE.bad, FILE.bad2, FILE.bad3, ..., so that a copy kept earlier always stays.
// A name is free when neither it nor its companions (the name with each of the
// companion suffixes, such as SQLite's "-wal") exist, not even as a broken link.
inline constexpr const char* kKeptAsideSuffix = ".bad";
std::filesystem::path keptAsideName(const std::filesystem::path& file, const std::vector<std::string>& companions = {});
// Where a file was kept, or why it could not be (the errno value).
struct KeptAside {
  std::filesystem::path name;
  int error = 0;
  bool ok() const { return error == 0; }
};
// Keeps a copy of the file's content aside; the file stays as it is.
KeptAside copyAside(const std::filesystem::path& file);
// Moves the file itself aside, with those of its companions that exist.
KeptAside moveAside(const std::filesystem::path& file, const std::vector<std::string>& companions = {});

// Syncs a folder, so that renames inside it survive a power loss.
std::string syncFolder(const std::filesystem::path& folder, MessageLanguage language = MessageLanguage::English);

}  // namespace sk
