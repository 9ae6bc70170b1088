#include <QLabel>
#include <QPushButton>
#include <QRubberBand>
#include <QTest>
#include <QWindow>

#include <cstdio>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "span/recognition_span.h"

namespace sk::e2e {
namespace {

class SpanE2E : public ProgramTest {
 protected:
  std::string text(const char* control) {
    auto* button = widget<QPushButton>(RecognitionSpan::kName, control);
    return button ? button->text().toStdString() : std::string();
  }
  // The answer button that shows the target, found as a person would: the one
  // whose string stands on one of the two pairs of symbol buttons.
  std::string answerShowingTheTarget() {
    std::string found;
    int matches = 0;
    for (const char* answer : {"Command1", "Command5", "Command6"}) {
      const std::string caption = text(answer);
      const bool onPair = caption == text("Command3") ||
                          (widget(RecognitionSpan::kName, "Command7")->isVisible() && caption == text("Command7"));
      if (onPair) {
        found = answer;
        ++matches;
      }
    }
    EXPECT_EQ(matches, 1);
    return found;
  }
};

TEST_F(SpanE2E, AShortRunFromTheMenuRecordsWhatWasAnswered) {
  useFakeClock();
  startProgram();
  Settings& s = app().settings;
  s.Repetitions = 2;
  s.SpanLength = 2;
  s.SpanX2 = 1;
  s.Reader = 2;
  s.RecordScores = 2;
  s.Background = 1;
  s.FontChoice = 1;
  app().scores.cell(1, 2, 3) = 0.25;
  app().scores.cell(2, 2, 3) = 9;

  click(MainMenu::kName, "Recogspan");
  ASSERT_TRUE(waitFor([this] { return isActive(RecognitionSpan::kName); }));
  QWidget* spanWindow = window(RecognitionSpan::kName);
  EXPECT_TRUE(spanWindow->isMaximized());
  EXPECT_EQ(spanWindow->windowTitle().toStdString(), "Recognition Span");
  auto& form = rt().form<RecognitionSpan>();

  // A press on a target button without moving is a click: the lower pair widens.
  const int span = form.Command3.left - form.Command4.left;
  click(RecognitionSpan::kName, "Command4");
  EXPECT_EQ(form.Command3.left - form.Command4.left, span + 100);

  click(RecognitionSpan::kName, answerShowingTheTarget());
  auto* score = widget<QLabel>(RecognitionSpan::kName, "Label2");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->text().toStdString(),
            app().ui(UiEntry::ScoreLine) + " = 100.00%\n" + app().ui(UiEntry::TimeLine) + " = 0.000");
  screenshot(RecognitionSpan::kName, "span-1920x1080.png");
  screenshotAtDesignSize(RecognitionSpan::kName, "span-design-size.png");

  // Whole seconds summed at every answer: 2.25 s counts 2, then 2 + 1.75 counts 4.
  advanceClock(2.25);
  click(RecognitionSpan::kName, answerShowingTheTarget());
  advanceClock(1.75);
  click(RecognitionSpan::kName, answerShowingTheTarget());
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  EXPECT_FALSE(spanWindow->isVisible());
  EXPECT_EQ(s.SpanTrials, 3);
  EXPECT_EQ(s.SpanCorrect, 3);
  // Row SpanLength 2, column of reader 2 without "X 2".
  EXPECT_DOUBLE_EQ(app().scores.cell(1, 2, 3), 1.0);
  EXPECT_EQ(form.timing().TotalTime, 4);
  EXPECT_DOUBLE_EQ(app().scores.cell(2, 2, 3), 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(app().scores.cell(1, 2, 4), 0.0);

  // The same exercise with "X 2": the target stands on the upper pair first.
  s.SpanX2 = 2;
  click(MainMenu::kName, "Recogspan");
  ASSERT_TRUE(waitFor([this] { return isActive(RecognitionSpan::kName); }));
  EXPECT_TRUE(widget(RecognitionSpan::kName, "Command7")->isVisible());
  click(RecognitionSpan::kName, answerShowingTheTarget());
  screenshot(RecognitionSpan::kName, "span-x2-1920x1080.png");
  screenshotAtDesignSize(RecognitionSpan::kName, "span-x2-design-size.png");
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(SpanE2E, DraggingShowsWhereTheButtonWillLand) {
  startProgram();
  click(MainMenu::kName, "Recogspan");
  ASSERT_TRUE(waitFor([this] { return isActive(RecognitionSpan::kName); }));
  QWidget* spanWindow = window(RecognitionSpan::kName);
  QWindow* handle = spanWindow->windowHandle();
  auto* left = widget<QPushButton>(RecognitionSpan::kName, "Command4");
  auto& form = rt().form<RecognitionSpan>();

  // Grab the button right of its middle and drag it to the left, over the empty window.
  const QPoint grab = left->geometry().center() + QPoint(left->width() / 4, 0);
  const QPoint drop = grab - QPoint(left->width(), -left->height());
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grab);
  QTest::mouseMove(handle, grab - QPoint(10, 0));
  QTest::mouseMove(handle, drop);
  QCoreApplication::processEvents();
  QRubberBand* outline = spanWindow->findChild<QRubberBand*>();
  ASSERT_NE(outline, nullptr);
  ASSERT_TRUE(outline->isVisible());
  EXPECT_EQ(outline->geometry().left(), drop.x()) << "the outline's left edge is at the pointer";
  EXPECT_EQ(outline->geometry().top(), left->y()) << "a drop keeps the button's height";
  EXPECT_EQ(outline->size(), left->size());
  screenshot(RecognitionSpan::kName, "span-dragging-1920x1080.png");

  const QRect shown = outline->geometry();
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, drop);
  QCoreApplication::processEvents();
  EXPECT_FALSE(outline->isVisible());
  EXPECT_EQ(form.Command3.left + form.Command4.left, 8500);
  EXPECT_NEAR(left->x(), shown.left(), 1) << "the button lands where the outline stood";
  EXPECT_EQ(left->y(), shown.top());
}

TEST_F(SpanE2E, AnOpenExerciseWithItsClockLeavesTheProcessorIdle) {
  startProgram();
  click(MainMenu::kName, "Recogspan");
  ASSERT_TRUE(waitFor([this] { return isActive(RecognitionSpan::kName); }));
  pause(200);
  const double share = idleCpuShare(3000);
  std::printf("Recognition Span open for 3 s: %.2f %% of a core\n", share * 100);
  // Catches a spinning loop or a repaint storm; a quiet window uses well under 1 %.
  EXPECT_LT(share, 0.05);
}

}  // namespace
}  // namespace sk::e2e
