// Real message boxes under a real window manager: a message never leaves the
// window it belongs to hidden behind another one, and never hides behind the
// title window.
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/main_menu.h"
#include "core/settings.h"
#include "core/title_window.h"
#include "e2e/desktop.h"
#include "e2e/harness.h"
#include "history/run_history.h"
#include "history/sqlite_db.h"
#include "scores/score_summary.h"
#include "view/reading_test_window.h"
#include "wordrec/word_recognition.h"

namespace sk::e2e {
namespace {

// Answers the next message box as a person does: with the Return key, once the
// box is on screen with the keyboard focus, `ready` holds and delayMs have passed.
class MessageAnswerer {
 public:
  explicit MessageAnswerer(int delayMs, std::function<bool(QMessageBox&)> ready = {})
      : delayMs_(delayMs), ready_(std::move(ready)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
    poll_.start(20);
  }
  bool answered() const { return answered_; }
  // Empty when the box was answered; otherwise why the test had to close it.
  const std::string& failure() const { return failure_; }

 private:
  void check() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (!seen_.isValid()) seen_.start();
    const bool focused = box->isVisible() && QApplication::activeWindow() == box;
    if (focused && seen_.elapsed() >= delayMs_ && (!ready_ || ready_(*box))) {
      poll_.stop();
      answered_ = runCommand({"xdotool", "key", "Return"}).has_value();
      if (!answered_) failure_ = "xdotool could not press Return";
    } else if (seen_.elapsed() > 15000) {
      poll_.stop();
      failure_ = focused ? "the box never met its condition" : "the box never had the keyboard focus";
      box->button(QMessageBox::Ok)->click();
      answered_ = true;
    }
  }

  int delayMs_;
  std::function<bool(QMessageBox&)> ready_;
  QTimer poll_;
  QElapsedTimer seen_;
  bool answered_ = false;
  std::string failure_;
};

// Saves what the screen shows, for review.
void saveScreen(const std::string& fileName) {
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  screen.save(QString::fromStdString((screenshotDir() / fileName).string()), "PNG");
}

// Clicks a widget with the real pointer, through the window manager.
void clickOnScreen(QWidget& widget) {
  const QPoint at = widget.mapToGlobal(widget.rect().center());
  ASSERT_TRUE(clickScreenAt(at.x(), at.y()));
}

class MessageFocusE2E : public ProgramTest {
 protected:
  // The form is the active one for the program and for the window system alike.
  bool inFront(const std::string& formName) {
    QWidget* w = window(formName);
    return isActive(formName) && w && QApplication::activeWindow() == w;
  }
  std::string whatIsInFront() {
    const Form* form = rt().activeForm();
    const QWidget* w = QApplication::activeWindow();
    return std::string("program: ") + (form ? form->name() : "none") +
           ", window system: " + (w ? w->objectName().toStdString() : "none");
  }
};

TEST_F(MessageFocusE2E, AMessageRaisedWhileAWindowOpensLeavesThatWindowInFront) {
  std::string shortList;
  for (int i = 1; i <= 30; ++i) shortList += "word" + std::to_string(i) + "\r\n";
  writeDataFile("easy.txt", shortList);
  restoreShippedFiles = false;
  std::filesystem::remove(dataDir() / "score.txt");
  startProgram(/*showMessageBoxes=*/true);

  const struct {
    const char* name;
    const char* menuButton;
    const char* form;
    const char* screenshot;
  } cases[] = {
      {"Word Recognition with a word list of 30 lines", "WRecog", WordRecognition::kName, "message-wordrec.png"},
      {"Score Summary without its caption file", "ScoreSum", ScoreSummary::kName, "message-scores.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!waitFor([&] { return inFront(MainMenu::kName); })) ADD_FAILURE() << "the menu is not in front";
    MessageAnswerer answerer(600, [&](QMessageBox&) {
      saveScreen(c.screenshot);
      return true;
    });
    clickOnScreen(*widget(MainMenu::kName, c.menuButton));
    EXPECT_TRUE(waitFor([&] { return answerer.answered(); }, 20000)) << "no message box came";
    EXPECT_EQ(answerer.failure(), "");
    EXPECT_TRUE(waitFor([&] { return inFront(c.form); })) << whatIsInFront();
    // A late confirmation of an older activation arrives within a few hundred
    // milliseconds; the window must still be in front after that.
    pause(800);
    EXPECT_TRUE(inFront(c.form)) << whatIsInFront();
    if (QWidget* w = window(c.form)) w->close();
  }
}

TEST_F(MessageFocusE2E, AScoreSummaryWhoseCaptionFileCannotBeReadShowsWhatItHoldsOnceTheMessageIsAnswered) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"binary bytes",
       [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::binary) << std::string("\x00\xff\xfe\x01\x80score", 10);
       }},
      {"a folder in its place",
       [](const std::filesystem::path& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(dataDir() / "score.txt");
    restoreShippedFiles = false;
    startProgram(/*showMessageBoxes=*/true);
    ASSERT_TRUE(waitFor([&] { return inFront(MainMenu::kName); })) << whatIsInFront();
    MessageAnswerer answerer(300);
    clickOnScreen(*widget(MainMenu::kName, "ScoreSum"));
    EXPECT_TRUE(waitFor([&] { return answerer.answered(); }, 20000)) << "no message box came";
    ASSERT_TRUE(waitFor([&] { return inFront(ScoreSummary::kName); })) << whatIsInFront();
    pause(300);
    // The reader headings and the score text as the program holds them, no design text.
    checkNoPlaceholders("the Score Summary after its message");
    EXPECT_EQ(widget<QLabel>(ScoreSummary::kName, "Label4")->text().toStdString(), app().ui(UiEntry::Reader));
    saveScreen(std::string("scores-after-message-") + (c.name[0] == 'b' ? "binary" : "folder") + ".png");
    closeProgram();
    std::filesystem::remove_all(dataDir() / "score.txt");
  }
}

TEST_F(MessageFocusE2E, WithTheFrenchInterfaceTheMessageBoxSpeaksFrench) {
  Settings french = firstStartSettings();
  french.Language = 2;
  writeDataFile("setup.txt", formatSettingsFile(french, ScoreTable{}));
  restoreShippedFiles = false;
  std::filesystem::remove(dataDir() / "easy.txt");
  startProgram(/*showMessageBoxes=*/true);
  ASSERT_TRUE(waitFor([&] { return inFront(MainMenu::kName); })) << whatIsInFront();

  std::string title, text;
  MessageAnswerer answerer(600, [&](QMessageBox& box) {
    title = box.windowTitle().toStdString();
    text = box.text().toStdString();
    saveScreen("message-french-wordlist.png");
    return true;
  });
  clickOnScreen(*widget(MainMenu::kName, "WRecog"));
  EXPECT_TRUE(waitFor([&] { return answerer.answered(); }, 20000)) << "no message box came";
  EXPECT_EQ(answerer.failure(), "");
  EXPECT_EQ(title, "Skimtrak");
  EXPECT_EQ(text, "Skimtrak ne peut pas lire le fichier «\u00A0easy.txt\u00A0» du dossier de données " +
                      dataDir().string() +
                      "\u00A0: il n’existe pas. La reconnaissance de mots a besoin de cette liste de mots et ne "
                      "démarre pas.");
  // Word Recognition did not open: the menu is in front again.
  EXPECT_TRUE(waitFor([&] { return inFront(MainMenu::kName); })) << whatIsInFront();
}

// The share of pixels that differ between two pictures of the same size.
double differingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  long long differing = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) differing += x.pixel(col, row) != y.pixel(col, row);
  return double(differing) / (double(x.width()) * x.height());
}

TEST_F(MessageFocusE2E, AStartUpMessageStandsInFrontOfTheTitleWindow) {
  restoreShippedFiles = false;
  std::filesystem::remove(dataDir() / "headere.txt");  // reported once the title window is up
  bool titleWasUp = false;
  MessageAnswerer answerer(600, [&](QMessageBox& box) {
    titleWasUp = titleWasUp || rt().form(TitleWindow::kName).visible();
    // What the screen shows where the box stands is the box itself.
    const QRect area = box.geometry();  // inside the frame, in screen coordinates
    const QImage onScreen = box.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    const bool inFrontOfAll = differingShare(onScreen, box.grab().toImage()) < 0.02;
    if (inFrontOfAll) saveScreen("message-startup.png");
    return inFrontOfAll;
  });
  startProgram(/*showMessageBoxes=*/true);
  EXPECT_TRUE(answerer.answered());
  EXPECT_EQ(answerer.failure(), "");
  EXPECT_TRUE(titleWasUp);
  EXPECT_TRUE(waitFor([&] { return inFront(MainMenu::kName); })) << whatIsInFront();
}

// The reading test window is no form of the runtime: a message raised while it
// is in front belongs to it, and it stays in front once the message is answered.
TEST_F(MessageFocusE2E, AMessageAboutTheReadingTestLeavesItsWindowInFront) {
  writeDataFile("reading-en-09.txt", "Title\r\n\r\nText.\r\n\r\n? Which?\r\n- this\r\n- that\r\n");
  {
    // An earlier test, so that opening the window opens the history.
    history::HistoryStore store(dataDir() / history::kHistoryFileName);
    history::ReadingTestRecord earlier;
    earlier.textId = "reading-en-08.txt";
    earlier.words = 500;
    earlier.readingMs = 120000;
    earlier.questions = 8;
    earlier.correct = 6;
    store.recordReadingTest(earlier);
  }
  Settings recording = firstStartSettings();
  recording.RecordScores = 2;
  writeDataFile(kSettingsFileName, formatSettingsFile(recording, ScoreTable{}));
  startProgram(/*showMessageBoxes=*/true);
  ASSERT_TRUE(waitFor([&] { return inFront(MainMenu::kName); })) << whatIsInFront();
  const auto readingInFront = [this] {
    QWidget* w = program().readingTestWindow();
    return w && w->isVisible() && QApplication::activeWindow() == w;
  };

  // The message about the malformed text comes over the menu, then the window opens.
  std::string told;
  MessageAnswerer first(300, [&](QMessageBox& box) {
    told = box.text().toStdString();
    return true;
  });
  clickOnScreen(*widget(MainMenu::kName, "ReadingTest"));
  EXPECT_TRUE(waitFor([&] { return first.answered(); }, 20000)) << "no message box came";
  EXPECT_EQ(first.failure(), "");
  EXPECT_EQ(told.rfind("The reading text \"reading-en-09.txt\"", 0), 0u) << told;
  EXPECT_TRUE(waitFor(readingInFront)) << whatIsInFront();

  // Another copy of the program holds the history while the test is finished.
  view::ReadingTestWindow* w = program().readingTestWindow();
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->findChild<QPushButton*>(view::ReadingTestWindow::kStart), Qt::LeftButton);
  QTest::mouseClick(w->findChild<QPushButton*>(view::ReadingTestWindow::kDone), Qt::LeftButton);
  for (QButtonGroup* group : w->findChildren<QButtonGroup*>()) group->button(0)->click();
  history::Database other(dataDir() / history::kHistoryFileName);
  other.exec("BEGIN EXCLUSIVE");
  MessageAnswerer second(300, [&](QMessageBox& box) {
    told = box.text().toStdString();
    saveScreen("message-reading-test.png");
    return true;
  });
  QTest::mouseClick(w->findChild<QPushButton*>(view::ReadingTestWindow::kFinish), Qt::LeftButton);
  EXPECT_TRUE(waitFor([&] { return second.answered(); }, 20000)) << "no message box came";
  other.exec("ROLLBACK");
  EXPECT_EQ(told.rfind("This reading test could not be added to the history", 0), 0u) << told;
  EXPECT_TRUE(waitFor(readingInFront)) << whatIsInFront();
  pause(800);
  EXPECT_TRUE(readingInFront()) << whatIsInFront();
  EXPECT_TRUE(w->findChild<QLabel*>("wpm")->isVisible()) << "the result is on screen";
  EXPECT_EQ(w->findChild<QLabel*>("recording")->text().toStdString().rfind("The test was not recorded", 0), 0u);
  saveScreen("reading-test-after-message.png");
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
