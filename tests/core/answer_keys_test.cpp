// Answers from the keyboard: each key of an exercise stands for one answer
// control and runs its click, with the same judging, counting, timing and beeps.
#include "core/answer_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charrec/character_recognition.h"
#include "mind/mind_fixture.h"
#include "span/recognition_span.h"
#include "wordrec/word_recognition.h"

namespace sk {
namespace {

using test::TestApp;

// The five windows that take answer keys. MindBoard and MindQuestion are two stages of one Mind
// Imaging run.
enum class Exercise { Span, CharRec, WordRec, MindBoard, MindQuestion };

// Opens the exercise from the menu with the answer keys on ("X 2" on, so that
// every answer control is shown) and returns the window that takes the keys.
Form& open(TestApp& t, Exercise exercise) {
  t.show(MainMenu::kName);
  MainMenu& menu = t.rt->form<MainMenu>();
  Settings& s = t.app->settings;
  // Setting "X 2" on for all three exercises shows every answer control, so each key row finds a
  // visible control.
  s.SpanX2 = s.CharX2 = 2;
  s.WordX2 = 2;
  // Twenty repetitions keep a run from ending within the two answers each test gives.
  s.Repetitions = 20;
  // Set before the menu click, so the exercise window opens with the answer keys on.
  t.app->options.answerKeys = true;
  switch (exercise) {
    case Exercise::Span:
      t.click(menu.Recogspan);
      return t.rt->form<RecognitionSpan>();
    case Exercise::CharRec:
      t.click(menu.CharRec);
      return t.rt->form<CharacterRecognition>();
    case Exercise::WordRec:
      t.click(menu.WRecog);
      return t.rt->form<WordRecognition>();
    case Exercise::MindBoard:
      test::startRunFromMenu(t);
      return test::boardOf(t);
    case Exercise::MindQuestion:
      test::startRunFromMenu(t);
      // Six answered steps move the Mind Imaging run on to its question window.
      for (int step = 1; step <= 6; ++step) test::answerStep(t, true, true);
      return test::questionOf(t);
  }
  // Reached only for a value outside the enumerators.
  throw std::logic_error("no such exercise");
}

// What a person can tell about the run after two answers.
struct Outcome {
  std::vector<std::string> clicked;  // controls whose click ran
  int beeps = 0;
  std::vector<std::string> labels;  // captions of the window's labels: the score line and its times
  // The defaulted == lets EXPECT_EQ compare two whole outcomes. PrintTo, found by gtest through
  // argument-dependent lookup, prints them on failure.
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "clicked";
  for (const auto& c : o.clicked) *os << " " << c;
  *os << ", " << o.beeps << " beeps, labels";
  for (const auto& l : o.labels) *os << " [" << l << "]";
}

struct KeyRow {
  const char* name;
  Exercise exercise;
  Key key;
  const char* control;
};

// Starts a fresh app, opens the exercise and wraps every clickable control so that its name is
// logged before its own handler runs. It then answers twice, 1.25 s and 2.5 s apart, by key or by
// click, and returns what was seen. Both ways use the same clock steps, so the time labels can
// match exactly.
Outcome twoAnswers(Exercise exercise, Key key, const char* controlName, bool byKey) {
  TestApp t;
  Form& form = open(t, exercise);
  Control* control = form.findControl(controlName);
  EXPECT_NE(control, nullptr) << controlName;
  // A missing control fails the expectation above and yields an empty Outcome, which then fails
  // the non-empty check in the caller.
  if (!control) return {};
  Outcome outcome;
  // Which answer control ran, by whatever means.
  for (Control* c : form.controls()) {
    if (!c->onClick) continue;
    // Each wrapper keeps its own copy of the old handler and so calls it exactly once. Every
    // clickable control is wrapped, not just the row's, so a key that fires some other control
    // shows up in clicked.
    c->onClick = [&outcome, c, handler = c->onClick] {
      outcome.clicked.push_back(c->name());
      handler();
    };
  }
  // Beeps are counted only from here, so any sound made while opening is excluded.
  const int beepsBefore = t.sound.beeps;
  for (double seconds : {1.25, 2.5}) {
    t.clock.advance(seconds);
    // keyPress returns whether the window took the key; each key answer must be taken.
    if (byKey)
      EXPECT_TRUE(t.rt->keyPress(form, key));
    else
      t.click(*control);
  }
  outcome.beeps = t.sound.beeps - beepsBefore;
  for (Control* c : form.controls())
    if (c->kind() == ControlKind::Label) outcome.labels.push_back(static_cast<Label*>(c)->caption);
  return outcome;
}

class KeyToAnswerControl : public ::testing::TestWithParam<KeyRow> {};

// Each row runs twice in separate apps, once by key and once by click. The first control clicked
// must be the row's control, and the whole Outcome (clicks, beeps, label captions) must match
// between the two.
TEST_P(KeyToAnswerControl, IsTheSameEventAsAClickOnTheControl) {
  const KeyRow& row = GetParam();
  const Outcome byKey = twoAnswers(row.exercise, row.key, row.control, true);
  const Outcome byClick = twoAnswers(row.exercise, row.key, row.control, false);
  ASSERT_FALSE(byKey.clicked.empty()) << "the key answered nothing";
  EXPECT_EQ(byKey.clicked.front(), row.control);
  EXPECT_EQ(byKey, byClick);
}

// Test names come from the rows' names, so names must be unique within each instantiation.
std::string rowName(const ::testing::TestParamInfo<KeyRow>& info) { return info.param.name; }

// Digits 1 to 3 and the Left, Down and Right arrows map to the same three answers: Command1,
// Command5 and Command6.
INSTANTIATE_TEST_SUITE_P(RecognitionSpan, KeyToAnswerControl,
                         ::testing::Values(KeyRow{"Key1", Exercise::Span, Key::Digit1, "Command1"},
                                           KeyRow{"Key2", Exercise::Span, Key::Digit2, "Command5"},
                                           KeyRow{"Key3", Exercise::Span, Key::Digit3, "Command6"},
                                           KeyRow{"ArrowLeft", Exercise::Span, Key::Left, "Command1"},
                                           KeyRow{"ArrowDown", Exercise::Span, Key::Down, "Command5"},
                                           KeyRow{"ArrowRight", Exercise::Span, Key::Right, "Command6"}),
                         rowName);

// Digits 1 to 9 and then 0 map to the ten answer slots. Command2 shows the target and has no key.
INSTANTIATE_TEST_SUITE_P(CharacterRecognition, KeyToAnswerControl,
                         ::testing::Values(KeyRow{"Key1", Exercise::CharRec, Key::Digit1, "Command1"},
                                           KeyRow{"Key2", Exercise::CharRec, Key::Digit2, "Command3"},
                                           KeyRow{"Key3", Exercise::CharRec, Key::Digit3, "Command4"},
                                           KeyRow{"Key4", Exercise::CharRec, Key::Digit4, "Command5"},
                                           KeyRow{"Key5", Exercise::CharRec, Key::Digit5, "Command6"},
                                           KeyRow{"Key6", Exercise::CharRec, Key::Digit6, "Command7"},
                                           KeyRow{"Key7", Exercise::CharRec, Key::Digit7, "Command8"},
                                           KeyRow{"Key8", Exercise::CharRec, Key::Digit8, "Command9"},
                                           KeyRow{"Key9", Exercise::CharRec, Key::Digit9, "Command10"},
                                           KeyRow{"Key0", Exercise::CharRec, Key::Digit0, "Command11"}),
                         rowName);

// Eight keys map to Command1 and Command3 to Command9.
INSTANTIATE_TEST_SUITE_P(WordRecognition, KeyToAnswerControl,
                         ::testing::Values(KeyRow{"Key1", Exercise::WordRec, Key::Digit1, "Command1"},
                                           KeyRow{"Key2", Exercise::WordRec, Key::Digit2, "Command3"},
                                           KeyRow{"Key3", Exercise::WordRec, Key::Digit3, "Command4"},
                                           KeyRow{"Key4", Exercise::WordRec, Key::Digit4, "Command5"},
                                           KeyRow{"Key5", Exercise::WordRec, Key::Digit5, "Command6"},
                                           KeyRow{"Key6", Exercise::WordRec, Key::Digit6, "Command7"},
                                           KeyRow{"Key7", Exercise::WordRec, Key::Digit7, "Command8"},
                                           KeyRow{"Key8", Exercise::WordRec, Key::Digit8, "Command9"}),
                         rowName);

// Digit 1 maps to Word1 and digits 2 to 6 to Command2 to Command6. Q, W and E map to the top
// pictures 1, 3 and 5, and A, S and D to the bottom pictures 4, 6 and 7.
INSTANTIATE_TEST_SUITE_P(MindImagingBoard, KeyToAnswerControl,
                         ::testing::Values(KeyRow{"Key1", Exercise::MindBoard, Key::Digit1, "Word1"},
                                           KeyRow{"Key2", Exercise::MindBoard, Key::Digit2, "Command2"},
                                           KeyRow{"Key3", Exercise::MindBoard, Key::Digit3, "Command3"},
                                           KeyRow{"Key4", Exercise::MindBoard, Key::Digit4, "Command4"},
                                           KeyRow{"Key5", Exercise::MindBoard, Key::Digit5, "Command5"},
                                           KeyRow{"Key6", Exercise::MindBoard, Key::Digit6, "Command6"},
                                           KeyRow{"KeyQTopLeft", Exercise::MindBoard, Key::Q, "Picture1"},
                                           KeyRow{"KeyWTopMiddle", Exercise::MindBoard, Key::W, "Picture3"},
                                           KeyRow{"KeyETopRight", Exercise::MindBoard, Key::E, "Picture5"},
                                           KeyRow{"KeyABottomLeft", Exercise::MindBoard, Key::A, "Picture4"},
                                           KeyRow{"KeySBottomMiddle", Exercise::MindBoard, Key::S, "Picture6"},
                                           KeyRow{"KeyDBottomRight", Exercise::MindBoard, Key::D, "Picture7"}),
                         rowName);

INSTANTIATE_TEST_SUITE_P(MindImagingQuestion, KeyToAnswerControl,
                         ::testing::Values(KeyRow{"Key1", Exercise::MindQuestion, Key::Digit1, "Picture1"},
                                           KeyRow{"Key2", Exercise::MindQuestion, Key::Digit2, "Picture2"},
                                           KeyRow{"Key3", Exercise::MindQuestion, Key::Digit3, "Picture3"}),
                         rowName);

// With answer keys off, keyPress returns false even for Escape. No trial is counted, the window
// stays open and no hint is set.
TEST(AnswerKeys, OffByDefaultTheyDoNothing) {
  TestApp t;
  t.show(MainMenu::kName);
  t.click(t.rt->form<MainMenu>().Recogspan);
  auto& span = t.rt->form<RecognitionSpan>();
  EXPECT_FALSE(t.rt->keyPress(span, Key::Digit1));
  EXPECT_FALSE(t.rt->keyPress(span, Key::Escape));
  EXPECT_EQ(t.app->settings.SpanTrials, 0);
  EXPECT_TRUE(span.visible());
  EXPECT_TRUE(span.Command1.keyHint.empty());
}

TEST(AnswerKeys, AKeyForAHiddenButtonDoesNothing) {
  TestApp t;
  Form& form = open(t, Exercise::CharRec);
  // X2 is switched to 1, then the menu and the exercise are activated again to start a run with
  // five shown answers.
  t.app->settings.CharX2 = 1;
  t.rt->userActivate(t.rt->form<MainMenu>());
  t.rt->userActivate(form);  // a new run with five answers
  // Digit6 belongs to the hidden Command7. The key is taken, returning true, but no trial is
  // counted.
  EXPECT_TRUE(t.rt->keyPress(form, Key::Digit6)) << "the window has a use for the key";
  EXPECT_EQ(t.app->settings.CharTrials, 0);
  EXPECT_TRUE(t.rt->keyPress(form, Key::Digit5));
  EXPECT_EQ(t.app->settings.CharTrials, 1);
  // Q maps to no control of this window, so keyPress returns false.
  EXPECT_FALSE(t.rt->keyPress(form, Key::Q)) << "no meaning here";
}

TEST(AnswerKeys, EscapeClosesTheExerciseWindowAndTheRunIsRecorded) {
  TestApp t;
  Form& form = open(t, Exercise::WordRec);
  t.app->settings.RecordScores = 2;
  ASSERT_TRUE(t.rt->keyPress(form, Key::Digit1));
  t.clock.advance(2);
  ASSERT_TRUE(t.rt->keyPress(form, Key::Digit2));
  // The share is taken from the counted right answers, so the test needs no knowledge of which
  // answers were right. The time cell is 2 s over 2 answers, the first being untimed.
  const double share = double(t.app->settings.WordCorrect) / 2;
  EXPECT_TRUE(t.rt->keyPress(form, Key::Escape));
  // Escape unloads the exercise window and records the run.
  EXPECT_FALSE(t.rt->isLoaded(WordRecognition::kName));
  // Easy words, no synonym, reader 1 with "X 2": row 10, column 2.
  EXPECT_DOUBLE_EQ(t.app->scores.cell(1, 10, 2), share);
  EXPECT_DOUBLE_EQ(t.app->scores.cell(2, 10, 2), 1.0);
  EXPECT_EQ(t.rt->activeForm()->name(), MainMenu::kName);
}

TEST(AnswerKeys, KeysDuringTheReadingPauseDoNothing) {
  TestApp t;
  Form& board = open(t, Exercise::MindBoard);
  MindState& mind = test::mindOf(t);
  // The step's word and picture, the second answer starting the next step's pause.
  ASSERT_TRUE(t.rt->keyPress(board, Key::Digit1));
  bool keptDuringPause = false;
  // This hook runs while the host waits through the reading pause. The presses on both windows
  // must be taken (return true) yet change nothing.
  t.host.duringWait.push_back([&] {
    Form& sentence = test::sentenceOf(t);
    keptDuringPause = t.rt->keyPress(board, Key::Digit2) && t.rt->keyPress(board, Key::Escape) &&
                      t.rt->keyPress(sentence, Key::Digit3) && t.rt->keyPress(sentence, Key::Escape);
  });
  // Q answers the step's picture; as the step's second answer, it starts the next step's pause.
  ASSERT_TRUE(t.rt->keyPress(board, Key::Q));
  EXPECT_TRUE(keptDuringPause) << "the keys are taken from the window, and nothing happens";
  // Only the two answers before the pause are counted; Escape during the pause closed neither
  // window, and the board stays in front.
  EXPECT_EQ(mind.MindAnswers, 2);
  EXPECT_TRUE(t.rt->isLoaded(MindBoard::kName));
  EXPECT_TRUE(t.rt->isLoaded(SentenceWindow::kName));
  EXPECT_EQ(t.rt->activeForm()->name(), MindBoard::kName);
}

TEST(AnswerKeys, HintsShowTheFirstKeyOfEachControlOnlyWhenAskedFor) {
  TestApp t;
  Form& form = open(t, Exercise::Span);
  auto& span = static_cast<RecognitionSpan&>(form);
  EXPECT_TRUE(span.Command1.keyHint.empty());
  t.app->options.keyHints = true;
  // Hints follow the options only when applyAnswerKeys runs again. The hint is a control's first
  // key: Command1 shows "1", though the Left arrow also answers it.
  applyAnswerKeys(t.app->options, span);
  EXPECT_EQ(span.Command1.keyHint, "1");
  EXPECT_EQ(span.Command5.keyHint, "2");
  EXPECT_EQ(span.Command6.keyHint, "3");
  EXPECT_TRUE(span.Command3.keyHint.empty()) << "not an answer";
  t.app->options.answerKeys = false;
  // With answer keys off, the same call clears the hints.
  applyAnswerKeys(t.app->options, span);
  EXPECT_TRUE(span.Command1.keyHint.empty()) << "no hint for keys that do nothing";
}

}  // namespace
}  // namespace sk
