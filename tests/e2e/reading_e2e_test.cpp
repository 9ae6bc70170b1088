// The reading test in the real program on the test's clock: opened from the
// menu and taken with the keyboard alone, its result read from the window and
// checked against the clock, its row read back from the history; the French
// window with the mouse; leaving before Finish keeps nothing; a malformed text
// is told and the others stay on offer. Screenshots of every page in both
// languages.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>

#include "core/main_menu.h"
#include "core/settings.h"
#include "e2e/harness.h"
#include "history/run_history.h"
#include "reading/reading_library.h"
#include "view/reading_test_window.h"

namespace sk::e2e {
namespace {

using view::ReadingTestWindow;

class ReadingE2E : public ProgramTest {
 protected:
  // Starts on a settings file with score recording on for reader 1, both
  // languages and the font choice given.
  void startWith(int language, int fontChoice) {
    Settings s = firstStartSettings();
    s.RecordScores = 2;
    s.Reader = 1;
    s.FontChoice = fontChoice;
    s.Language = language;
    s.ExerciseLanguage = language;
    writeDataFile(kSettingsFileName, formatSettingsFile(s, ScoreTable{}));
    useFakeClock();
    startProgram();
  }
  ReadingTestWindow* readingWindow() { return program().readingTestWindow(); }
  bool readingWindowShown() { return readingWindow() && readingWindow()->isVisible(); }
  template <class W = QWidget>
  W* part(const char* name) {
    W* w = readingWindow() ? readingWindow()->findChild<W*>(name) : nullptr;
    require(w != nullptr, std::string("the reading test window has no ") + name);
    return w;
  }
  std::string textOf(const char* label) { return part<QLabel>(label)->text().toStdString(); }
  // A key as a person presses it: to the widget that has the keyboard focus.
  void press(Qt::Key key) {
    QWidget* focused = focusedWidget();
    require(focused != nullptr, "no widget has the keyboard focus");
    QTest::keyClick(focused, key);
    QCoreApplication::processEvents();
  }
  // The widget with the keyboard focus in the window in front: the reading
  // test window when it is shown, else the menu.
  QWidget* focusedWidget() {
    QWidget* front = readingWindowShown() ? readingWindow() : window(MainMenu::kName);
    return front ? front->focusWidget() : nullptr;
  }
  QString focusName() {
    const QWidget* focused = focusedWidget();
    return focused ? focused->objectName() : QString();
  }
  // A click with the mouse on an option's circle.
  void choose(QRadioButton* option) {
    require(option && option->isVisible(), "the option is not on screen");
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(option->height() / 2, option->height() / 2));
  }
  void shoot(const std::string& name) {
    pause(100);
    require(readingWindow()->grab().save(QString::fromStdString((screenshotDir() / name).string()), "PNG"),
            "cannot save " + name);
  }
  // The text as the file in the data folder holds it.
  reading::ReadingText textFile(const std::string& name) {
    const reading::TextFileRead read = reading::readTextFile(dataDir() / name);
    require(read.ok(), name + " cannot be read");
    return read.parse.text;
  }
  // The characters of the lines of the text view, the last line of each paragraph left out.
  std::vector<int> lineLengths() {
    std::vector<int> lengths;
    QTextDocument* document = part<QTextEdit>(ReadingTestWindow::kTextView)->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      const QTextLayout* layout = block.layout();
      for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) lengths.push_back(layout->lineAt(i).textLength());
    }
    return lengths;
  }
  QRadioButton* option(int question, int number) {
    QWidget* box = part(QStringLiteral("question%1").arg(question).toStdString().c_str());
    return box->findChild<QRadioButton*>(QStringLiteral("option%1").arg(number));
  }
};

TEST_F(ReadingE2E, ATestTakenWithTheKeyboardAloneShowsFiguresFromTheClockAndIsRecorded) {
  startWith(1, 2);
  // Tab through the menu to the reading test button, below Score, and press it.
  // A first Tab in the menu window reaches its first button.
  if (!focusedWidget()) QTest::keyClick(window(MainMenu::kName), Qt::Key_Tab);
  for (int i = 0; i < 10 && focusName() != "ReadingTest"; ++i) press(Qt::Key_Tab);
  ASSERT_EQ(focusName(), "ReadingTest");
  auto* button = widget<QPushButton>(MainMenu::kName, "ReadingTest");
  EXPECT_EQ(button->text().toStdString(), "Reading test");
  EXPECT_GT(button->y(), widget(MainMenu::kName, "ScoreSum")->geometry().bottom()) << "below Score";
  EXPECT_EQ(button->x(), widget(MainMenu::kName, "ScoreSum")->x());
  EXPECT_EQ(button->size(), widget(MainMenu::kName, "ScoreSum")->size());
  screenshot(MainMenu::kName, "reading-menu-en.png");
  press(Qt::Key_Space);
  ASSERT_TRUE(waitFor([this] { return readingWindowShown(); }));

  // The choice: every English text, the first unread one selected, the list in focus.
  ReadingTestWindow* w = readingWindow();
  EXPECT_EQ(w->windowTitle().toStdString(), "Reading test of reader 1");
  EXPECT_TRUE(w->isMaximized());
  auto* texts = part<QListWidget>(ReadingTestWindow::kTexts);
  ASSERT_EQ(texts->count(), 8);
  EXPECT_EQ(texts->currentRow(), 0);
  EXPECT_EQ(texts->item(0)->text().toStdString(), "Sharing Bicycles in Ellsbury\n621 words, not read yet");
  EXPECT_EQ(texts->font().pointSize(), 14) << "the size of font choice 2";
  EXPECT_EQ(focusName().toStdString(), ReadingTestWindow::kTexts);
  shoot("reading-en-choice.png");

  // The second text, and Enter starts it.
  press(Qt::Key_Down);
  EXPECT_EQ(texts->currentRow(), 1);
  press(Qt::Key_Return);
  const reading::ReadingText chosen = textFile("reading-en-02.txt");
  EXPECT_EQ(textOf("readingTitle"), chosen.title);
  auto* view = part<QTextEdit>(ReadingTestWindow::kTextView);
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(focusName().toStdString(), ReadingTestWindow::kTextView);
  EXPECT_EQ(view->document()->defaultFont().pointSize(), 14);
  EXPECT_EQ(view->toPlainText().toStdString().rfind(chosen.paragraphs[0], 0), 0u);
  // Lines of 60 to 75 characters.
  const std::vector<int> lengths = lineLengths();
  ASSERT_GT(lengths.size(), 20u);
  double sum = 0;
  for (int n : lengths) sum += n;
  const double average = sum / static_cast<double>(lengths.size());
  EXPECT_GE(average, 60);
  EXPECT_LE(average, 75);
  EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), 80);
  shoot("reading-en-text.png");

  // The reader scrolls with the keys.
  QScrollBar* bar = view->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the whole text does not fit: it is scrolled";
  press(Qt::Key_PageDown);
  const int afterPage = bar->value();
  EXPECT_GT(afterPage, 0);
  press(Qt::Key_Space);
  EXPECT_GT(bar->value(), afterPage);
  const int afterSpace = bar->value();
  press(Qt::Key_Up);
  EXPECT_LT(bar->value(), afterSpace);
  press(Qt::Key_PageUp);
  press(Qt::Key_PageUp);
  press(Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), 0);

  // 2 min 40 s on the clock, then Done.
  advanceClock(160);
  press(Qt::Key_Tab);
  ASSERT_EQ(focusName().toStdString(), ReadingTestWindow::kDone);
  press(Qt::Key_Space);

  // The questions, the text hidden: six right and two wrong, by the digit
  // keys; Tab goes from question to question, the arrows within one.
  EXPECT_FALSE(view->isVisible());
  ASSERT_EQ(chosen.questions.size(), 8u);
  auto* finish = part<QPushButton>(ReadingTestWindow::kFinish);
  // Tab stops once per question, answered or not, and Shift+Tab comes back.
  ASSERT_EQ(focusedWidget(), option(1, 1));
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedWidget(), option(2, 1));
  QTest::keyClick(focusedWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focusedWidget(), option(1, 1));
  std::vector<int> given;
  for (std::size_t q = 0; q < chosen.questions.size(); ++q) {
    SCOPED_TRACE("question " + std::to_string(q + 1));
    const int question = static_cast<int>(q) + 1;
    const int right = static_cast<int>(chosen.questions[q].right) + 1;
    const int answer = q == 2 || q == 5 ? right % 4 + 1 : right;
    const QWidget* focused = focusedWidget();
    ASSERT_TRUE(focused && focused->parentWidget() == option(question, 1)->parentWidget())
        << "the focus is in the question, not on " << focusName().toStdString();
    if (q == 0) {
      // The arrows move within the question once it has an answer.
      press(Qt::Key_1);
      press(Qt::Key_Down);
      EXPECT_TRUE(option(1, 2)->isChecked());
      EXPECT_EQ(focusedWidget(), option(1, 2));
    }
    press(static_cast<Qt::Key>(Qt::Key_0 + answer));
    EXPECT_TRUE(option(question, answer)->isChecked());
    given.push_back(answer);
    EXPECT_EQ(textOf(ReadingTestWindow::kAnswered), "Questions answered: " + std::to_string(q + 1) + " of 8");
    EXPECT_EQ(finish->isEnabled(), q + 1 == chosen.questions.size());
    if (q == 3) shoot("reading-en-questions.png");
    press(Qt::Key_Tab);
  }
  ASSERT_EQ(focusName().toStdString(), ReadingTestWindow::kFinish);
  press(Qt::Key_Space);

  // The result, from the words of the file and the 160 s of the clock.
  const int words = chosen.words;
  const double wpm = words / (160000 / 60000.0);
  EXPECT_EQ(textOf("wpm"), "Words per minute: " + std::to_string(std::lround(wpm)));
  EXPECT_EQ(textOf("share"), "Right answers: 6 of 8 (75%)");
  EXPECT_EQ(textOf("effective"), "Effective words per minute: " + std::to_string(std::lround(wpm * 0.75)));
  EXPECT_EQ(textOf("time"), "Reading time: 2 min 40 s for " + std::to_string(words) + " words");
  EXPECT_EQ(textOf("firstTest"),
            "This is your first reading test in English; your next tests will be compared with it.");
  EXPECT_FALSE(part<QLabel>("againstLast")->isVisible());
  EXPECT_EQ(textOf("recording"), "The test was recorded in the history of reader 1.");
  EXPECT_EQ(focusName().toStdString(), ReadingTestWindow::kClose);
  shoot("reading-en-result.png");

  // The history's row (read here until the export lists reading tests).
  const auto rows = history::HistoryStore(dataDir() / history::kHistoryFileName).readingTests(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].textId, "reading-en-02.txt");
  EXPECT_EQ(rows[0].title, chosen.title);
  EXPECT_EQ(rows[0].language, 1);
  EXPECT_EQ(rows[0].words, words);
  EXPECT_EQ(rows[0].readingMs, 160000);
  EXPECT_EQ(rows[0].questions, 8);
  EXPECT_EQ(rows[0].correct, 6);

  // Escape closes the window; opened again, it offers the first unread text
  // and says when the second was read.
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([this] { return !readingWindowShown(); }));
  click(MainMenu::kName, "ReadingTest");
  ASSERT_TRUE(waitFor([this] { return readingWindowShown(); }));
  EXPECT_EQ(texts->currentRow(), 0);
  EXPECT_NE(texts->item(1)->text().toStdString().find("\n535 words, read on 20"), std::string::npos)
      << texts->item(1)->text().toStdString();
  readingWindow()->close();
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

TEST_F(ReadingE2E, InFrenchWithTheMouseAndATestLeftBeforeFinishKeepsNothing) {
  startWith(2, 3);
  EXPECT_EQ(widget<QPushButton>(MainMenu::kName, "ReadingTest")->text().toStdString(), "Test de lecture");
  screenshot(MainMenu::kName, "reading-menu-fr.png");
  click(MainMenu::kName, "ReadingTest");
  ASSERT_TRUE(waitFor([this] { return readingWindowShown(); }));
  EXPECT_EQ(readingWindow()->windowTitle().toStdString(), "Test de lecture du lecteur 1");
  auto* texts = part<QListWidget>(ReadingTestWindow::kTexts);
  ASSERT_EQ(texts->count(), 8);
  const reading::ReadingText first = textFile("reading-fr-01.txt");
  EXPECT_EQ(texts->item(0)->text().toStdString(),
            first.title + "\n" + std::to_string(first.words) + "\u00A0mots, pas encore lu");
  EXPECT_EQ(texts->font().pointSize(), 16) << "the size of font choice 3";
  EXPECT_EQ(part<QPushButton>(ReadingTestWindow::kStart)->text().toStdString(), "Commencer");
  shoot("reading-fr-choice.png");

  // Left while reading, with Escape, and while answering, with the window's
  // close: nothing is recorded.
  for (const char* way : {"Escape", "close"}) {
    SCOPED_TRACE(way);
    QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kStart), Qt::LeftButton);
    ASSERT_TRUE(part<QTextEdit>(ReadingTestWindow::kTextView)->isVisible());
    advanceClock(30);
    if (std::string(way) == "Escape") {
      press(Qt::Key_Escape);
    } else {
      QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kDone), Qt::LeftButton);
      choose(option(1, 2));
      EXPECT_TRUE(option(1, 2)->isChecked());
      readingWindow()->close();
    }
    EXPECT_TRUE(waitFor([this] { return !readingWindowShown(); }));
    click(MainMenu::kName, "ReadingTest");
    ASSERT_TRUE(waitFor([this] { return readingWindowShown(); }));
    EXPECT_TRUE(texts->isVisible()) << "a new test begins at the choice";
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir() / history::kHistoryFileName)) << "nothing was recorded";

  // Taken to its end with the mouse: every answer right.
  QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kStart), Qt::LeftButton);
  EXPECT_EQ(textOf("readingTitle"), first.title);
  EXPECT_EQ(part<QPushButton>(ReadingTestWindow::kDone)->text().toStdString(), "J’ai fini");
  shoot("reading-fr-text.png");
  advanceClock(120);
  // The menu's button again, while reading: the test goes on where it was.
  click(MainMenu::kName, "ReadingTest");
  EXPECT_TRUE(part<QTextEdit>(ReadingTestWindow::kTextView)->isVisible());
  advanceClock(80);
  QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kDone), Qt::LeftButton);
  EXPECT_EQ(textOf("questionsHeading"), "Questions\u00A0: " + first.title);
  for (std::size_t q = 0; q < first.questions.size(); ++q)
    choose(option(static_cast<int>(q) + 1, static_cast<int>(first.questions[q].right) + 1));
  EXPECT_EQ(textOf(ReadingTestWindow::kAnswered), "Réponses données\u00A0: 8 sur 8");
  shoot("reading-fr-questions.png");
  QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kFinish), Qt::LeftButton);
  const long wpm = std::lround(first.words / (200000 / 60000.0));
  EXPECT_EQ(textOf("wpm"), "Mots par minute\u00A0: " + std::to_string(wpm));
  EXPECT_EQ(textOf("share"), "Bonnes réponses\u00A0: 8 sur 8 (100\u00A0%)");
  EXPECT_EQ(textOf("time"),
            "Temps de lecture\u00A0: 3\u00A0min\u00A020\u00A0s pour " + std::to_string(first.words) + "\u00A0mots");
  EXPECT_EQ(textOf("recording"), "Le test a été enregistré dans l’historique du lecteur 1.");
  shoot("reading-fr-result.png");
  QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kClose), Qt::LeftButton);
  EXPECT_TRUE(waitFor([this] { return !readingWindowShown(); }));
  const auto rows = history::HistoryStore(dataDir() / history::kHistoryFileName).readingTests(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].textId, "reading-fr-01.txt");
  EXPECT_EQ(rows[0].readingMs, 200000);
  EXPECT_EQ(rows[0].correct, 8);
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

// The test as the real program's export lists it, beside the exercises' runs.
TEST_F(ReadingE2E, ATestTakenIsListedByTheExportOfTheRealProgram) {
  startWith(1, 1);
  click(MainMenu::kName, "ReadingTest");
  ASSERT_TRUE(waitFor([this] { return readingWindowShown(); }));
  const reading::ReadingText first = textFile("reading-en-01.txt");
  QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kStart), Qt::LeftButton);
  advanceClock(150);
  QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kDone), Qt::LeftButton);
  for (std::size_t q = 0; q < first.questions.size(); ++q) {
    const int right = static_cast<int>(first.questions[q].right) + 1;
    choose(option(static_cast<int>(q) + 1, q == 0 ? right % 4 + 1 : right));
  }
  QTest::mouseClick(part<QPushButton>(ReadingTestWindow::kFinish), Qt::LeftButton);
  ASSERT_TRUE(part<QLabel>("wpm")->isVisible());
  closeProgram();

  QProcess exporter;
  exporter.start(SKIMTRAK_EXECUTABLE,
                 {"--data-dir", QString::fromStdString(dataDir().string()), "--export-history", "-"});
  ASSERT_TRUE(exporter.waitForFinished(10000));
  EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
  // The runs and reading tests come first; the answers follow after an empty line.
  const QString runs = QString::fromUtf8(exporter.readAllStandardOutput()).split("\r\n\r\n").front();
  const QStringList lines = runs.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << lines.join("|").toStdString();
  // The columns by their names in the header; the title holds no comma or quote.
  const QStringList header = lines[0].split(',');
  const QStringList row = lines[1].split(',');
  ASSERT_EQ(row.size(), header.size()) << lines[1].toStdString();
  const auto field = [&](const char* name) {
    const qsizetype at = header.indexOf(name);
    return at < 0 ? "<no column " + std::string(name) + ">" : row[at].toStdString();
  };
  EXPECT_EQ(field("kind"), "reading-test");
  EXPECT_EQ(field("reader"), "1");
  EXPECT_EQ(field("text"), "reading-en-01.txt");
  EXPECT_EQ(field("title"), first.title);
  EXPECT_EQ(field("words"), std::to_string(first.words));
  EXPECT_EQ(field("reading_ms"), "150000");
  EXPECT_EQ(field("answers"), "8");
  EXPECT_EQ(field("correct"), "7");
  const double wpm = first.words / 2.5;
  EXPECT_NEAR(std::stod(field("wpm")), wpm, 1e-9);
  EXPECT_NEAR(std::stod(field("effective_wpm")), wpm * 7 / 8, 1e-9);
}

TEST_F(ReadingE2E, AMalformedTextIsToldByFileAndLineAndTheOthersStayOnOffer) {
  writeDataFile("reading-en-05.txt", "A text\r\n\r\nSome words.\r\n\r\n? Which?\r\n+ this\r\n+ that\r\n");
  startWith(1, 1);
  click(MainMenu::kName, "ReadingTest");
  ASSERT_TRUE(waitFor([this] { return readingWindowShown(); }));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The reading text \"reading-en-05.txt\" in the data folder " + dataDir().string() +
                             " cannot be used. Line 7: a second right option; each question has exactly one line "
                             "beginning with \"+ \". The other reading texts can still be used.");
  auto* texts = part<QListWidget>(ReadingTestWindow::kTexts);
  EXPECT_EQ(texts->count(), 7);
  EXPECT_EQ(texts->font().pointSize(), 12) << "the size of font choice 1";
  readingWindow()->close();
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
