// Where the program looks for the Progress window's module, and what it says
// when the module is not there.
#include "app/progress_module_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/test_app.h"

namespace sk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(ProgressModule, TheInstalledPlaceComesBeforeTheProgramsOwnFolder) {
  EXPECT_THAT(progressModuleCandidates("/usr/bin", "../lib/x86_64-linux-gnu/skimtrak"),
              ElementsAre("/usr/lib/x86_64-linux-gnu/skimtrak/skimtrak-progress.so", "/usr/bin/skimtrak-progress.so"));
}

TEST(ProgressModule, WithoutTheModuleThereIsNoWindowAndTheReasonSaysWhereItWasLookedFor) {
  static int argc = 1;
  static char name[] = "progress_module_loader_test";
  static char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  test::TestApp t;
  // This test's folder holds no module.
  const ProgressWindowOrProblem made = makeProgressWindowFromModule(*t.app);
  EXPECT_EQ(made.window, nullptr);
  EXPECT_THAT(made.problem, HasSubstr("skimtrak-progress.so is not installed beside the program"));
}

}  // namespace
}  // namespace sk
