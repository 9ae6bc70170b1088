// --export-history on the command line: the file to write (or "-" for standard
// output), with the data folder, and clear errors for a missing value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace sk {
namespace {

using Action = CommandLine::Action;

// One row: the arguments, the action expected, and the file, folder and error phrase the result
// must carry; an empty file or folder means the parser must leave it empty.
struct ExportCase {
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  std::string exportFile;
  std::string dataDir;
  std::string errorContains;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ExportOption : public ::testing::TestWithParam<ExportCase> {};

// Unlike the plain command-line test, the file and folder are compared for every action, so a Fail
// must leave both empty and ShowHelp keeps whatever was read before it.
TEST_P(ExportOption, NamesTheFileAndTheFolder) {
  const ExportCase& c = GetParam();
  const CommandLine result = parseCommandLine(c.arguments);
  EXPECT_EQ(result.action, c.action);
  EXPECT_EQ(result.exportFile, c.exportFile);
  EXPECT_EQ(result.dataDir, c.dataDir);
  if (c.action == Action::Fail) {
    EXPECT_NE(result.error.find(c.errorContains), std::string::npos) << result.error;
  } else {
    EXPECT_TRUE(result.error.empty()) << result.error;
  }
}

// A lone "-" means standard output and is taken as the file name, while any other value beginning
// with a dash, after "=" or a blank, is refused; "./" lets such a name through, e.g. "./--help".
// --data-dir may come before or after, and --help wins over an export already read but keeps its
// file name "x.csv".
const ExportCase kExportCases[] = {
    {"File", {"--export-history", "runs.csv"}, Action::ExportHistory, "runs.csv", "", ""},
    {"FileWithEquals", {"--export-history=my runs.csv"}, Action::ExportHistory, "my runs.csv", "", ""},
    {"StandardOutput", {"--export-history", "-"}, Action::ExportHistory, "-", "", ""},
    {"StandardOutputWithEquals", {"--export-history=-"}, Action::ExportHistory, "-", "", ""},
    {"WithDataDirBefore", {"--data-dir", "d", "--export-history", "-"}, Action::ExportHistory, "-", "d", ""},
    {"WithDataDirAfter", {"--export-history", "x.csv", "--data-dir=d"}, Action::ExportHistory, "x.csv", "d", ""},
    {"HelpWins", {"--export-history", "x.csv", "--help"}, Action::ShowHelp, "x.csv", "", ""},
    {"NoValue", {"--export-history"}, Action::Fail, "", "", "--export-history needs a file name"},
    {"EmptyValue", {"--export-history", ""}, Action::Fail, "", "", "--export-history needs a file name"},
    {"EqualsEmpty", {"--export-history="}, Action::Fail, "", "", "--export-history needs a file name"},
    {"FollowedByOption",
     {"--export-history", "--data-dir", "d"},
     Action::Fail,
     "",
     "",
     "--export-history needs a file name"},
    {"Abbreviated", {"--export", "x.csv"}, Action::Fail, "", "", "unknown option --export"},
    // One rule for a value after "=" and after a blank: an option is not a file
    // name (no file named "--help" is written); a lone "-" is standard output.
    {"EqualsOption", {"--export-history=--help"}, Action::Fail, "", "", "--export-history needs a file name"},
    {"EqualsDashName", {"--export-history=-x.csv"}, Action::Fail, "", "", "write ./-x.csv for a file"},
    {"DashName", {"--export-history", "-x.csv"}, Action::Fail, "", "", "write ./-x.csv for a file"},
    {"EqualsDotSlashOption", {"--export-history=./--help"}, Action::ExportHistory, "./--help", "", ""},
};

// Each instance is named after ExportCase::name, so the names must be unique.
INSTANTIATE_TEST_SUITE_P(Arguments, ExportOption, ::testing::ValuesIn(kExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fragments cover the option's syntax, what "-" means and the sentence on exit status 1.
TEST(UsageText, DescribesTheExport) {
  const std::string text = usageText("/home/ann/.local/share/skimtrak");
  for (const char* expected : {"--export-history FILE.csv", "- for standard output", "1 when the history"}) {
    SCOPED_TRACE(expected);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace sk
