/*
 * End-to-end tests that drive Word Recognition through real Qt widgets, reached from the main menu
 * as a reader would. The first test answers three trials correctly and checks the score label and
 * the score table. It finds each answer by looking the target label up in the shipped easy.txt
 * list and matching the synonym against the button captions. The second test rewrites the French
 * advanced list so its longest entries come first, then checks that every control and every line
 * of its text fits inside the window at the largest font.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "runtime/text.h"
#include "wordrec/word_recognition.h"

namespace sk::e2e {
namespace {

class WordRecognitionE2E : public ProgramTest {
 protected:
  // Opens the exercise through its menu button and returns the live form, so a test can ask it for
  // the target slot when captions are ambiguous.
  WordRecognition& openExercise() {
    openFromMenu("WRecog", WordRecognition::kName);
    return rt().form<WordRecognition>();
  }
  // The clock label shows the design caption until its first tick.
  bool clockHasTicked() {
    // Returns false if the caption has not changed before waitFor gives up at 3000, so callers
    // assert on the result instead of hanging.
    return waitFor([this] { return widget<QLabel>(WordRecognition::kName, "Label1")->text() != "Label1"; }, 3000);
  }
  // The synonym of a word as the shipped list gives it.
  std::string synonymOf(const std::string& word) {
    // In each list line the first 20 characters hold the word and the rest hold its synonym, both
    // padded with blanks; a word missing from the list gives an empty string, which the test
    // asserts against.
    for (const std::string& line : splitLines(readDataFile("easy.txt")))
      if (trimBlanks(leftChars(line, 20)) == word) return trimBlanks(midChars(line, 20));
    return {};
  }
};

TEST_F(WordRecognitionE2E, ShortSynonymRunAnsweredCorrectlyRecordsFullMarks) {
  // The fake clock is installed before the program starts so that answer times come only from
  // advanceClock and not from the real pace of the test.
  useFakeClock();
  startProgram();
  Settings& s = app().settings;
  s.WordSynonym = 2;
  s.WordLevel = 1;
  s.ExerciseLanguage = 1;
  s.WordX2 = 1;
  s.Reader = 2;
  s.Repetitions = 2;
  s.RecordScores = 2;
  s.FontChoice = 2;
  s.Background = 1;
  // Seeds the cell the run will write with a different value, so the final 1.0 shows that the run
  // stored its own result.
  app().scores.cell(1, 12, 3) = 0.25;
  WordRecognition& form = openExercise();

  // Indexed by slot minus one; only the first four names are searched for the synonym below.
  const char* slotNames[] = {"Command1", "Command3", "Command4", "Command5",
                             "Command6", "Command7", "Command8", "Command9"};
  for (int answer = 1; answer <= 3; ++answer) {
    SCOPED_TRACE(answer);
    // Read the target, find its synonym among the buttons, as a reader would.
    const std::string target = widget<QLabel>(WordRecognition::kName, "Label3")->text().toStdString();
    const std::string synonym = synonymOf(target);
    ASSERT_FALSE(synonym.empty()) << target;
    std::vector<int> showing;
    for (int slot = 1; slot <= 4; ++slot)
      if (widget<QPushButton>(WordRecognition::kName, slotNames[slot - 1])->text().toStdString() == synonym)
        showing.push_back(slot);
    ASSERT_FALSE(showing.empty()) << synonym << " is on no button";
    // A distractor word may read like the synonym: the one the program put there counts.
    const int slot = showing.size() == 1 ? showing[0] : form.targetSlot();
    if (answer == 1) {
      ASSERT_TRUE(clockHasTicked());
      screenshot(WordRecognition::kName, "wordrec-1920x1080.png");
    }
    click(WordRecognition::kName, slotNames[slot - 1]);
    // rfind with position 0 only matches at the start, so this checks the score label begins with
    // the full-marks line; any further lines are ignored.
    if (answer == 2) {
      const std::string score = widget<QLabel>(WordRecognition::kName, "Label2")->text().toStdString();
      EXPECT_EQ(score.rfind("Score = 100.00%\n", 0), 0u) << score;
    }
    // Each trial waits 0.75 s on the fake clock before the next answer, which gives the answers
    // the times the later expectations work from.
    advanceClock(0.75);
  }
  // After the third answer the exercise gives the front back to the main menu, which the test
  // waits for.
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  EXPECT_FALSE(window(WordRecognition::kName)->isVisible());
  EXPECT_EQ(app().scores.cell(1, 12, 3), 1.0);
  // Two timed answers of 0.75 s, the sum rounded half to even at each: 1, then 2.
  EXPECT_DOUBLE_EQ(app().scores.cell(2, 12, 3), 2.0 / 3.0);
  // The streamed message is only evaluated when the expectation fails, that is when messages is
  // not empty, so front() is valid there.
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(WordRecognitionE2E, LongestWordsAtTheLargestSizeFitTheirControls) {
  // The French advanced list with its longest words and synonyms first, so that
  // every trial shows them.
  std::vector<std::string> lines = splitLines(readDataFile("hardft.txt"));
  ASSERT_GE(lines.size(), 100u);
  // Scores a list line by the larger character count of its trimmed word and trimmed synonym.
  const auto longest = [](const std::string& line) {
    return std::max(charCount(trimBlanks(leftChars(line, 20))), charCount(trimBlanks(midChars(line, 20))));
  };
  // Sorts longest first; stable_sort keeps entries of equal length in their file order.
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const std::string& a, const std::string& b) { return longest(a) > longest(b); });
  std::string list;
  // The lines are joined again with CRLF after each line, so the rewritten file is split the same
  // way as the shipped one.
  for (const std::string& line : lines) list += line + "\r\n";
  // Written before startProgram so that the program loads the reordered list.
  writeDataFile("hardft.txt", list);

  startProgram();
  Settings& s = app().settings;
  s.ExerciseLanguage = 2;
  s.WordLevel = 2;
  s.WordSynonym = 2;
  s.WordX2 = 2;
  s.FontChoice = 3;  // the largest text: 12 points
  s.Background = 3;
  // 100 repetitions keep the run going through all eight trials below.
  s.Repetitions = 100;
  openExercise();
  ASSERT_TRUE(clockHasTicked());
  QWidget* win = window(WordRecognition::kName);
  for (int trial = 0; trial < 8; ++trial) {
    for (const char* name : {"Label3", "Command1", "Command3", "Command4", "Command5", "Command6", "Command7",
                             "Command8", "Command9", "Label1", "Label2"}) {
      SCOPED_TRACE(name);
      QWidget* w = widget(WordRecognition::kName, name);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->isVisible());
      // Child geometry is in the parent's coordinates, so it is compared with the window's own
      // rect, whose origin is zero.
      EXPECT_TRUE(win->rect().contains(w->geometry())) << "leaves the window";
      QString text;
      if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
      if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
      // Each line is measured on its own against the control's width, because captions such as the
      // score label span several lines.
      for (const QString& line : text.split('\n'))
        EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(line), w->width()) << line.toStdString();
    }
    if (trial == 0) screenshot(WordRecognition::kName, "wordrec-x2-1920x1080.png");
    // Command1 is clicked whether or not it is right; the click only moves the exercise on to its
    // next trial.
    click(WordRecognition::kName, "Command1");
  }
  screenshotAtDesignSize(WordRecognition::kName, "wordrec-x2-design-size.png");
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace sk::e2e
