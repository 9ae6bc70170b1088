// The keyboard in every window, with the answer keys off: Escape closes the
// windows that are read or set (the exercises keep their own rule), Enter
// presses the focused button as Space does, the help text and the Score
// Summary scroll with the keys and take no typing, and Tab passes over the
// Recognition Span targets.
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <set>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "e2e/harness.h"
#include "help/about_speed_reading.h"
#include "mind/mind_board.h"
#include "mind/mind_imaging.h"
#include "mind/who_buys.h"
#include "scores/score_summary.h"
#include "setup/setup_screen.h"
#include "setup/training_options_window.h"
#include "span/recognition_span.h"
#include "view/progress_window.h"
#include "wordrec/word_recognition.h"

namespace sk::e2e {
namespace {

// The using-declarations make protected ProgramTest members public, because the row lambdas
// receive a KeyboardE2E& from outside the class and must call them.
class KeyboardE2E : public ProgramTest {
 public:
  // For the table's rows.
  using ProgramTest::app;
  using ProgramTest::click;
  using ProgramTest::isActive;
  using ProgramTest::openFromMenu;
  using ProgramTest::program;
  using ProgramTest::rt;
  using ProgramTest::waitFor;
  using ProgramTest::window;

  // A key as a person presses it: to the widget that has the window's focus.
  void press(QWidget* window, Qt::Key key) {
    require(window != nullptr, "no window for the key");
    // When nothing in the window has focus, the key goes to the window itself; processEvents then
    // lets its effect show before the next check.
    QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focused, key);
    QCoreApplication::processEvents();
  }
  // Enter on a control that has the focus.
  void enterOn(QWidget* window, const std::string& controlName) {
    QWidget* control = window->findChild<QWidget*>(QString::fromStdString(controlName));
    require(control != nullptr, controlName + " not found");
    control->setFocus(Qt::TabFocusReason);
    // Focus is required before Enter, so a control that refuses Tab focus fails here instead of
    // the key reaching some other widget.
    require(window->focusWidget() == control, controlName + " takes no focus");
    press(window, Qt::Key_Return);
  }
  // This is null until the Score Summary has opened the Progress window, which is why the rows and
  // the cleanup test it first.
  view::ProgressWindow* progress() { return program().progressWindow(); }
  // Each of the six steps clicks the slot that TargetSlots gives for the current step, then the
  // word button TargetButton names; after that the question window must come up.
  void startMindToTheQuestion() {
    click(MainMenu::kName, "MindI");
    require(waitFor([this] { return isActive(MindBoard::kName); }, 15000), "the board did not come up");
    MindBoard& board = rt().form<MindBoard>();
    MindState& mind = board.mind();
    for (int step = 1; step <= 6; ++step) {
      click(MindBoard::kName, board.slot(mind.TargetSlots[mind.step()]).name());
      click(MindBoard::kName, board.wordButton(mind.TargetButton).name());
    }
    require(waitFor([this] { return isActive(WhoBuys::kName); }), "the question did not come up");
  }
};

// One row per window. open brings the window up from the menu, and escapeCloses says whether
// Escape must leave it closed or hidden. The pressed condition is polled after Enter on the
// enterOn control.
struct WindowKeys {
  const char* name;
  std::function<void(KeyboardE2E&)> open;
  std::function<QWidget*(KeyboardE2E&)> window;
  bool escapeCloses;
  const char* enterOn;                        // the focused control Enter presses
  std::function<bool(KeyboardE2E&)> pressed;  // what that press did
};

TEST_F(KeyboardE2E, EscapeAndEnterInEveryWindow) {
  startProgram();
  app().settings.ReadTime = 1;
  // Both builders capture the form and button pointers by value, so the lambdas they return stay
  // valid inside the rows array.
  const auto formWindow = [](const char* form) { return [form](KeyboardE2E& t) { return t.window(form); }; };
  const auto fromMenu = [](const char* button, const char* form) {
    return [button, form](KeyboardE2E& t) { t.openFromMenu(button, form); };
  };
  // Each pressed condition looks for a change that only the Enter press causes: a counter reaching
  // a value, a window shown, or one unloaded. SpanTrials is set back to 0 after every row, so the
  // Recognition Span row checks for 1.
  const WindowKeys rows[] = {
      {"main menu", [](KeyboardE2E&) {}, formWindow(MainMenu::kName), false, "Setup",
       [](KeyboardE2E& t) { return t.isActive(SetupScreen::kName); }},
      {"Setup", fromMenu("Setup", SetupScreen::kName), formWindow(SetupScreen::kName), true, "Command2",
       [](KeyboardE2E& t) { return t.app().settings.SpanLength == 2; }},
      {"Training options",
       [](KeyboardE2E& t) {
         t.openFromMenu("Setup", SetupScreen::kName);
         t.click(SetupScreen::kName, "TrainingOptions");
         require(t.waitFor([&] { return t.isActive(TrainingOptionsWindow::kName); }), "no training options");
       },
       formWindow(TrainingOptionsWindow::kName), true, "Close",
       [](KeyboardE2E& t) { return !t.rt().isLoaded(TrainingOptionsWindow::kName); }},
      {"About Speed Reading", fromMenu("Sreading", AboutSpeedReading::kName), formWindow(AboutSpeedReading::kName),
       true, "Command6", [](KeyboardE2E& t) { return t.rt().form<AboutSpeedReading>().Text1.visible; }},
      {"Score Summary", fromMenu("ScoreSum", ScoreSummary::kName), formWindow(ScoreSummary::kName), true,
       "ProgressButton", [](KeyboardE2E& t) { return t.progress() && t.progress()->isVisible(); }},
      {"Progress",
       [](KeyboardE2E& t) {
         t.openFromMenu("ScoreSum", ScoreSummary::kName);
         t.click(ScoreSummary::kName, "ProgressButton");
         require(t.waitFor([&] { return t.progress() && t.progress()->isVisible(); }), "no Progress window");
       },
       [](KeyboardE2E& t) -> QWidget* { return t.progress(); }, true, "close",
       [](KeyboardE2E& t) { return !t.progress()->isVisible(); }},
      {"Recognition Span", fromMenu("Recogspan", RecognitionSpan::kName), formWindow(RecognitionSpan::kName), false,
       "Command5", [](KeyboardE2E& t) { return t.app().settings.SpanTrials == 1; }},
      {"Character Recognition", fromMenu("CharRec", CharacterRecognition::kName),
       formWindow(CharacterRecognition::kName), false, "Command1",
       [](KeyboardE2E& t) { return t.app().settings.CharTrials == 1; }},
      {"Word Recognition", fromMenu("WRecog", WordRecognition::kName), formWindow(WordRecognition::kName), false,
       "Command1", [](KeyboardE2E& t) { return t.app().settings.WordTrials == 1; }},
      {"Mind Imaging board",
       [](KeyboardE2E& t) {
         t.click(MainMenu::kName, "MindI");
         require(t.waitFor([&] { return t.isActive(MindBoard::kName); }, 15000), "the board did not come up");
       },
       formWindow(MindBoard::kName), false, "Picture5",
       [](KeyboardE2E& t) { return t.rt().form<MindBoard>().mind().MindAnswers == 1; }},
      {"Who is the buyer?", [](KeyboardE2E& t) { t.startMindToTheQuestion(); }, formWindow(WhoBuys::kName), false,
       "Picture2", [](KeyboardE2E& t) { return t.rt().form<MindBoard>().mind().MindAnswers == 13; }},
  };
  for (const WindowKeys& row : rows) {
    SCOPED_TRACE(row.name);
    // A HelperFailed from opening or pressing has already been reported by require, so the catch
    // only lets the cleanup run and the next row go ahead. An ASSERT failure still ends the whole
    // test.
    try {
      row.open(*this);
      // QPointer becomes null if Escape deletes the window, so the Escape check holds for a
      // deleted window as well as a hidden one.
      QPointer<QWidget> w = row.window(*this);
      ASSERT_TRUE(w);
      press(w, Qt::Key_Escape);
      pause(50);
      EXPECT_EQ(!w || !w->isVisible(), row.escapeCloses) << "Escape";
      // A window that Escape closed is opened again, so Enter can be tried on it.
      if (row.escapeCloses) {
        row.open(*this);
        w = row.window(*this);
        ASSERT_TRUE(w);
      }
      enterOn(w, row.enterOn);
      EXPECT_TRUE(waitFor([&] { return row.pressed(*this); }, 3000)) << "Enter on " << row.enterOn;
    } catch (const HelperFailed&) {
    }
    // Back to the menu alone for the next row.
    if (progress()) progress()->close();
    // Every form a row may have left loaded is closed, the sentence form included. Each window
    // comes before the one it was opened from: Training options before Setup, the question before
    // the board.
    for (const char* form : {TrainingOptionsWindow::kName, SetupScreen::kName, AboutSpeedReading::kName,
                             ScoreSummary::kName, RecognitionSpan::kName, CharacterRecognition::kName,
                             WordRecognition::kName, WhoBuys::kName, MindBoard::kName, "Senten"})
      if (rt().isLoaded(form)) rt().userClose(rt().form(form));
    app().settings.SpanTrials = 0;
    // The menu must be the active form again before the next row, or the test stops.
    ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  }
  EXPECT_TRUE(rt().isLoaded(MainMenu::kName));
  EXPECT_FALSE(rt().ended());
  // No row may have produced a program message, since the messages were collected rather than
  // shown.
  EXPECT_TRUE(messages.empty());
}

TEST_F(KeyboardE2E, TheHelpTextAndTheScoresScrollWithTheKeysAndTakeNoTyping) {
  startProgram();
  struct Box {
    const char* menuButton;
    const char* form;
    const char* showText;  // the button that fills the box, if any
  };
  // About Speed Reading needs Command6 to fill its box, while the Score Summary shows its text at
  // once.
  for (const Box& b :
       {Box{"Sreading", AboutSpeedReading::kName, "Command6"}, Box{"ScoreSum", ScoreSummary::kName, nullptr}}) {
    SCOPED_TRACE(b.form);
    openFromMenu(b.menuButton, b.form);
    if (b.showText) click(b.form, b.showText);
    auto* edit = window(b.form)->findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(edit, nullptr);
    // Reached with Tab like the buttons.
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    // A small window, so that the text is longer than the box.
    atSize(b.form, designSize(b.form), [&] {
      edit->setFocus(Qt::TabFocusReason);
      QScrollBar* bar = edit->verticalScrollBar();
      ASSERT_GT(bar->maximum(), 0);
      const QString before = edit->toPlainText();
      // The model text is captured as well, so that a keystroke which changed the control but not
      // the widget would also be caught.
      const std::string modelBefore = static_cast<TextBox*>(rt().form(b.form).findControl("Text1"))->text();
      QTest::keyClick(edit, Qt::Key_PageDown);
      const int afterPage = bar->value();
      // PageDown must move the bar off the top; the two Down presses must not move it back.
      EXPECT_GT(afterPage, 0);
      QTest::keyClick(edit, Qt::Key_Down);
      QTest::keyClick(edit, Qt::Key_Down);
      EXPECT_GE(bar->value(), afterPage);
      QTest::keyClick(edit, Qt::Key_PageUp);
      // PageUp must leave the bar no lower than after PageDown.
      EXPECT_LT(bar->value(), afterPage + 1);
      QTest::keyClicks(edit, "typed");
      // If typing were accepted, "typed" followed by Backspace would leave "type" in the text, so
      // equality with before shows that the keys were refused.
      QTest::keyClick(edit, Qt::Key_Backspace);
      EXPECT_EQ(edit->toPlainText(), before);
      EXPECT_EQ(static_cast<TextBox*>(rt().form(b.form).findControl("Text1"))->text(), modelBefore);
    });
    // Each window is closed through the runtime, and the menu must return before the next box.
    rt().userClose(rt().form(b.form));
    ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(KeyboardE2E, TabPassesOverTheRecognitionSpanTargets) {
  startProgram();
  openFromMenu("Recogspan", RecognitionSpan::kName);
  QWidget* w = window(RecognitionSpan::kName);
  // Focus starts on Command1, and twelve Tab presses walk the window's focus chain, collecting the
  // name of every widget reached.
  widget(RecognitionSpan::kName, "Command1")->setFocus(Qt::TabFocusReason);
  std::set<std::string> reached;
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
    reached.insert(w->focusWidget()->objectName().toStdString());
  }
  // The answer buttons must all be reached, and none of the target buttons may ever get the focus.
  for (const char* answer : {"Command1", "Command5", "Command6"}) EXPECT_TRUE(reached.count(answer)) << answer;
  for (const char* target : {"Command3", "Command4", "Command7", "Command8"})
    EXPECT_FALSE(reached.count(target)) << target;
  EXPECT_EQ(app().settings.SpanTrials, 0);  // Tab answers nothing
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
