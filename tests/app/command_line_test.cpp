// The command line is read before Qt starts: our options are checked strictly,
// Qt's single-dash options pass through untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace sk {
namespace {

using Action = CommandLine::Action;

// One row of the table: the arguments after the program name, the action parseCommandLine must
// return, and either the folder a Run must keep or a phrase a Fail's error must hold; the field
// that does not apply stays empty.
struct Case {
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  std::string dataDir;        // Run: the folder chosen
  std::string errorContains;  // Fail: a word the error must name
};

// gtest prints a parameter with this overload, so a failing case is shown by its name rather than
// as raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ParseCommandLine : public ::testing::TestWithParam<Case> {};

// dataDir is compared only for Run and the error only for Fail, so for ShowHelp and ShowVersion
// the folder is not checked; that is why HelpAfterFolder can list "" although "--data-dir d" came
// first.
TEST_P(ParseCommandLine, GivesTheActionTheFolderAndAClearError) {
  const Case& c = GetParam();
  const CommandLine result = parseCommandLine(c.arguments);
  EXPECT_EQ(result.action, c.action);
  if (c.action == Action::Run) {
    EXPECT_EQ(result.dataDir, c.dataDir);
  }
  if (c.action == Action::Fail) {
    // A substring match, so the expected phrase may be only part of a longer message, e.g.
    // "unknown option --colour".
    EXPECT_NE(result.error.find(c.errorContains), std::string::npos) << result.error;
    // The printed form of the error: rfind with position 0 tests that it starts with "skimtrak: ",
    // and it must point to --help and end in a newline.
    const std::string text = commandLineErrorText(result);
    EXPECT_EQ(text.rfind("skimtrak: ", 0), 0u) << text;
    EXPECT_NE(text.find("--help"), std::string::npos) << "points to the help: " << text;
    EXPECT_EQ(text.back(), '\n');
  } else {
    EXPECT_TRUE(result.error.empty()) << result.error;
  }
}

// The rows fix the parser's rules: a later --data-dir replaces an earlier one, single-dash Qt
// options pass wherever they stand outside our option's value, --help wins over what came before,
// and a value that looks like an option, even after "=", is refused as a folder, with "./-x" as
// the way to name a dash folder.
const Case kCases[] = {
    {"Nothing", {}, Action::Run, "", ""},
    {"DataDirWithSpace", {"--data-dir", "/tmp/x"}, Action::Run, "/tmp/x", ""},
    {"DataDirWithEquals", {"--data-dir=/tmp/x y"}, Action::Run, "/tmp/x y", ""},
    {"DataDirLastOneWins", {"--data-dir", "a", "--data-dir=b"}, Action::Run, "b", ""},
    {"DataDirRelative", {"--data-dir", "./-odd"}, Action::Run, "./-odd", ""},
    {"QtPlatformPassesThrough", {"-platform", "offscreen", "--data-dir", "d"}, Action::Run, "d", ""},
    {"QtStyleAfterOurs", {"--data-dir", "d", "-style", "Fusion"}, Action::Run, "d", ""},
    {"QtFlagAlone", {"-reverse"}, Action::Run, "", ""},
    {"Help", {"--help"}, Action::ShowHelp, "", ""},
    {"ShortHelp", {"-h"}, Action::ShowHelp, "", ""},
    {"HelpAfterFolder", {"--data-dir", "d", "--help"}, Action::ShowHelp, "", ""},
    {"Version", {"--version"}, Action::ShowVersion, "", ""},
    {"DataDirWithoutValue", {"--data-dir"}, Action::Fail, "", "--data-dir needs a folder"},
    {"DataDirEmpty", {"--data-dir", ""}, Action::Fail, "", "--data-dir needs a folder"},
    {"DataDirEqualsEmpty", {"--data-dir="}, Action::Fail, "", "--data-dir needs a folder"},
    {"DataDirFollowedByOption", {"--data-dir", "--version"}, Action::Fail, "", "--data-dir needs a folder"},
    {"DataDirFollowedByQtOption", {"--data-dir", "-platform", "xcb"}, Action::Fail, "", "--data-dir needs a folder"},
    // One rule for a value after "=" and after a blank: what looks like an
    // option is not a folder, and the error tells how to name one that begins
    // with a dash.
    {"DataDirEqualsDashName", {"--data-dir=-x"}, Action::Fail, "", "write ./-x for a folder of that name"},
    {"DataDirDashName", {"--data-dir", "-x"}, Action::Fail, "", "write ./-x for a folder of that name"},
    {"DataDirEqualsOption", {"--data-dir=--version"}, Action::Fail, "", "--data-dir needs a folder"},
    {"DataDirEqualsLoneDash", {"--data-dir=-"}, Action::Fail, "", "--data-dir needs a folder"},
    {"DataDirLoneDash", {"--data-dir", "-"}, Action::Fail, "", "--data-dir needs a folder"},
    {"DataDirEqualsDotSlashDashName", {"--data-dir=./-x"}, Action::Run, "./-x", ""},
    {"UnknownOption", {"--colour"}, Action::Fail, "", "unknown option --colour"},
    {"UnknownAfterGoodOnes", {"--data-dir", "d", "--verbose"}, Action::Fail, "", "unknown option --verbose"},
    {"AbbreviatedOption", {"--data", "d"}, Action::Fail, "", "unknown option --data"},
    {"DoubleDashAlone", {"--"}, Action::Fail, "", "unknown option --"},
    {"HelpWithValue", {"--help=all"}, Action::Fail, "", "--help takes no value"},
    {"VersionWithValue", {"--version=2"}, Action::Fail, "", "--version takes no value"},
    {"FileName", {"notes.txt"}, Action::Fail, "", "unexpected argument \"notes.txt\""},
    {"LoneDash", {"-"}, Action::Fail, "", "unexpected argument \"-\""},
    {"EmptyArgument", {""}, Action::Fail, "", "unexpected argument \"\""},
};

// Each instance is named after Case::name, so the names must be unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Arguments, ParseCommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// usageText is given the default folder and must show it inside "(default: ...)" next to every
// option and the exit status.
TEST(UsageText, DescribesEveryOptionAndTheDefaultFolder) {
  const std::string text = usageText("/home/ann/.local/share/skimtrak");
  for (const char* expected : {"--data-dir DIR", "--help", "-h,", "--version", "-platform NAME",
                               "(default: /home/ann/.local/share/skimtrak)", "Exit status"}) {
    // Each failed search is tagged with the fragment it looked for.
    SCOPED_TRACE(expected);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace sk
