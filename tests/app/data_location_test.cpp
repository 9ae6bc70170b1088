// Which shipped data folder a program fills a new data folder from: the
// installed one beside it, or the source tree's while it runs from its build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/data_location.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  const char* programDir;  // below the fixture's folder
  const char* fromBinDir;  // the installed layout's path from bin to the data folder
  const char* expected;    // below the fixture's folder; "SOURCE" for the source tree's data
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ShippedDataDir : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skimtrak-layout-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* dir :
         {"src/data", "build/src/app", "build/tests/e2e", "build2/bin", "usr/bin", "usr/share/skimtrak",
          "build/stage/bin", "build/stage/share/skimtrak", "opt/bin", "games/lib/skimtrak", "games/share/skimtrak"})
      fs::create_directories(root_ / dir);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_P(ShippedDataDir, IsTheInstalledOneOrTheSourceTreesInsideTheBuildTree) {
  const Case& c = GetParam();
  const ShippedDataLayout layout{c.fromBinDir, root_ / "build", root_ / "src" / "data"};
  const fs::path expected = std::string(c.expected) == "SOURCE" ? layout.sourceDataDir : root_ / c.expected;
  EXPECT_EQ(shippedDataDirFor(root_ / c.programDir, layout), expected.lexically_normal());
}

const Case kCases[] = {
    {"ProgramInTheBuildTree", "build/src/app", "../share/skimtrak", "SOURCE"},
    {"TestInTheBuildTree", "build/tests/e2e", "../share/skimtrak", "SOURCE"},
    {"InstalledUnderAPrefix", "usr/bin", "../share/skimtrak", "usr/share/skimtrak"},
    {"InstalledInsideTheBuildTree", "build/stage/bin", "../share/skimtrak", "build/stage/share/skimtrak"},
    {"InstalledWithOtherDirectories", "games/lib/skimtrak", "../../share/skimtrak", "games/share/skimtrak"},
    // A folder whose name only starts like the build tree's is outside it.
    {"SiblingOfTheBuildTree", "build2/bin", "../share/skimtrak", "build2/share/skimtrak"},
    // Installed without its data: name where it belongs, never the source tree.
    {"InstalledWithoutData", "opt/bin", "../share/skimtrak", "opt/share/skimtrak"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedDataDir, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk
