#include "app/command_line.h"

#include <optional>
#include <string_view>

namespace sk {
namespace {

// An option of ours that takes a value, and what it calls the value.
struct ValueOption {
  std::string_view name;
  std::string_view what;   // "a folder name, as in --data-dir DIR"
  std::string_view thing;  // "folder"
  bool loneDashIsAValue;   // "-" means standard output
};

constexpr ValueOption kDataDir{"--data-dir", "a folder name, as in --data-dir DIR", "folder", false};
constexpr ValueOption kExportHistory{
    "--export-history", "a file name, as in --export-history FILE.csv (- for standard output)", "file", true};

CommandLine failure(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::Fail;
  result.error = std::move(error);
  return result;
}

// A value may not look like an option: "--export-history --help" and
// "--export-history=--help" are both a file name left out, not a file named
// "--help". A lone "-" is a value where the option takes it.
bool isAValue(std::string_view value, const ValueOption& option) {
  if (value.empty()) return false;
  if (value == "-") return option.loneDashIsAValue;
  return value[0] != '-';
}

// The value of the option at arguments[i], given as "--name VALUE" or
// "--name=VALUE" (the same rule for both): nullopt when arguments[i] is not
// that option, an error when the value is missing or is not a value.
struct OptionValue {
  std::string value;
  std::string error;
};
std::optional<OptionValue> optionValue(const ValueOption& option, const std::vector<std::string>& arguments,
                                       std::size_t& i) {
  const std::string_view arg = arguments[i];
  std::string_view value;
  if (arg == option.name) {
    if (i + 1 < arguments.size()) value = arguments[i + 1];
    // What is not a value stays an argument of its own.
    if (isAValue(value, option)) ++i;
  } else if (arg.size() > option.name.size() && arg.substr(0, option.name.size()) == option.name &&
             arg[option.name.size()] == '=') {
    value = arg.substr(option.name.size() + 1);
  } else {
    return std::nullopt;
  }
  if (isAValue(value, option)) return OptionValue{std::string(value), {}};
  std::string error = std::string(option.name) + " needs " + std::string(option.what);
  if (!value.empty())
    error += "; \"" + std::string(value) + "\" is taken for an option (write ./" + std::string(value) + " for a " +
             std::string(option.thing) + " of that name)";
  return OptionValue{{}, error};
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
    if (auto folder = optionValue(kDataDir, arguments, i)) {
      if (!folder->error.empty()) return failure(folder->error);
      result.dataDir = folder->value;
    } else if (auto file = optionValue(kExportHistory, arguments, i)) {
      if (!file->error.empty()) return failure(file->error);
      result.action = CommandLine::Action::ExportHistory;
      result.exportFile = file->value;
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
         "                  write the history of every recorded run and reading test,\n"
         "                  all readers, to FILE.csv and the answers of the runs to\n"
         "                  FILE-answers.csv (- for standard output, the answers\n"
         "                  after an empty line) as CSV and exit, without opening\n"
         "                  a window\n"
         "  -h, --help      show this help and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "Options with one dash are Qt's own and are passed on to it, for example\n"
         "  -platform NAME  the windowing system to use (xcb, wayland, offscreen)\n"
         "\n"
         "Exit status: 0 when the trainer is closed normally or the history is\n"
         "written, 1 when the history cannot be read, the file not written or the\n"
         "data folder does not exist, 2 when the command line is wrong.\n";
}

std::string commandLineErrorText(const CommandLine& commandLine) {
  return "skimtrak: " + commandLine.error + "\nTry \"skimtrak --help\" for the options.\n";
}

}  // namespace sk
