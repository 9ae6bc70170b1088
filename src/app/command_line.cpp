#include "app/command_line.h"

#include <optional>
#include <string_view>

namespace sk {
namespace {

constexpr std::string_view kDataDir = "--data-dir";
constexpr std::string_view kExportHistory = "--export-history";

CommandLine failure(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::Fail;
  result.error = std::move(error);
  return result;
}

CommandLine missingFolder() { return failure("--data-dir needs a folder name, as in --data-dir DIR"); }
CommandLine missingExportFile() {
  return failure("--export-history needs a file name, as in --export-history FILE.csv (- for standard output)");
}

// The value of an option given as "--name VALUE" or "--name=VALUE": nullopt when
// arg is not that option; an empty value when it was left out. A following
// option means the value was left out, not a value named "--help"; a lone "-"
// is a value (standard output).
std::optional<std::string> optionValue(std::string_view name, const std::vector<std::string>& arguments,
                                       std::size_t& i) {
  const std::string_view arg = arguments[i];
  if (arg == name) {
    if (i + 1 >= arguments.size()) return std::string();
    const std::string& next = arguments[i + 1];
    if (next.empty() || (next[0] == '-' && next != "-")) return std::string();
    return arguments[++i];
  }
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
    return std::string(arg.substr(name.size() + 1));
  return std::nullopt;
}

bool isQtOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-' && arg[1] != '-'; }

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  bool afterQtOption = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    const bool mayBeQtValue = afterQtOption;
    afterQtOption = false;
    if (arg == "--help" || arg == "-h") {
      result.action = CommandLine::Action::ShowHelp;
      return result;
    }
    if (arg == "--version") {
      result.action = CommandLine::Action::ShowVersion;
      return result;
    }
    if (arg == kDataDir) {
      // A following option means the folder was left out, not a folder named "--help".
      if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1][0] == '-') return missingFolder();
      result.dataDir = arguments[++i];
    } else if (arg.substr(0, kDataDir.size() + 1) == std::string(kDataDir) + "=") {
      result.dataDir = arg.substr(kDataDir.size() + 1);
      if (result.dataDir.empty()) return missingFolder();
    } else if (auto file = optionValue(kExportHistory, arguments, i)) {
      if (file->empty()) return missingExportFile();
      result.action = CommandLine::Action::ExportHistory;
      result.exportFile = *file;
    } else if (arg.substr(0, 7) == "--help=" || arg.substr(0, 10) == "--version=") {
      return failure("option " + std::string(arg.substr(0, arg.find('='))) + " takes no value");
    } else if (arg.substr(0, 2) == "--") {
      return failure("unknown option " + std::string(arg));
    } else if (isQtOption(arg)) {
      afterQtOption = true;  // -platform offscreen: the next word is Qt's too
    } else if (!mayBeQtValue) {
      return failure("unexpected argument \"" + std::string(arg) + "\": Skimtrak opens no files");
    }
  }
  return result;
}

std::string usageText(const std::string& defaultDataDir) {
  return "Usage: skimtrak [--data-dir DIR] [Qt options]\n"
         "       skimtrak [--data-dir DIR] --export-history FILE.csv\n"
         "A desktop trainer for speed reading, in English and French.\n"
         "\n"
         "Options:\n"
         "  --data-dir DIR  keep the settings, the scores and the exercise material in\n"
         "                  the folder DIR; it is created and filled with the shipped\n"
         "                  files when needed, and files already there are kept\n"
         "                  (default: " +
         defaultDataDir +
         ")\n"
         "  --export-history FILE.csv\n"
         "                  write the history of every recorded run, all readers, to\n"
         "                  FILE.csv (- for standard output) as CSV and exit, without\n"
         "                  opening a window\n"
         "  -h, --help      show this help and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "Options with one dash are Qt's own and are passed on to it, for example\n"
         "  -platform NAME  the windowing system to use (xcb, wayland, offscreen)\n"
         "\n"
         "Exit status: 0 when the trainer is closed normally or the history is\n"
         "written, 1 when the history cannot be read or the file not written, 2 when\n"
         "the command line is wrong.\n";
}

std::string commandLineErrorText(const CommandLine& commandLine) {
  return "skimtrak: " + commandLine.error + "\nTry \"skimtrak --help\" for the options.\n";
}

}  // namespace sk
