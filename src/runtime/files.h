#pragma once
// Opening and writing the files of the data folder safely: a folder, a pipe or
// a device in place of a file is reported, never waited on, and what is written
// replaces the old file atomically and durably, keeping its permissions and
// any symbolic link that points to it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messages.h"

namespace sk {

// Why a data file cannot be used.
struct FileProblem {
  enum Kind { None, Missing, Folder, NotAFile, Unreadable, NotText, NotPicture, TooLarge };
  Kind kind = None;
  std::string systemReason;       // the system's words, for Unreadable
  int systemError = 0;            // the errno value behind them, when known
  std::uintmax_t limitBytes = 0;  // for TooLarge: the most the reader takes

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
  // n bytes, fewer only at the end of the file; -1 after an error.
  long readFull(char* buffer, std::size_t n);

 private:
  int fd_ = -1;
  FileProblem problem_;
  std::uintmax_t size_ = 0;
};

// What a path finally names once symbolic links are followed (also when the
// last link points to a file that does not exist yet).
std::filesystem::path followLinks(std::filesystem::path path);

// A file written in its target's folder before it takes the target's name.
// It is created exclusively, so that no other writer's file and no file of the
// user's is ever taken for it; where the file system allows it, it has no name
// at all until it is whole, so that a kill leaves nothing behind. Unless it was
// put in place, what it created is removed when it goes out of scope.
class TemporaryFile {
 public:
  // How it is made: nameless where the file system allows it, or always
  // under a fresh name (as on file systems that cannot make nameless files).
  enum class Naming { NamelessWherePossible, FreshName };
  explicit TemporaryFile(const std::filesystem::path& target, Naming naming = Naming::NamelessWherePossible);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // The descriptor to write to; -1 when it could not be created (see error()).
  int fd() const { return fd_; }
  // The errno value of the failed creation, 0 when it was created.
  int error() const { return error_; }
  // Each of these closes the file (a delayed write error fails it) and gives
  // it its name. Takes the target's name, replacing the file there; 0 or the
  // errno value.
  int replaceTarget();
  // Takes the target's name only while nothing has it; EEXIST when something does.
  int takeFreeTarget() { return takeFreeName(target_); }
  // The same for another name in the target's folder.
  int takeFreeName(const std::filesystem::path& name);

 private:
  int giveName();
  int closeNow();

  std::filesystem::path target_;
  std::filesystem::path name_;  // empty while the file has no name
  int fd_ = -1;
  int error_ = 0;
  bool placed_ = false;
};

// Writes content to path through a temporary file beside the file a symbolic
// link points to, flushed and renamed over it, then syncs the folder: a failure
// or a power loss leaves the old file or the new one, whole, and a link stays a
// link. The new file keeps the old one's permissions (and owner, where allowed).
// Only a regular file is replaced: anything else in its place is refused, or,
// where the caller asks for it, written into as it stands (a device, a pipe, the
// program's own standard output), never replaced.
// Later: the caller syncs the folder itself once several files are written.
// What went wrong is told in the language given.
enum class FolderSync { Now, Later };
enum class NonFileTarget {
  Refuse,            // reported as not a file
  WriteInto,         // a pipe that nothing reads from is reported, never waited on
  WaitAndWriteInto,  // a pipe is waited on until something reads from it
};
struct FileWrite {
  bool replaced = false;  // the new file stands in place of the old one (or went into the device or pipe)
  std::string error;      // empty when everything went well, otherwise what went wrong
};
FileWrite replaceFile(const std::filesystem::path& path, const std::string& content,
                      FolderSync folderSync = FolderSync::Now, MessageLanguage language = MessageLanguage::English,
                      NonFileTarget nonFile = NonFileTarget::Refuse);
// The same, giving only the error (empty on success).
std::string writeFileAtomically(const std::filesystem::path& path, const std::string& content,
                                FolderSync folderSync = FolderSync::Now,
                                MessageLanguage language = MessageLanguage::English,
                                NonFileTarget nonFile = NonFileTarget::Refuse);

// True when path names something a write goes into as it stands rather than a
// file to replace: a device, a pipe, a socket, or a stream the program holds
// (/dev/stdout).
bool isStreamTarget(const std::filesystem::path& path);

// Writes all of content to a descriptor; 0, or the errno value.
int writeAll(int fd, std::string_view content);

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
