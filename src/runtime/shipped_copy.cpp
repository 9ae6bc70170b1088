#include "runtime/shipped_copy.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "runtime/files.h"

namespace sk {
namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// "cannot create FILE: the disk is full", in the language asked for.
std::string stepText(MessageId step, const std::filesystem::path& path, int error, MessageLanguage language) {
  return fillMessage(step, language, {{"file", path.string()}, {"reason", systemErrorText(error, language)}});
}

// How a copy went: whole, or another copy of the program put the file there
// first, or the shipped file could not be read, or the copy could not be
// written; why, in whatever language it is told.
struct CopyResult {
  enum { Copied, AlreadyThere, SourceUnreadable, NotWritten } outcome = Copied;
  std::function<std::string(MessageLanguage)> why;
};

// Copies a shipped file, a piece at a time (a picture never sits whole in
// memory), into a temporary file beside target that takes target's name only
// while nothing has it. Not synced: the caller syncs once for all the files.
CopyResult copyWhole(const std::filesystem::path& from, const std::filesystem::path& target) {
  const auto unreadable = [](const FileProblem& problem) {
    return CopyResult{CopyResult::SourceUnreadable, [problem](MessageLanguage l) { return problem.describe(l); }};
  };
  const auto notWritten = [](MessageId step, const std::filesystem::path& path, int error) {
    return CopyResult{CopyResult::NotWritten, [=](MessageLanguage l) { return stepText(step, path, error, l); }};
  };
  ReadableFile source(from);
  if (!source.ok()) return unreadable(source.problem());
  TemporaryFile out(target);
  if (out.fd() < 0) return notWritten(MessageId::WriteCannotCreate, target, out.error());
  int error = 0;
  std::vector<char> piece(64 * 1024);
  for (long got; error == 0 && (got = source.read(piece.data(), piece.size())) > 0;)
    error = writeAll(out.fd(), std::string_view(piece.data(), static_cast<std::size_t>(got)));
  if (!source.ok()) return unreadable(source.problem());
  if (error != 0) return notWritten(MessageId::WriteCannotWrite, target, error);
  if (const int placed = out.takeFreeTarget(); placed == EEXIST)
    return {CopyResult::AlreadyThere, {}};
  else if (placed != 0)
    return notWritten(MessageId::WriteCannotReplace, target, placed);
  return {};
}

// Where an earlier version of the program copied a shipped file before renaming it.
std::filesystem::path earlierTemporaryName(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  temp += ".tmp";
  return temp;
}

}  // namespace

ShippedCopy::ShippedCopy(DataFolder folder, std::filesystem::path defaults,
                         std::vector<std::string> reportedByTheirReader)
    : folder_(std::move(folder)),
      defaults_(std::move(defaults)),
      reportedByTheirReader_(std::move(reportedByTheirReader)) {}

ShippedCopy::~ShippedCopy() {
  if (thread_.joinable()) thread_.join();
}

bool ShippedCopy::prepareFolder(Outcome& outcome) {
  std::error_code ec;
  std::filesystem::create_directories(folder_.root(), ec);
  if (!ec) return true;
  outcome.failed([root = folder_.root(), error = ec.value()](MessageLanguage language) {
    return fillMessage(MessageId::DataFolderCannotCreate, language,
                       {{"folder", root.string()}, {"reason", systemErrorText(error, language)}});
  });
  return false;
}

void ShippedCopy::copyFile(const std::string& name, Outcome& outcome) {
  const std::filesystem::path target = folder_.root() / name;
  // What a killed start of an earlier version left behind is never a file of
  // its own (this version's copies have no name until they are whole).
  if (std::error_code leftover;
      std::filesystem::is_regular_file(std::filesystem::symlink_status(earlierTemporaryName(target), leftover)))
    std::filesystem::remove(earlierTemporaryName(target), leftover);
  if (const auto existing = folder_.find(name)) {
    // Never overwrite what the user has; a folder or pipe in the way is reported.
    if (!isFile(*existing) && entryExists(followLinks(*existing)) && !contains(reportedByTheirReader_, name))
      outcome.inTheWay.push_back(existing->filename().string());
    return;
  }
  const std::filesystem::path shipped = defaults_ / name;
  const CopyResult copy = copyWhole(shipped, target);
  if (copy.outcome == CopyResult::SourceUnreadable) {
    outcome.failed([shipped, why = copy.why](MessageLanguage language) {
      return fillMessage(MessageId::ShippedFileUnreadable, language,
                         {{"file", shipped.string()}, {"reason", why(language)}});
    });
    return;
  }
  if (copy.outcome == CopyResult::NotWritten) {
    outcome.failed([name, root = folder_.root(), why = copy.why](MessageLanguage language) {
      return fillMessage(MessageId::ShippedFileNotCopied, language,
                         {{"name", name}, {"folder", root.string()}, {"reason", why(language)}});
    });
    return;
  }
  // Another copy of the program, started at the same moment, was first: its file is as good.
  if (copy.outcome == CopyResult::AlreadyThere) return;
  outcome.copied = true;
}

void ShippedCopy::copyMissing(const std::vector<std::string>& names, Outcome& outcome) {
  for (const std::string& name : names)
    if (isFile(defaults_ / name)) copyFile(name, outcome);
}

void ShippedCopy::copyTheRest(Outcome& outcome) {
  if (!prepareFolder(outcome)) return;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(defaults_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (isFile(it->path()) && !contains(done_, name)) copyFile(name, outcome);
  }
  if (ec)
    outcome.failed([defaults = defaults_, error = ec.value()](MessageLanguage language) {
      return fillMessage(MessageId::ShippedFilesUnlisted, language,
                         {{"folder", defaults.string()}, {"reason", systemErrorText(error, language)}});
    });
  sync(outcome);
}

void ShippedCopy::sync(Outcome& outcome) {
  if (!outcome.copied || outcome.failure) return;
  const auto failedToSync = [&](MessageId step, int error) {
    outcome.failed([step, root = folder_.root(), error](MessageLanguage language) {
      return fillMessage(step, language, {{"folder", root.string()}, {"reason", systemErrorText(error, language)}});
    });
  };
  const int fd = ::open(folder_.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failedToSync(MessageId::FolderCannotOpen, errno);
  // One sync of the file system for the data of every file copied (those copied
  // at once too), then the folder's entries. Some file systems cannot sync a
  // folder at all (EINVAL): only a real failure counts.
  if (::syncfs(fd) != 0)
    failedToSync(MessageId::FolderCannotSync, errno);
  else if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
    failedToSync(MessageId::FolderCannotSync, errno);
  ::close(fd);
}

std::string ShippedCopy::copyNow(const std::vector<std::string>& names, MessageLanguage language) {
  // Before the thread starts: the list of names done is not shared yet.
  Outcome outcome;
  if (prepareFolder(outcome)) copyMissing(names, outcome);
  done_.insert(done_.end(), names.begin(), names.end());
  return report(outcome, language);
}

void ShippedCopy::copyTheRestMeanwhile() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    // The windows come first: the copy takes the processor when they leave it.
    [[maybe_unused]] const int niced = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
    copyTheRest(rest_);
  });
}

std::string ShippedCopy::finish(MessageLanguage language) {
  if (thread_.joinable())
    thread_.join();
  else
    copyTheRest(rest_);
  const std::string told = report(rest_, language);
  rest_ = {};
  return told;
}

std::string ShippedCopy::report(const Outcome& outcome, MessageLanguage language) const {
  const std::string failure = outcome.failure ? outcome.failure(language) : std::string();
  if (outcome.inTheWay.empty()) return failure;
  std::vector<std::string> names = outcome.inTheWay;
  std::sort(names.begin(), names.end());
  // Named in the singular or the plural.
  const MessageId id = names.size() == 1 ? MessageId::DataFileInTheWay : MessageId::DataFilesInTheWay;
  const std::string inTheWay =
      fillMessage(id, language, {{"names", quotedNameList(names, language)}, {"folder", folder_.root().string()}});
  if (failure.empty()) return inTheWay;
  return fillMessage(MessageId::TwoProblems, language, {{"first", failure}, {"second", inTheWay}});
}

}  // namespace sk
