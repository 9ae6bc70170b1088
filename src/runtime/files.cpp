#include "runtime/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

#include "runtime/descriptor.h"

namespace sk {
namespace {

// A file that the system refuses to read, with the system's reason.
FileProblem unreadable(int error) { return {FileProblem::Unreadable, std::strerror(error), error}; }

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

// A name no one else uses beside the target: ".NAME.", ten random letters, ".tmp".
std::filesystem::path uniqueNameBeside(const std::filesystem::path& target) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix(10, ' ');
  for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
  return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
}

// How often a freshly drawn name is tried when another file has it.
constexpr int kNameAttempts = 100;

// The folder a file is in, as the system takes it.
std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// Follows the symbolic links from path, as many as the system itself follows
// before it gives up on a loop, and gives the last name reached. stop sees each
// name on the way (path first) and ends the walk there when it says so.
std::filesystem::path walkLinks(std::filesystem::path path,
                                const std::function<bool(const std::filesystem::path&)>& stop) {
  for (int hop = 0; hop < 40; ++hop) {
    if (stop && stop(path)) return path;
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Links the nameless open file fd to name, through the system's view of the
// open descriptor (or the descriptor itself, where that is allowed); 0 or errno.
int linkNameless(int fd, const std::filesystem::path& name) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  int result = ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
  if (result != 0 && errno == ENOENT) result = ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
  return result == 0 ? 0 : errno;
}

// True when one of the symbolic links on the way to the file is the system's
// own view of open files (/dev/stdout is /proc/self/fd/1): what such a link
// names is a stream the program holds, never a file to replace.
bool reachedThroughProc(const std::filesystem::path& path) {
  bool reached = false;
  walkLinks(path, [&](const std::filesystem::path& name) {
    reached = name.string().rfind("/proc/", 0) == 0;
    return reached;
  });
  return reached;
}

// The standard stream (1 or 2) that info describes, or -1.
int standardStreamOf(const struct stat& info) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (::fstat(fd, &stream) == 0 && stream.st_dev == info.st_dev && stream.st_ino == info.st_ino) return fd;
  }
  return -1;
}

}  // namespace

int writeAll(int fd, std::string_view content) {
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

TemporaryFile::TemporaryFile(const std::filesystem::path& target, Naming naming) : target_(target) {
  if (naming == Naming::NamelessWherePossible) {
    // Nameless first: nothing is left behind by a kill before it is whole.
    fd_ = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd_ >= 0) return;
    // Only a file system that cannot make a nameless file (or an older kernel)
    // falls back to a fresh name; any other failure is the folder's own.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error_ = errno;
      return;
    }
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path name = uniqueNameBeside(target);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
      name_ = name;
      return;
    }
    if (errno != EEXIST) break;
  }
  error_ = errno;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!placed_ && !name_.empty()) ::unlink(name_.c_str());
}

int TemporaryFile::closeNow() {
  const int result = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  return result;
}

// Links a nameless file to a fresh name of its own.
int TemporaryFile::giveName() {
  if (!name_.empty()) return 0;
  if (fd_ < 0) return EBADF;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path name = uniqueNameBeside(target_);
    const int error = linkNameless(fd_, name);
    if (error == 0) {
      name_ = name;
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int TemporaryFile::replaceTarget() {
  if (const int error = giveName(); error != 0) return error;
  if (const int error = closeNow(); error != 0) return error;
  if (::rename(name_.c_str(), target_.c_str()) != 0) return errno;
  placed_ = true;
  return 0;
}

int TemporaryFile::takeFreeName(const std::filesystem::path& name) {
  if (name_.empty()) {
    if (fd_ < 0) return EBADF;
    if (const int error = linkNameless(fd_, name); error != 0) return error;
    if (const int error = closeNow(); error != 0) {
      ::unlink(name.c_str());  // made a moment ago, and not whole
      return error;
    }
  } else {
    if (const int error = fd_ >= 0 ? closeNow() : 0; error != 0) return error;
    if (const int error = renameWithoutReplacing(name_, name); error != 0) return error;
  }
  placed_ = true;
  return 0;
}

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
    case TooLarge:
      return fillMessage(MessageId::ReasonTooLarge, language, {{"kib", std::to_string(limitBytes / 1024)}});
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

long ReadableFile::readFull(char* buffer, std::size_t n) {
  std::size_t filled = 0;
  while (filled < n) {
    const long got = read(buffer + filled, n - filled);
    if (got < 0) return -1;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return static_cast<long>(filled);
}

std::filesystem::path followLinks(std::filesystem::path path) { return walkLinks(std::move(path), {}); }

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

namespace {

// Writes into what stands at path without replacing it: the program's own
// standard output or error, a device, a pipe.
FileWrite writeInto(const std::filesystem::path& path, const struct stat& info, const std::string& content,
                    NonFileTarget nonFile, MessageLanguage language) {
  const auto failed = [&](MessageId step, int error) {
    return FileWrite{false, stepFailed(step, "file", path, error, language)};
  };
  if (const int stream = standardStreamOf(info); stream >= 0) {
    if (const int error = writeAll(stream, content); error != 0) return failed(MessageId::WriteCannotWrite, error);
    return {true, {}};
  }
  // A pipe that nothing reads from is told at once unless the caller waits on it.
  const int wait = nonFile == NonFileTarget::WriteInto ? O_NONBLOCK : 0;
  const int truncate = S_ISREG(info.st_mode) ? O_TRUNC : 0;
  Descriptor file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | wait | truncate));
  if (file.get() < 0) {
    if (errno == ENXIO && S_ISFIFO(info.st_mode))
      return {false, fillMessage(MessageId::WriteNoReader, language, {{"file", path.string()}})};
    return failed(MessageId::WriteCannotCreate, errno);
  }
  if (wait != 0) ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  if (const int error = writeAll(file.get(), content); error != 0) return failed(MessageId::WriteCannotWrite, error);
  if (file.close() != 0) return failed(MessageId::WriteCannotWrite, errno);
  return {true, {}};
}

bool isStream(const struct stat& info, const std::filesystem::path& path) {
  return !S_ISDIR(info.st_mode) && (!S_ISREG(info.st_mode) || reachedThroughProc(path));
}

}  // namespace

bool isStreamTarget(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && isStream(info, path);
}

FileWrite replaceFile(const std::filesystem::path& path, const std::string& content, FolderSync folderSync,
                      MessageLanguage language, NonFileTarget nonFile) {
  struct stat standing {};
  const bool exists = ::stat(path.c_str(), &standing) == 0;
  const bool stream = exists && isStream(standing, path);
  if (stream && nonFile != NonFileTarget::Refuse) return writeInto(path, standing, content, nonFile, language);
  const std::filesystem::path target = followLinks(path);
  const auto refused = [&](MessageId reason) {
    return FileWrite{false, fillMessage(MessageId::WriteCannotReplace, language,
                                        {{"file", path.string()}, {"reason", fillMessage(reason, language)}})};
  };
  if (exists && S_ISDIR(standing.st_mode)) return refused(MessageId::ReasonFolder);
  if (stream) return refused(MessageId::ReasonNotAFile);
  TemporaryFile file(target);
  if (file.fd() < 0) return {false, stepFailed(MessageId::WriteCannotCreate, "file", target, file.error(), language)};
  if (exists) keepPermissions(file.fd(), standing);
  const auto fail = [&](MessageId step, int error) {
    return FileWrite{false, stepFailed(step, "file", target, error, language)};
  };
  if (const int error = writeAll(file.fd(), content); error != 0) return fail(MessageId::WriteCannotWrite, error);
  if (::fsync(file.fd()) != 0) return fail(MessageId::WriteCannotWrite, errno);
  if (const int error = file.replaceTarget(); error != 0) return fail(MessageId::WriteCannotReplace, error);
  if (folderSync == FolderSync::Now) return {true, syncFolder(folderOf(target), language)};
  return {true, {}};
}

std::string writeFileAtomically(const std::filesystem::path& path, const std::string& content, FolderSync folderSync,
                                MessageLanguage language, NonFileTarget nonFile) {
  return replaceFile(path, content, folderSync, language, nonFile).error;
}

}  // namespace sk
