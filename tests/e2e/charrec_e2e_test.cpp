/*
 * Runs the character recognition exercise inside the program from the main menu. The short run
 * sets the settings, then answers by clicking the visible slot button whose text equals the target
 * button's text. It moves a fake clock between answers and, once the menu is back, checks the
 * counters, the score cells and the total time. The screenshot test opens each of the three
 * layouts with and without "X 2". It checks that every visible button lies inside the window and
 * saves a picture, then takes one more of the right layout with "X 2" at the design size.
 */
#include <QLabel>
#include <QPushButton>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "e2e/harness.h"

namespace sk::e2e {
namespace {

class CharRecE2E : public ProgramTest {
 protected:
  CharacterRecognition& exercise() { return rt().form<CharacterRecognition>(); }

  // The name of the answer button whose text on screen is the target's.
  std::string buttonShowingTheTarget() {
    // Command2 shows the target; its text on screen is what an answer must match.
    const QString target = widget<QPushButton>(CharacterRecognition::kName, "Command2")->text();
    std::string found;
    // Slots run from 1 to kSlots; hidden buttons are skipped, and a second match fails the test
    // but the later name is still returned.
    for (int slot = 1; slot <= CharacterRecognition::kSlots; ++slot) {
      const std::string name = exercise().slotButton(slot).name();
      auto* button = widget<QPushButton>(CharacterRecognition::kName, name);
      if (button && button->isVisible() && button->text() == target) {
        EXPECT_TRUE(found.empty()) << "two answers show the target";
        found = name;
      }
    }
    return found;
  }

  void openExercise() { openFromMenu("CharRec", CharacterRecognition::kName); }
};

TEST_F(CharRecE2E, ShortRunFromTheMenuRecordsWhatWasAnswered) {
  // The fake clock is installed before the program starts, so each advanceClock(1.5) makes the
  // next answer take exactly 1.5 s.
  useFakeClock();
  startProgram();
  Settings& s = app().settings;
  s.CharLayout = 2;
  s.CharX2 = 2;
  s.CharSymbolKind = 2;
  s.CharLength = 2;
  s.Reader = 1;
  s.RecordScores = 2;
  s.Repetitions = 2;
  openExercise();
  QWidget* window = this->window(CharacterRecognition::kName);
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(window->windowTitle().toStdString(), "Character Recognition");
  auto* scoreLabel = widget<QLabel>(CharacterRecognition::kName, "Label2");
  ASSERT_NE(scoreLabel, nullptr);
  EXPECT_TRUE(scoreLabel->isVisible());
  EXPECT_TRUE(window->rect().contains(scoreLabel->geometry())) << "the score label is cut off";

  // Three answers; only the first two are followed by 1.5 s of fake time, and the third ends the
  // run.
  for (int answer = 0; answer < 3; ++answer) {
    const std::string name = buttonShowingTheTarget();
    ASSERT_FALSE(name.empty()) << "no answer shows the target";
    // At the second answer one right answer of one has been scored, so the label shows 100.00%.
    if (answer == 1) {
      EXPECT_NE(scoreLabel->text().indexOf("100.00%"), -1) << scoreLabel->text().toStdString();
    }
    click(CharacterRecognition::kName, name);
    if (answer < 2) advanceClock(1.5);
  }
  // The menu coming back to the front is the sign that the run ended.
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); })) << "the menu did not come back";
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(s.CharTrials, 3);
  EXPECT_EQ(s.CharCorrect, 3);
  // Right layout, digits: row 7; reader 1 with "X 2": column 2.
  EXPECT_EQ(app().scores.cell(1, 7, 2), 1.0);
  // Two timed answers of 1.5 s, the sum rounded half to even at each: 2, then 4.
  EXPECT_EQ(exercise().timing().TotalTime, 4);
  // Trace: TotalTime 4 over CharTrials 3 gives 4/3 in the time table's cell for row 7, column 2.
  EXPECT_DOUBLE_EQ(app().scores.cell(2, 7, 2), 4.0 / 3.0);
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(CharRecE2E, ScreenshotsOfTheThreeLayoutsWithAndWithoutX2) {
  startProgram();
  const char* layoutNames[] = {"left", "right", "vertical"};
  for (int layout = 1; layout <= 3; ++layout) {
    for (int x2 = 1; x2 <= 2; ++x2) {
      app().settings.CharLayout = layout;
      app().settings.CharX2 = x2;
      // Only the right layout uses symbol kind 2, and the length follows the layout number, 1 to
      // 3.
      app().settings.CharSymbolKind = layout == 2 ? 2 : 1;
      app().settings.CharLength = layout;
      openExercise();
      QWidget* window = this->window(CharacterRecognition::kName);
      for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
          // geometry() is relative to the parent, so this compares each button against the
          // window's own rectangle starting at 0,0.
          EXPECT_TRUE(window->rect().contains(button->geometry())) << button->objectName().toStdString();
        }
      }
      screenshot(CharacterRecognition::kName,
                 std::string("charrec-") + layoutNames[layout - 1] + (x2 == 2 ? "-x2" : "") + "-1920x1080.png");
      // Hiding the exercise returns to the menu, which must be in front before the next
      // combination opens the exercise again.
      rt().hide(exercise());
      ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
    }
  }
  // The widest layout once more, in a window of the design size.
  app().settings.CharLayout = 2;
  app().settings.CharX2 = 2;
  openExercise();
  screenshotAtDesignSize(CharacterRecognition::kName, "charrec-right-x2-design-size.png");
}

}  // namespace
}  // namespace sk::e2e
