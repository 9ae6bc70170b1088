/*
 * Drives Runtime through its form lifecycle with fake clock, host, sound, printer and random
 * services. Forms are registered by name with factories; each LoggingForm appends "name:Event" to
 * a shared log, and the tests compare that log with the expected event order. Other tests show
 * that end() stops handlers held in a wait or a message, and that waits sleep to the clock's next
 * whole second. They also show that clicks need a visible, enabled control, that intervals wrap at
 * midnight, and that TextBox raises change only for new text.
 */
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "support/fakes.h"

namespace sk {
namespace {

using test::FakeClock;
using test::FakeHost;

// A form that logs its events as "name:Event".
class LoggingForm : public Form {
 public:
  // log_ refers to a vector the caller owns, which must outlive the form.
  LoggingForm(Runtime& rt, const std::string& name, std::vector<std::string>& log) : Form(rt, name), log_(log) {}
  Button Command1{*this, "Command1"};
  int counter = 0;  // a form-level value: starts anew after an unload
  // Each hook runs after its event is logged, so a test can block or re-enter the runtime from
  // inside that event.
  std::function<void()> duringLoad, duringActivate, duringUnload;

  void onLoad() override {
    log_.push_back(name() + ":Load");
    if (duringLoad) duringLoad();
  }
  void onActivate() override {
    log_.push_back(name() + ":Activate");
    if (duringActivate) duringActivate();
  }
  void onDeactivate() override { log_.push_back(name() + ":Deactivate"); }
  void onUnload() override {
    log_.push_back(name() + ":Unload");
    if (duringUnload) duringUnload();
  }

 private:
  std::vector<std::string>& log_;
};

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    for (const char* name : {"A", "B", "C"})
      rt.registerForm(name, [this, name](Runtime& r) { return std::make_unique<LoggingForm>(r, name, log); });
  }
  // The static_cast holds because every factory registered in the constructor makes a LoggingForm.
  LoggingForm& form(const char* name) { return static_cast<LoggingForm&>(rt.form(name)); }
  void show(const char* name) {
    // Showing inside dispatch runs it as an event handler would, the way the other calls do.
    rt.dispatch([&] { rt.show(name); });
  }

  FakeClock clock;
  test::ScriptedRandom random;
  test::BeepCounter sound;
  test::RecordingPrinter printer;
  FakeHost host{clock};
  // Runtime takes the fakes declared above it, so they are already constructed when it is.
  Runtime rt{Services{clock, random, sound, printer, host, DataFolder("/nonexistent")}};
  std::vector<std::string> log;
};

TEST_F(RuntimeTest, ShowLoadsThenActivatesAndDeactivatesTheOldFormFirst) {
  show("A");
  show("B");
  // The new form loads before the old one deactivates, and is activated last.
  EXPECT_EQ(log, (std::vector<std::string>{"A:Load", "A:Activate", "B:Load", "A:Deactivate", "B:Activate"}));
  EXPECT_EQ(rt.activeForm(), &form("B"));
  log.clear();
  show("B");  // already active: nothing happens
  EXPECT_TRUE(log.empty());
}

TEST_F(RuntimeTest, HidingTheActiveFormActivatesTheTopmostVisibleOne) {
  show("A");
  show("B");
  show("C");
  log.clear();
  rt.dispatch([&] { rt.hide(form("C")); });
  // Hiding keeps the form loaded; activation passes to B, the visible form shown most recently.
  EXPECT_EQ(log, (std::vector<std::string>{"C:Deactivate", "B:Activate"}));
  EXPECT_TRUE(form("C").loaded());
  EXPECT_FALSE(form("C").visible());
  log.clear();
  rt.dispatch([&] { rt.hide(form("A")); });  // not active: no events
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(rt.activeForm(), &form("B"));
}

TEST_F(RuntimeTest, UserSwitchingWindowsActivatesButOnlyForAnotherVisibleForm) {
  show("A");
  show("B");
  log.clear();
  rt.userActivate(form("A"));
  EXPECT_EQ(log, (std::vector<std::string>{"B:Deactivate", "A:Activate"}));
  log.clear();
  rt.userActivate(form("A"));  // coming back from another application: nothing
  rt.dispatch([&] { rt.hide(form("B")); });
  rt.userActivate(form("B"));  // hidden: nothing
  EXPECT_TRUE(log.empty());
}

TEST_F(RuntimeTest, UnloadRunsUnloadWithoutDeactivateAndTheNextShowStartsAfresh) {
  show("A");
  show("B");
  form("B").counter = 7;
  log.clear();
  rt.userClose(form("B"));
  // Closing runs Unload without Deactivate, and the next visible form is activated.
  EXPECT_EQ(log, (std::vector<std::string>{"B:Unload", "A:Activate"}));
  EXPECT_FALSE(rt.isLoaded("B"));
  show("B");
  EXPECT_EQ(form("B").counter, 0);
  EXPECT_EQ(host.unloads, (std::vector<std::string>{"B"}));
}

TEST_F(RuntimeTest, EndDuringAWaitStopsTheInterruptedHandler) {
  bool codeAfterWaitRan = false;
  form("A").duringLoad = [&] {
    rt.waitUntil([] { return false; });  // would wait for ever
    codeAfterWaitRan = true;
  };
  host.duringWait.push_back([] {});
  // The first entry is empty, so end() comes on the second step of the wait.
  host.duringWait.push_back([&] { rt.dispatch([&] { rt.end(); }); });
  show("A");
  EXPECT_FALSE(codeAfterWaitRan);
  EXPECT_TRUE(rt.ended());
  EXPECT_TRUE(host.quitCalled);
  // Nothing runs any more.
  log.clear();
  rt.click(form("A").Command1);
  show("B");
  EXPECT_TRUE(log.empty());
}

TEST_F(RuntimeTest, EndWhileAMessageIsOpenStopsTheHandlerThatRaisedIt) {
  bool codeAfterMessageRan = false;
  form("A").duringLoad = [&] {
    rt.message("the first");
    codeAfterMessageRan = true;
  };
  host.duringMessage.push_back([&] { rt.dispatch([&] { rt.end(); }); });
  show("A");
  EXPECT_TRUE(rt.ended());
  EXPECT_FALSE(codeAfterMessageRan);
  EXPECT_EQ(host.messages, std::vector<std::string>{"the first"});
}

TEST_F(RuntimeTest, ACloseWhileTheFormsOwnUnloadWaitsOnAMessageIsTheSameClose) {
  show("A");
  form("A").duringUnload = [&] { rt.message("could not save"); };
  host.duringMessage.push_back([&] { rt.userClose(form("A")); });
  rt.userClose(form("A"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:Unload"), 1);
  EXPECT_FALSE(rt.isLoaded("A"));
}

TEST_F(RuntimeTest, WaitsLetTimePassInsteadOfSpinning) {
  const double start = clock.now;
  rt.dispatch([&] { rt.waitUntil([&] { return clock.now - start >= 3; }); });
  EXPECT_GE(clock.now - start, 3);
  // The fake host advances the clock on each sleep, so the three seconds take few sleeps.
  EXPECT_LE(host.waits, 4);  // one sleep to each whole second of the clock, not a busy loop
}

TEST_F(RuntimeTest, AWaitSleepsToTheClocksNextWholeSecondAndTheModelStaysAsItWas) {
  // At 7.25 s, s0 is 7 and the wait needs second 9. The first sleep is 0.755 s, to 8.005; the
  // second is 1 s, to 9.005.
  clock.setTime(12, 0, 7.25);
  const int s0 = clock.secondOfMinute();
  show("A");
  const std::uint64_t before = rt.modelVersion();
  std::uint64_t during = 0;
  host.duringWait.push_back([&] { during = rt.modelVersion(); });
  rt.waitUntil([&] { return clock.secondOfMinute() - s0 >= 2; });
  ASSERT_EQ(host.sleeps.size(), 2u);
  EXPECT_NEAR(host.sleeps[0], 0.755, 1e-9);  // to 12:00:08, and a little past it
  EXPECT_NEAR(host.sleeps[1], 1.0, 1e-9);    // from just past 8 to just past 9
  // during is taken at the last wait step, so the version stayed the same throughout the wait.
  EXPECT_EQ(during, before) << "a wait changes nothing the windows show";
  rt.click(form("A").Command1);
  EXPECT_GT(rt.modelVersion(), before) << "an event may have";
}

TEST_F(RuntimeTest, ClicksReachOnlyVisibleEnabledControlsAndErrorsBecomeMessages) {
  show("A");
  int clicks = 0;
  form("A").Command1.onClick = [&] { ++clicks; };
  rt.click(form("A").Command1);
  // The disabled click and the hidden click never reach onClick, so only the first click counts.
  form("A").Command1.enabled = false;
  rt.click(form("A").Command1);
  form("A").Command1.enabled = true;
  form("A").Command1.visible = false;
  rt.click(form("A").Command1);
  EXPECT_EQ(clicks, 1);
  form("A").Command1.visible = true;
  // The thrown exception does not escape click; its what() text shows up in a message.
  form("A").Command1.onClick = [] { throw std::runtime_error("broken"); };
  rt.click(form("A").Command1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("broken"), std::string::npos);
}

TEST(Clock, IntervalsAcrossMidnightGetTheDayAddedBack) {
  EXPECT_DOUBLE_EQ(elapsedSeconds(100, 103.5), 3.5);
  // 2 - 86399 is negative, so a day is added: 2 - 86399 + 86400 = 3.
  EXPECT_DOUBLE_EQ(elapsedSeconds(86399, 2), 3);
}

TEST(TextBoxModel, SettingADifferentTextRaisesChange) {
  FakeClock clock;
  FakeHost host{clock};
  test::ScriptedRandom random;
  test::BeepCounter sound;
  test::RecordingPrinter printer;
  Runtime rt{Services{clock, random, sound, printer, host, DataFolder("/nonexistent")}};
  Form form(rt, "F");
  TextBox box(form, "Text1");
  int changes = 0;
  box.onChange = [&] { ++changes; };
  box.setText("10");
  // Setting the same text again raises no change; "10", "10", " " gives two.
  box.setText("10");
  box.setText(" ");
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace sk
