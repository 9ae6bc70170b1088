// Every answer of the four exercises goes into the history with its time in
// milliseconds, right or wrong, what the trial showed and what the reader chose.
// An answer is timed from its trial on screen or from the previous answer,
// whichever came later: the first answer of a run too, and a Mind Imaging board
// from when it came up after the reading pause. A run recorded again keeps one
// set of answers. Times come from the fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "core/score_rows.h"
#include "mind/mind_fixture.h"
#include "span/recognition_span.h"
#include "support/test_app.h"
#include "wordrec/word_recognition.h"

namespace sk::test {
namespace {

using history::AnswerRecord;
using history::RunRecord;

// The answer to give now: the control to click, what the trial shows and what that control holds.
struct Choice {
  Control* control = nullptr;
  std::string shown;
  std::string chosen;
};

struct ExerciseCase {
  const char* name;
  int answers;  // how many the reader gives
  std::function<void(TestApp&)> open;
  std::function<Choice(TestApp&, bool right)> choose;
};

void PrintTo(const ExerciseCase& c, std::ostream* os) { *os << c.name; }

std::string picture(const PictureBox& box) { return "pic" + std::to_string(pictureShown(box)) + ".bmp"; }

Choice chooseSpan(TestApp& t, bool right) {
  auto& f = t.rt->form<RecognitionSpan>();
  Button* const buttons[] = {&f.Command1, &f.Command5, &f.Command6};
  const int target = f.spanTargetSlot();
  Button* clicked = buttons[(right ? target : target % 3 + 1) - 1];
  return {clicked, buttons[target - 1]->caption, clicked->caption};
}

template <class Exercise, int kSlots>
Choice chooseSlot(TestApp& t, bool right, std::string (*shown)(Exercise&)) {
  auto& f = t.rt->form<Exercise>();
  const int target = f.targetSlot();
  Button& clicked = f.slotButton(right ? target : target % kSlots + 1);
  return {&clicked, shown(f), clicked.caption};
}

// Mind Imaging: the question when it is in front, else the word of the step,
// then its picture.
Choice chooseMind(TestApp& t, bool right) {
  MindState& mind = mindOf(t);
  if (t.rt->activeForm() == &questionOf(t)) {
    WhoBuys& q = questionOf(t);
    PictureBox& clicked = q.box(right ? mind.BuyerPair : mind.BuyerPair % 3 + 1);
    return {&clicked, picture(q.box(mind.BuyerPair)), picture(clicked)};
  }
  MindBoard& board = boardOf(t);
  if (mind.WordAnswered == 0) {
    Button& clicked = board.wordButton(right ? mind.TargetButton : mind.TargetButton % 6 + 1);
    return {&clicked, board.wordButton(mind.TargetButton).caption, clicked.caption};
  }
  const int target = mind.TargetSlots[static_cast<std::size_t>(mind.step())];
  PictureBox& clicked = board.slot(right ? target : target % 6 + 1);
  return {&clicked, picture(board.slot(target)), picture(clicked)};
}

void openFromMenu(TestApp& t, Button MainMenu::*button) { t.click(t.rt->form<MainMenu>().*button); }

const ExerciseCase kExercises[] = {
    {"RecognitionSpan", 5, [](TestApp& t) { openFromMenu(t, &MainMenu::Recogspan); }, chooseSpan},
    {"CharacterRecognition", 5, [](TestApp& t) { openFromMenu(t, &MainMenu::CharRec); },
     [](TestApp& t, bool right) {
       return chooseSlot<CharacterRecognition, 5>(t, right, [](CharacterRecognition& f) { return f.Command2.caption; });
     }},
    {"WordRecognition", 5, [](TestApp& t) { openFromMenu(t, &MainMenu::WRecog); },
     [](TestApp& t, bool right) {
       return chooseSlot<WordRecognition, 4>(t, right, [](WordRecognition& f) { return f.Label3.caption; });
     }},
    // A whole cycle: six steps of a word and a picture, then the buyer; each
    // new step comes after a reading pause of 3 s.
    {"MindImaging", 13, [](TestApp& t) { startRunFromMenu(t); }, chooseMind},
};

class AnswerHistory : public ::testing::TestWithParam<ExerciseCase> {};

TEST_P(AnswerHistory, EachAnswerIsKeptWithItsTimeItsItemsAndWhetherItWasRight) {
  const ExerciseCase& c = GetParam();
  TestApp t;
  t.show(MainMenu::kName);
  Settings& s = t.app->settings;
  s.RecordScores = 2;
  s.Reader = 3;
  s.Repetitions = c.answers > 5 ? 1 : 10;
  s.ReadTime = 3;
  c.open(t);

  // Waits of a reader who takes between a fifth of a second and two seconds.
  const double waits[] = {0.8, 1.25, 0.4, 2.0, 0.215, 1.1, 0.6, 0.35, 1.9, 0.75, 0.5, 1.3, 0.95};
  std::vector<AnswerRecord> expected;
  for (int i = 0; i < c.answers; ++i) {
    const bool right = i % 3 != 1;
    t.clock.advance(waits[i]);
    const Choice choice = c.choose(t, right);
    expected.push_back({i + 1, std::lround(waits[i] * 1000), right, choice.shown, choice.chosen});
    t.click(*choice.control);
  }
  // The run is recorded when its window loses the front and again when it
  // closes: one row, one set of answers.
  t.rt->userActivate(t.rt->form<MainMenu>());
  t.closeWindow(t.rt->form<MainMenu>());

  history::HistoryStore store(t.dataDir / history::kHistoryFileName);
  std::vector<RunRecord> runs;
  store.forEachRun([&](const RunRecord& r) { runs.push_back(r); });
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].reader, 3);
  EXPECT_DOUBLE_EQ(runs[0].answers, c.answers);
  const std::vector<AnswerRecord> kept = store.answers(runs[0].id);
  ASSERT_EQ(kept.size(), expected.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE("answer " + std::to_string(i + 1));
    EXPECT_EQ(kept[i].seq, expected[i].seq);
    EXPECT_EQ(kept[i].responseMs, expected[i].responseMs);
    EXPECT_EQ(kept[i].correct, expected[i].correct);
    EXPECT_EQ(kept[i].shown, expected[i].shown);
    EXPECT_EQ(kept[i].chosen, expected[i].chosen);
    EXPECT_FALSE(kept[i].shown.empty());
    EXPECT_EQ(kept[i].shown == kept[i].chosen, kept[i].correct) << kept[i].shown << " / " << kept[i].chosen;
  }
}

INSTANTIATE_TEST_SUITE_P(FourExercises, AnswerHistory, ::testing::ValuesIn(kExercises),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk::test
