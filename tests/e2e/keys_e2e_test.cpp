// Answers from the keyboard and the flash of the target in the real program.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "setup/setup_screen.h"
#include "setup/training_options_window.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

class KeysE2E : public ProgramTest {
 protected:
  void press(const std::string& formName, Qt::Key key) {
    QWidget* w = window(formName);
    ASSERT_NE(w, nullptr) << formName;
    // Where the focus is, as a person's key press goes: a focused button first.
    QWidget* focused = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(focused, key);
  }
  view::ButtonView* button(const char* name) { return widget<view::ButtonView>(RecognitionSpan::kName, name); }
  void saveNow(const std::string& formName, const std::string& fileName) {
    const auto path = screenshotDir() / fileName;
    ASSERT_TRUE(window(formName)->grab().save(QString::fromStdString(path.string()), "PNG")) << path;
  }
};

Qt::Key keyOfSlot(int slot) { return static_cast<Qt::Key>(Qt::Key_0 + slot); }

TEST_F(KeysE2E, ARecognitionSpanRunAnsweredFromTheKeyboardWithAFlashRecordsItsCells) {
  // The test's clock: the answers come 2 s and 3 s after the ones before them.
  useFakeClock();
  startProgram();
  Settings& s = app().settings;
  s.Repetitions = 2;
  s.SpanLength = 2;
  s.SpanX2 = 1;
  s.Reader = 1;
  s.RecordScores = 2;
  TrainingOptions& o = app().options;
  o.answerKeys = true;
  o.keyHints = true;
  o.flash = true;
  o.exposureMs = 100;

  click(MainMenu::kName, "Recogspan");
  ASSERT_TRUE(waitFor([this] { return isActive(RecognitionSpan::kName); }));
  auto& form = rt().form<RecognitionSpan>();
  // The first trial's target goes blank after its exposure; the answers stay.
  ASSERT_TRUE(waitFor([this] { return flashIsOver(*button("Command3")); }, 3000));
  EXPECT_TRUE(button("Command4")->captionHidden());
  EXPECT_FALSE(button("Command1")->captionHidden());
  EXPECT_EQ(widget<QLabel>(RecognitionSpan::kName, "ExposureLabel")->text().toStdString(), "Exposure = 100 ms");

  // The answer keys are taken before a focused button sees them: an arrow
  // answers, it does not move the focus.
  widget(RecognitionSpan::kName, "Command6")->setFocus();
  const int firstSlot = form.spanTargetSlot();
  press(RecognitionSpan::kName, firstSlot == 1 ? Qt::Key_Left : firstSlot == 2 ? Qt::Key_Down : Qt::Key_Right);
  EXPECT_EQ(s.SpanTrials, 1);
  EXPECT_EQ(s.SpanCorrect, 1);
  // The next trial's target is on screen at once, for its exposure.
  EXPECT_FALSE(button("Command3")->captionHidden());
  saveNow(RecognitionSpan::kName, "flash-target-shown.png");
  ASSERT_TRUE(waitFor([this] { return flashIsOver(*button("Command3")); }, 3000));
  saveNow(RecognitionSpan::kName, "flash-target-cleared.png");

  advanceClock(2);
  press(RecognitionSpan::kName, keyOfSlot(form.spanTargetSlot()));
  EXPECT_EQ(widget<QLabel>(RecognitionSpan::kName, "Label2")->text().toStdString(),
            app().ui(UiEntry::ScoreLine) + " = 100.00%\n" + app().ui(UiEntry::TimeLine) + " = 1.000");  // (0 + 2) / 2
  advanceClock(3);
  press(RecognitionSpan::kName, keyOfSlot(form.spanTargetSlot() % 3 + 1));  // a wrong one
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  EXPECT_EQ(s.SpanTrials, 3);
  EXPECT_EQ(s.SpanCorrect, 2);
  // Two letters, reader 1 without "X 2": row 2, column 1, as for a run answered
  // with the mouse; the first answer is not timed.
  EXPECT_DOUBLE_EQ(app().scores.cell(1, 2, 1), 2.0 / 3);
  EXPECT_DOUBLE_EQ(app().scores.cell(2, 2, 1), (0 + 2 + 3) / 3.0);
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

TEST_F(KeysE2E, EscapeClosesTheExerciseWindow) {
  startProgram();
  app().options.answerKeys = true;
  click(MainMenu::kName, "CharRec");
  ASSERT_TRUE(waitFor([this] { return isActive("ChaRec"); }));
  press("ChaRec", Qt::Key_Escape);
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  EXPECT_FALSE(rt().isLoaded("ChaRec"));
  closeProgram();
}

TEST_F(KeysE2E, TheTrainingOptionsOpenFromSetupInBothLanguages) {
  startProgram();
  openFromMenu("Setup", SetupScreen::kName);
  screenshot(SetupScreen::kName, "setup-with-training-options-en.png");
  click(SetupScreen::kName, "TrainingOptions");
  ASSERT_TRUE(waitFor([this] { return isActive(TrainingOptionsWindow::kName); }));
  EXPECT_EQ(window(TrainingOptionsWindow::kName)->windowTitle().toStdString(), "Training options");
  click(TrainingOptionsWindow::kName, "AnswerKeys");
  click(TrainingOptionsWindow::kName, "KeyHints");
  click(TrainingOptionsWindow::kName, "Flash");
  EXPECT_TRUE(app().options.answerKeys && app().options.keyHints && app().options.flash);
  screenshot(TrainingOptionsWindow::kName, "training-options-en.png");
  EXPECT_TRUE(captionsCheck(TrainingOptionsWindow::kName).empty());

  rt().userClose(rt().form(TrainingOptionsWindow::kName));
  ASSERT_TRUE(waitFor([this] { return isActive(SetupScreen::kName); }));
  click(SetupScreen::kName, "Command34");  // French
  screenshot(SetupScreen::kName, "setup-with-training-options-fr.png");
  click(SetupScreen::kName, "TrainingOptions");
  ASSERT_TRUE(waitFor([this] { return isActive(TrainingOptionsWindow::kName); }));
  EXPECT_EQ(window(TrainingOptionsWindow::kName)->windowTitle().toStdString(), "Options d’entraînement");
  screenshot(TrainingOptionsWindow::kName, "training-options-fr.png");
  EXPECT_TRUE(captionsCheck(TrainingOptionsWindow::kName).empty());
  EXPECT_TRUE(messages.empty());
  closeProgram();
  // Written beside the settings file when the program closed.
  EXPECT_NE(readDataFile("options.ini").find("flash = on"), std::string::npos);
}

}  // namespace
}  // namespace sk::e2e
