#pragma once
// The program's command line, read before Qt starts (so that --help and
// --version answer without a display). No Qt here.
#include <string>
#include <vector>

namespace sk {

struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, ExportHistory, Fail };
  Action action = Action::Run;
  std::string dataDir;     // empty: the per-user default
  std::string exportFile;  // ExportHistory: the CSV file to write, "-" for standard output
  std::string error;       // Fail: what was wrong, in one sentence
};

// Reads the arguments after the program name. Single-dash options (-platform
// NAME, -style NAME, ...) and the word after one of them belong to Qt and are
// left alone; every double-dash option must be one of ours.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The --help text: every option, and the default data folder.
std::string usageText(const std::string& defaultDataDir);

// What to print on standard error when the command line is wrong.
std::string commandLineErrorText(const CommandLine& commandLine);

// Exit status for a wrong command line, as usual for command-line programs.
constexpr int kUsageExitStatus = 2;
// Exit status when the history cannot be read or the CSV file not written.
constexpr int kExportFailedExitStatus = 1;

}  // namespace sk
