#include "runtime/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sk {
namespace {

// A file that the system refuses to read, with the system's reason.
FileProblem unreadable(int error) { return {FileProblem::Unreadable, std::strerror(error), error}; }

// Closes a descriptor on every way out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result (a delayed write error shows here).
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// 0 when all was written, else the errno value.
int writeAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

bool existsEvenAsBrokenLink(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames without ever replacing what the new name holds: another copy of the
// program may have kept a file under it a moment ago. EEXIST when it is taken.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot refuse to replace: look first.
  if (existsEvenAsBrokenLink(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// How often a name taken between the look and the copy is tried again.
constexpr int kKeepAsideAttempts = 100;

// "cannot write FILE: the disk is full", in the language asked for.
std::string stepFailed(MessageId step, std::string_view placeholder, const std::filesystem::path& path, int error,
                       MessageLanguage language) {
  return fillMessage(step, language, {{placeholder, path.string()}, {"reason", systemErrorText(error, language)}});
}

// The new file takes the old one's permissions and, where the system allows
// it, its owner and group (a program run as root must not take a user's file).
void keepPermissions(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not allowed for an ordinary user: the file stays the user's own.
    }
  }
  ::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

std::string FileProblem::describe(MessageLanguage language) const {
  switch (kind) {
    case None:
      return {};
    case Missing:
      return fillMessage(MessageId::ReasonMissing, language);
    case Folder:
      return fillMessage(MessageId::ReasonFolder, language);
    case NotAFile:
      return fillMessage(MessageId::ReasonNotAFile, language);
    case Unreadable:
      return fillMessage(MessageId::ReasonSystemReports, language,
                         {{"detail", systemError != 0 ? systemErrorText(systemError, language) : systemReason}});
    case NotText:
      return fillMessage(MessageId::ReasonNotText, language);
    case NotPicture:
      return fillMessage(MessageId::ReasonNotPicture, language);
  }
  return {};
}

ReadableFile::ReadableFile(const std::filesystem::path& path) {
  // Non-blocking, so that opening a pipe returns at once; fstat then refuses it.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    problem_ = errno == ENOENT ? FileProblem{FileProblem::Missing, {}} : unreadable(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    problem_ = unreadable(errno);
  } else if (S_ISDIR(info.st_mode)) {
    problem_ = {FileProblem::Folder, {}};
  } else if (!S_ISREG(info.st_mode)) {
    problem_ = {FileProblem::NotAFile, {}};
  } else {
    size_ = static_cast<std::uintmax_t>(info.st_size);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return;
  }
  ::close(fd_);
  fd_ = -1;
}

ReadableFile::~ReadableFile() {
  if (fd_ >= 0) ::close(fd_);
}

long ReadableFile::read(char* buffer, std::size_t n) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, n);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    problem_ = unreadable(errno);
    return -1;
  }
}

std::filesystem::path followLinks(std::filesystem::path path) {
  // As many links as the system itself follows before it gives up on a loop.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

std::filesystem::path keptAsideName(const std::filesystem::path& file, const std::vector<std::string>& companions) {
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += n == 1 ? std::string(kKeptAsideSuffix) : kKeptAsideSuffix + std::to_string(n);
    bool free = !existsEvenAsBrokenLink(candidate);
    for (const std::string& suffix : companions) free = free && !existsEvenAsBrokenLink(candidate.string() + suffix);
    if (free) return candidate;
  }
}

KeptAside copyAside(const std::filesystem::path& file) {
  KeptAside kept;
  for (int attempt = 0; attempt < kKeepAsideAttempts; ++attempt) {
    kept.name = keptAsideName(file);
    std::error_code ec;
    std::filesystem::copy_file(file, kept.name, std::filesystem::copy_options::none, ec);
    kept.error = ec.value();
    if (ec != std::errc::file_exists) break;
  }
  return kept;
}

KeptAside moveAside(const std::filesystem::path& file, const std::vector<std::string>& companions) {
  KeptAside kept;
  for (int attempt = 0; attempt < kKeepAsideAttempts; ++attempt) {
    kept.name = keptAsideName(file, companions);
    kept.error = renameWithoutReplacing(file, kept.name);
    if (kept.error != EEXIST) break;
  }
  if (!kept.ok()) return kept;
  for (const std::string& suffix : companions) {
    const std::filesystem::path companion = file.string() + suffix;
    // The file is kept already: a companion that cannot follow stays where it is.
    if (existsEvenAsBrokenLink(companion)) renameWithoutReplacing(companion, kept.name.string() + suffix);
  }
  return kept;
}

std::string syncFolder(const std::filesystem::path& folder, MessageLanguage language) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return stepFailed(MessageId::FolderCannotOpen, "folder", folder, errno, language);
  Descriptor dir(fd);
  // Some file systems cannot sync a folder at all (EINVAL); only a real failure counts.
  if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS)
    return stepFailed(MessageId::FolderCannotSync, "folder", folder, errno, language);
  return {};
}

FileWrite replaceFile(const std::filesystem::path& path, const std::string& content, FolderSync folderSync,
                      MessageLanguage language) {
  const std::filesystem::path target = followLinks(path);
  const std::filesystem::path temp = temporaryNameFor(target);
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0) return {false, stepFailed(MessageId::WriteCannotCreate, "file", temp, errno, language)};
  auto fail = [&](MessageId step, const std::filesystem::path& what, int error) {
    ::unlink(temp.c_str());
    return FileWrite{false, stepFailed(step, "file", what, error, language)};
  };
  if (hadOld) keepPermissions(file.get(), old);
  if (const int error = writeAll(file.get(), content); error != 0)
    return fail(MessageId::WriteCannotWrite, temp, error);
  if (::fsync(file.get()) != 0 || file.close() != 0) return fail(MessageId::WriteCannotWrite, temp, errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(MessageId::WriteCannotReplace, target, errno);
  if (folderSync == FolderSync::Now) return {true, syncFolder(target.parent_path(), language)};
  return {true, {}};
}

std::string writeFileAtomically(const std::filesystem::path& path, const std::string& content, FolderSync folderSync,
                                MessageLanguage language) {
  return replaceFile(path, content, folderSync, language).error;
}

}  // namespace sk
