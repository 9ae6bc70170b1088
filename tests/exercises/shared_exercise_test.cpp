// What Recognition Span, Character Recognition and Word Recognition share around
// their trials, checked once for each of them: the clock label, the background
// picture of the setting, the labels hidden when scores are not recorded and the
// answer times on the monotonic clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <type_traits>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "span/recognition_span.h"
#include "support/test_app.h"
#include "wordrec/word_recognition.h"

namespace sk::test {
namespace {

template <class Exercise>
class SharedExercise : public testing::Test {
 protected:
  // The menu first, as after a start (the settings file read), then the test's
  // own settings, then the exercise as its menu button opens it.
  static Exercise& open(TestApp& t, const std::function<void(Settings&)>& configure) {
    t.show(MainMenu::kName);
    t.host.messages.clear();
    configure(t.app->settings);
    return t.show<Exercise>();
  }
  // An answer button that is on screen in every layout.
  static Button& anAnswer(Exercise& f) {
    if constexpr (std::is_same_v<Exercise, RecognitionSpan>)
      return f.Command1;
    else
      return f.slotButton(1);
  }
  // Away to the menu and back: a new run.
  static void reactivate(TestApp& t, Exercise& f) {
    t.rt->userActivate(t.rt->form<MainMenu>());
    t.rt->userActivate(f);
  }
};

using Exercises = testing::Types<RecognitionSpan, CharacterRecognition, WordRecognition>;
TYPED_TEST_SUITE(SharedExercise, Exercises);

TYPED_TEST(SharedExercise, TheClockLabelShowsTheTimeOfDayFromTheLoadAndOnEveryTick) {
  TestApp t;
  auto& f = this->open(t, [&](Settings&) { t.clock.setTime(9, 5, 7); });
  EXPECT_EQ(f.Label1.caption, "09:05:07") << "before the first tick";
  EXPECT_EQ(f.Timer1.intervalMs, 1000);
  EXPECT_TRUE(f.Timer1.enabled);
  t.clock.setTime(23, 59, 59.6);
  t.tick(f.Timer1);
  EXPECT_EQ(f.Label1.caption, "23:59:59");
}

TYPED_TEST(SharedExercise, AWallClockStepDuringARunLeavesItsRecordedTimeAsPlayed) {
  // Three answers 15 s apart, the clock going back an hour (the end of summer
  // time) in the first interval and forward an hour in the second.
  TestApp t;
  auto& f = this->open(t, [&](Settings& s) {
    s.RecordScores = 2;
    s.Repetitions = 10;
    s.Reader = 1;
    s.SpanX2 = s.CharX2 = s.WordX2 = 1;  // column 1
    t.clock.setTime(2, 59, 50);
  });
  t.click(this->anAnswer(f));
  t.clock.advance(5);
  t.clock.stepWallClock(-3600);
  t.clock.advance(10);
  t.click(this->anAnswer(f));
  t.clock.advance(7);
  t.clock.stepWallClock(3600);
  t.clock.advance(8);
  t.click(this->anAnswer(f));
  EXPECT_EQ(f.timing().TotalTime, 30);
  EXPECT_NE(f.Label2.caption.find(" = 10.000"), std::string::npos) << f.Label2.caption;
  t.closeWindow(f);
  bool recorded = false;
  for (int row = 1; row <= ScoreTable::kRows; ++row)
    if (t.app->scores.cell(2, row, 1) != 0) {
      EXPECT_EQ(t.app->scores.cell(2, row, 1), 10) << "row " << row;
      recorded = true;
    }
  EXPECT_TRUE(recorded);
}

TYPED_TEST(SharedExercise, TheBackgroundPictureFollowsTheSetting) {
  const struct {
    double first, second;  // Background at the first and at the next activation
    bool removeNatural;
    const char* shown;
  } cases[] = {
      {1, 1, false, "bknat.bmp"},
      {3, 3, false, "bktec.bmp"},
      {2, 2, false, ""},
      // A setting without a picture of its own leaves the one shown before.
      {1, 2, false, "bknat.bmp"},
      {2, 4, false, ""},
      // A missing picture leaves the plain colour, without a message.
      {1, 1, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second << (c.removeNatural ? ", no bknat.bmp" : ""));
    TestApp t;
    if (c.removeNatural) t.removeFile("bknat.bmp");
    auto& f = this->open(t, [&](Settings& s) { s.Background = c.first; });
    t.app->settings.Background = c.second;
    this->reactivate(t, f);
    EXPECT_EQ(std::filesystem::path(f.picture).filename().string(), c.shown);
    EXPECT_TRUE(t.host.messages.empty());
  }
}

TYPED_TEST(SharedExercise, WithoutRecordingBothLabelsStayHiddenWhileTheFormIsLoaded) {
  TestApp t;
  auto& f = this->open(t, [](Settings& s) { s.RecordScores = 1; });
  EXPECT_FALSE(f.Label1.visible);
  EXPECT_FALSE(f.Label2.visible);
  t.app->settings.RecordScores = 2;
  this->reactivate(t, f);
  EXPECT_FALSE(f.Label1.visible) << "recording again does not bring them back";
  EXPECT_FALSE(f.Label2.visible);
  t.closeWindow(f);
  auto& reloaded = t.show<TypeParam>();
  EXPECT_TRUE(reloaded.Label1.visible) << "a new load shows them";
  EXPECT_TRUE(reloaded.Label2.visible);
}

}  // namespace
}  // namespace sk::test
