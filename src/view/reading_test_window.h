#pragma once
// The reading test window: four pages over the test's model. The choice of a
// text; the text on a clean page in the program's font at the size Setup's
// font choice gives, in a column of about 66 characters that the reader
// scrolls (wheel, arrows, Page Up/Down, Space), with Done; the questions with
// the text hidden, each a group of radio buttons (Tab from question to
// question, arrows within one, digit keys choose), with Finish once all are
// answered; the result. Opens maximised over the menu; Escape or closing the
// window at any stage abandons the test.
#include <QWidget>
#include <memory>
#include <vector>

#include "reading/reading_session.h"

class QButtonGroup;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QStyle;
class QTextEdit;
class QVBoxLayout;

namespace sk::view {

class ReadingTestWindow : public QWidget {
 public:
  explicit ReadingTestWindow(App& app, QWidget* parent = nullptr);
  ~ReadingTestWindow() override;

  // Brings the window up for the current reader: a test under way is found as
  // it was left; otherwise a new one begins at the choice of a text (with one
  // message first about the files that cannot be used).
  void open();
  // The test on the window, nullptr before the first open.
  const reading::ReadingSession* session() const { return session_.get(); }

  // Object names, for tests and for the accessibility tree.
  static constexpr const char* kTexts = "texts";
  static constexpr const char* kStart = "start";
  static constexpr const char* kTextView = "text";
  static constexpr const char* kDone = "done";
  static constexpr const char* kFinish = "finish";
  static constexpr const char* kAnswered = "answered";
  static constexpr const char* kClose = "close";

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildChoicePage();
  void buildReadingPage();
  void buildQuestionsPage();
  void buildResultPage();
  // Puts the column of a page's widgets in the middle of the page, and the page
  // among the pages; returns the column, whose width the page sets.
  QWidget* addPage(QWidget* page, QLayout* column);
  void showChoice();
  void showReading();
  void showQuestions();
  void showResult();
  void startChosen();
  void finishTest();
  void answerChosen(std::size_t question, std::size_t option);
  // Runs a step of the test as one event of the program (messages, errors).
  void step(const std::function<void()>& work);
  QFont readingFont(int pointsMore = 0, bool bold = false) const;
  // The width of the text column: about 66 characters of this text in the reading font.
  int columnWidth() const;

  App& app_;
  std::unique_ptr<reading::ReadingSession> session_;
  QStackedWidget* pages_ = nullptr;
  // Choice.
  QWidget* choicePage_ = nullptr;
  QWidget* choiceColumn_ = nullptr;
  QLabel* choiceHeading_ = nullptr;
  QLabel* choiceHint_ = nullptr;
  QListWidget* texts_ = nullptr;
  QLabel* noTexts_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* closeChoice_ = nullptr;
  // Reading.
  QWidget* readingPage_ = nullptr;
  QLabel* readingTitle_ = nullptr;
  QTextEdit* textView_ = nullptr;
  QLabel* scrollHint_ = nullptr;
  QPushButton* done_ = nullptr;
  // Questions.
  QWidget* questionsPage_ = nullptr;
  QWidget* questionsPageColumn_ = nullptr;
  QLabel* questionsHeading_ = nullptr;
  QLabel* questionsHint_ = nullptr;
  QScrollArea* questionsArea_ = nullptr;
  QWidget* questionsColumn_ = nullptr;
  QLabel* answered_ = nullptr;
  QPushButton* finish_ = nullptr;
  std::vector<QButtonGroup*> groups_;
  QStyle* optionStyle_ = nullptr;  // the options' marks at the size of their text
  // Result.
  QWidget* resultPage_ = nullptr;
  QWidget* resultColumn_ = nullptr;
  std::vector<QLabel*> resultLabels_;
  QPushButton* closeResult_ = nullptr;
};

}  // namespace sk::view
