#include "app/export_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "app/console.h"
#include "core/history_export.h"
#include "runtime/files.h"
#include "runtime/messages.h"

namespace sk {
namespace {

constexpr MessageLanguage kLanguage = MessageLanguage::English;

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// A closed standard stream would hand its number to the next file opened, and
// what is meant for the stream would go into that file: it gets /dev/null.
void plugClosedStandardStreams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (!isClosed(fd)) continue;
    const int plug = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (plug >= 0 && plug != fd) {
      ::dup2(plug, fd);
      ::close(plug);
    }
  }
}

bool namesStandardOutput(const std::string& file) {
  return file == "-" || file == "/dev/stdout" || file == "/dev/fd/1" || file == "/proc/self/fd/1";
}

int failed(const std::string& why) {
  printProblem(why);
  return kExportFailedExitStatus;
}

// Why the data folder cannot be exported from, or an empty text.
std::string dataFolderProblem(const std::filesystem::path& dataDir) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(dataDir, ec);
  if (status.type() == std::filesystem::file_type::not_found)
    return "cannot export the history: the data folder " + dataDir.string() + " does not exist";
  if (ec)
    return "cannot export the history: the data folder " + dataDir.string() + ": " +
           systemErrorText(ec.value(), kLanguage);
  if (status.type() != std::filesystem::file_type::directory)
    return "cannot export the history: " + dataDir.string() + " is not a folder";
  return {};
}

}  // namespace

int exportHistoryCommand(const CommandLine& commandLine, const std::string& defaultDataDir) {
  // Looked at before any file is opened, which could take its number.
  const bool outputClosed = isClosed(STDOUT_FILENO);
  plugClosedStandardStreams();
  if (outputClosed && namesStandardOutput(commandLine.exportFile))
    return failed("cannot write the history to standard output: it is closed");

  const std::filesystem::path dataDir = commandLine.dataDir.empty() ? defaultDataDir : commandLine.dataDir;
  if (const std::string problem = dataFolderProblem(dataDir); !problem.empty()) return failed(problem);
  const HistoryCsv csv = historyCsvOfFolder(dataDir, kLanguage);
  if (!csv.error.empty()) return failed("cannot read the history " + csv.error);
  // A damaged history: what could be read is written, and the export fails.
  const int status = csv.damage.empty() ? 0 : failed(csv.damage);

  if (commandLine.exportFile == "-") {
    if (const int error = writeAll(STDOUT_FILENO, csv.asOneText()); error != 0)
      return failed("cannot write the history to standard output: " + systemErrorText(error, kLanguage));
    return status;
  }
  // On the command line a pipe is waited on, as any program writing to it does.
  if (const auto failure = writeHistoryCsvFiles(commandLine.exportFile, csv, FolderSync::Now, kLanguage,
                                                NonFileTarget::WaitAndWriteInto))
    return failed(failure->reason);
  return status;
}

}  // namespace sk
