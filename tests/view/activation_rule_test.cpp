/*
 * Tests judgeWindowActivation with a table of cases: the window awaited (or none), the window
 * reported and the milliseconds since. The cases pin the behaviour down: the awaited window always
 * confirms, and another window is stale only before kActivationGraceMs.
 */
#include "view/activation_rule.h"

#include <gtest/gtest.h>

namespace sk::view {
namespace {

// Only the objects' addresses are compared, so the fake forms need no members.
struct FakeForm {};
FakeForm menu, exercise;

struct Case {
  const char* name;
  const FakeForm* pending;
  const FakeForm* activated;
  std::int64_t elapsedMs;
  WindowActivation expected;
};

class ActivationRule : public testing::TestWithParam<Case> {};

TEST_P(ActivationRule, JudgesTheReportedWindow) {
  const Case& c = GetParam();
  EXPECT_EQ(judgeWindowActivation(c.pending, c.activated, c.elapsedMs), c.expected);
}

// The last argument names each generated test after Case::name. The two cases around
// kActivationGraceMs fix which side the boundary falls on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationRule,
    testing::Values(Case{"NothingAwaitedMeansTheUserChose", nullptr, &menu, 0, WindowActivation::ByUser},
                    Case{"TheAwaitedWindowConfirms", &exercise, &exercise, 10, WindowActivation::Confirmed},
                    Case{"TheAwaitedWindowConfirmsLate", &exercise, &exercise, 5000, WindowActivation::Confirmed},
                    Case{"AnOlderWindowSoonAfterIsStale", &exercise, &menu, 0, WindowActivation::Stale},
                    Case{"AnOlderWindowJustInsideTheGraceIsStale", &exercise, &menu, kActivationGraceMs - 1,
                         WindowActivation::Stale},
                    Case{"AtTheEndOfTheGraceTheUserChose", &exercise, &menu, kActivationGraceMs,
                         WindowActivation::ByUser},
                    Case{"LongAfterTheUserChose", &exercise, &menu, 60000, WindowActivation::ByUser}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk::view
