/*
 * A reading test in a window of its own, shown maximised, with a stack of four pages: choosing a
 * text, reading it, answering its questions, and the result. A ReadingSession holds the test;
 * every change to it goes through step(), and after each step the window reads the session's stage
 * and shows the next page only when the session has reached it. open() starts a new session unless
 * a test is already under way on screen, and closing at any stage abandons the session. Fonts
 * follow the FontChoice setting, and each page's column is fixed at about 66 average characters of
 * that font, centred in the window.
 */
#include "view/reading_test_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "view/form_window.h"

namespace sk::view {
namespace {

using reading::ReadingSession;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// About 66 characters a line: the middle of the 60 to 75 that read best.
constexpr int kCharactersPerLine = 66;

// The points of the reading font for the FontChoice setting, as the Setup
// buttons read: 12, 14, 16 (12 for a value outside them).
int readingPoints(double fontChoice) { return static_cast<int>(fontSizeForChoice(fontChoice, 12).value_or(12)); }

// Centres a widget of fixed width in a row of its own.
QHBoxLayout* centred(QWidget* widget) {
  // The two equal stretches share the spare width, so a widget of fixed width stays in the middle
  // as the window grows or shrinks.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(widget);
  row->addStretch(1);
  return row;
}

// Plain text, so a title or option holding characters such as < or & is shown as written and not
// read as markup; word wrap keeps lines within the fixed column.
QLabel* wrappingLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The result page's lines, top to bottom: object name, the line of the result, and whether it is a main figure.
struct ResultLine {
  const char* name;
  // A pointer to a member of ResultLines; showResult reads each line through it with lines.*text.
  std::string ReadingSession::ResultLines::*text;
  bool figure;
};
// The order here is the order on the page, and the index into resultLabels_; showResult gives
// index 0 the heading font whatever its figure flag says.
constexpr ResultLine kResultLines[] = {
    {"resultHeading", &ReadingSession::ResultLines::heading, false},
    {"wpm", &ReadingSession::ResultLines::wpm, true},
    {"share", &ReadingSession::ResultLines::share, true},
    {"effective", &ReadingSession::ResultLines::effective, true},
    {"effectiveNote", &ReadingSession::ResultLines::effectiveNote, false},
    {"time", &ReadingSession::ResultLines::time, false},
    {"againstLast", &ReadingSession::ResultLines::againstLast, false},
    {"againstAverage", &ReadingSession::ResultLines::againstAverage, false},
    {"firstTest", &ReadingSession::ResultLines::firstTest, false},
    {"recording", &ReadingSession::ResultLines::recording, false},
};

// Round marks for the options as large as the text beside them, not the
// style's small default.
class OptionMarkStyle : public QProxyStyle {
 public:
  // The proxy makes its own base style from the application style's name, so it draws as the rest
  // of the program does.
  OptionMarkStyle() : QProxyStyle(QApplication::style()->name()) {}
  int markSize = 0;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (markSize > 0 && (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight))
      return markSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

ReadingTestWindow::ReadingTestWindow(App& app, QWidget* parent) : QWidget(parent, Qt::Window), app_(app) {
  setObjectName("ReadingTest");
  // Closing only hides the window, so it and its session stay for open() to show again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The stack exists before the build calls because each adds its page to it, in the order choice,
  // reading, questions, result.
  pages_ = new QStackedWidget;
  buildChoicePage();
  buildReadingPage();
  buildQuestionsPage();
  buildResultPage();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->addWidget(pages_);
  // Made after the pages, so that it goes after the options that use it.
  optionStyle_ = new OptionMarkStyle;
  optionStyle_->setParent(this);
  // Escape leaves at any stage, from whichever widget has the focus.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // The shortcut fires whichever widget of this window has the focus, and not while another window
  // is active.
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

ReadingTestWindow::~ReadingTestWindow() = default;

// pointsMore is added to the chosen size: with 14 points, readingFont(6, true) gives 20-point bold
// and readingFont(-2) gives 12.
QFont ReadingTestWindow::readingFont(int pointsMore, bool bold) const {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(readingPoints(app_.settings.FontChoice) + pointsMore);
  font.setBold(bold);
  return font;
}

int ReadingTestWindow::columnWidth() const {
  // The average width of a character of the text itself in the reading font.
  QString sample;
  // Once a text is chosen, its own paragraphs are the sample; while choosing, there is none yet.
  if (session_ && session_->stage() != ReadingSession::Stage::Choosing)
    for (const std::string& paragraph : session_->text().paragraphs) sample += qs(paragraph) + ' ';
  // A sample under 200 characters gives way to a fixed sentence, so the sample is never empty and
  // the division below always has a divisor.
  if (sample.size() < 200)
    sample = QStringLiteral("The quick brown fox jumps over the lazy dog, and then it runs back home again. ");
  const QFontMetricsF metrics(readingFont());
  // For example an average of 8.0 pixels gives 8.0 × 66 + 0.5 = 528.5, which truncates to a
  // 528-pixel column.
  const double average = metrics.horizontalAdvance(sample) / sample.size();
  return static_cast<int>(average * kCharactersPerLine + 0.5);
}

void ReadingTestWindow::buildChoicePage() {
  choicePage_ = new QWidget;
  choiceHeading_ = wrappingLabel("choiceHeading");
  choiceHint_ = wrappingLabel("choiceHint");
  texts_ = new QListWidget;
  texts_->setObjectName(kTexts);
  texts_->setWordWrap(true);
  texts_->setStyleSheet("QListWidget::item { padding: 6px 4px; }");
  // As high as its texts, within the window: the room left stays below the buttons.
  texts_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  texts_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // The filter lets Enter in the list start the chosen text (see eventFilter).
  texts_->installEventFilter(this);
  noTexts_ = wrappingLabel("noTexts");
  start_ = new QPushButton;
  start_->setObjectName(kStart);
  closeChoice_ = new QPushButton;
  closeChoice_->setObjectName(kClose);
  // The button and a double click both go through startChosen, which does nothing without a
  // current row.
  connect(start_, &QPushButton::clicked, this, [this] { startChosen(); });
  connect(texts_, &QListWidget::itemDoubleClicked, this, [this] { startChosen(); });
  connect(closeChoice_, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addStretch(1);
  buttons->addWidget(closeChoice_);
  auto* column = new QVBoxLayout;
  column->setSpacing(12);
  column->addWidget(choiceHeading_);
  column->addWidget(choiceHint_);
  column->addWidget(texts_);
  column->addWidget(noTexts_);
  column->addLayout(buttons);
  column->addStretch(1);
  // The holder returned is the column whose width showChoice fixes.
  choiceColumn_ = addPage(choicePage_, column);
}

// The column sits in a holder centred with stretch 1, so it takes the page's full height; callers
// fix the holder's width later, once the font is known.
QWidget* ReadingTestWindow::addPage(QWidget* page, QLayout* column) {
  auto* holder = new QWidget;
  holder->setLayout(column);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(centred(holder), 1);
  pages_->addWidget(page);
  return holder;
}

void ReadingTestWindow::buildReadingPage() {
  readingPage_ = new QWidget;
  readingTitle_ = wrappingLabel("readingTitle");
  readingTitle_->setAlignment(Qt::AlignHCenter);
  textView_ = new QTextEdit;
  textView_->setObjectName(kTextView);
  textView_->setReadOnly(true);
  // Selectable by the mouse only: the keys scroll the page.
  textView_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // StrongFocus lets the read-only view take the focus by Tab or click, so the arrow and page keys
  // scroll it.
  textView_->setFocusPolicy(Qt::StrongFocus);
  // The bar is always there and its width is counted in the fixed width set in showReading, so the
  // text's lines do not change when a long text needs scrolling.
  textView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textView_->setFrameShape(QFrame::NoFrame);
  scrollHint_ = wrappingLabel("scrollHint");
  scrollHint_->setAlignment(Qt::AlignHCenter);
  done_ = new QPushButton;
  done_->setObjectName(kDone);
  // showQuestions checks the stage itself, so a refused done() leaves the reading page in place.
  connect(done_, &QPushButton::clicked, this, [this] {
    step([this] { session_->done(); });
    showQuestions();
  });

  auto* page = new QVBoxLayout(readingPage_);
  page->addWidget(readingTitle_);
  page->addLayout(centred(textView_), 1);
  page->addWidget(scrollHint_);
  page->addLayout(centred(done_));
  setTabOrder(textView_, done_);
  pages_->addWidget(readingPage_);
}

void ReadingTestWindow::buildQuestionsPage() {
  questionsPage_ = new QWidget;
  questionsHeading_ = wrappingLabel("questionsHeading");
  questionsHint_ = wrappingLabel("questionsHint");
  questionsArea_ = new QScrollArea;
  questionsArea_->setObjectName("questions");
  questionsArea_->setWidgetResizable(true);
  questionsArea_->setFrameShape(QFrame::NoFrame);
  // No focus for the area, so Tab goes from the options straight on to Finish.
  questionsArea_->setFocusPolicy(Qt::NoFocus);
  answered_ = wrappingLabel(kAnswered);
  finish_ = new QPushButton;
  finish_->setObjectName(kFinish);
  connect(finish_, &QPushButton::clicked, this, [this] { finishTest(); });

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(answered_, 1);
  bottom->addWidget(finish_);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(questionsHeading_);
  column->addWidget(questionsHint_);
  column->addWidget(questionsArea_, 1);
  column->addLayout(bottom);
  // This column holds the headings, the scroll area and the bottom row; showQuestions fixes its
  // width once the questions are built.
  questionsPageColumn_ = addPage(questionsPage_, column);
}

void ReadingTestWindow::buildResultPage() {
  resultPage_ = new QWidget;
  auto* column = new QVBoxLayout;
  column->setSpacing(10);
  // Labels are pushed in table order, so resultLabels_[i] is the label of kResultLines[i].
  for (const ResultLine& line : kResultLines) {
    QLabel* label = wrappingLabel(line.name);
    resultLabels_.push_back(label);
    column->addWidget(label);
    // The heading, the figures and the rest stand apart.
    if (line.text == &ReadingSession::ResultLines::heading || line.text == &ReadingSession::ResultLines::effectiveNote)
      column->addSpacing(14);
  }
  closeResult_ = new QPushButton;
  closeResult_->setObjectName(kClose);
  connect(closeResult_, &QPushButton::clicked, this, &QWidget::close);
  column->addSpacing(16);
  column->addWidget(closeResult_, 0, Qt::AlignLeft);
  column->addStretch(1);
  resultColumn_ = addPage(resultPage_, column);
}

// Each change to the session runs through the runtime's dispatch; callers read the session's stage
// when it returns to decide which page to show.
void ReadingTestWindow::step(const std::function<void()>& work) { app_.rt.dispatch(work); }

void ReadingTestWindow::open() {
  const bool underWay = session_ && (session_->stage() == ReadingSession::Stage::Reading ||
                                     session_->stage() == ReadingSession::Stage::Questions);
  // A new session unless this window is on screen with a test in Reading or Questions: opening
  // again mid-test only brings the window forward, while a hidden window or one on the choice or
  // result page starts over.
  if (!(isVisible() && underWay)) {
    // Told over the menu, before the window covers it.
    session_ = std::make_unique<ReadingSession>(app_);
    if (const std::string problems = session_->problems(); !problems.empty()) app_.rt.message(problems);
    showChoice();
  }
  showMaximized();
  raise();
  activateWindow();
}

// abandon() is called in every stage, the result page included; accepting only hides the window.
void ReadingTestWindow::closeEvent(QCloseEvent* event) {
  // Leaving before Finish records nothing; a finished test is recorded already.
  if (session_) step([this] { session_->abandon(); });
  event->accept();
}

void ReadingTestWindow::showChoice() {
  const ReadingSession& s = *session_;
  setWindowTitle(qs(s.windowTitle()));
  const QFont font = readingFont();
  const int width = columnWidth();
  choiceColumn_->setFixedWidth(width);
  choiceHeading_->setFont(readingFont(6, true));
  choiceHeading_->setText(qs(s.text(MessageId::ReadingChooseHeading)));
  choiceHint_->setFont(font);
  choiceHint_->setText(qs(s.chooseHint()));
  texts_->setFont(font);
  texts_->setAccessibleName(qs(s.text(MessageId::ReadingTextsList)));
  texts_->clear();
  for (const std::string& line : s.choiceLines()) texts_->addItem(qs(line));
  const bool any = texts_->count() > 0;
  texts_->setVisible(any);
  noTexts_->setVisible(!any);
  noTexts_->setFont(font);
  noTexts_->setText(qs(s.noTextsSentence()));
  start_->setFont(readingFont(0, true));
  start_->setText(qs(s.text(MessageId::ReadingStart)));
  // The button is 80 pixels wider than its text: a label 120 pixels wide gives a minimum of 200.
  start_->setMinimumWidth(QFontMetrics(start_->font()).horizontalAdvance(start_->text()) + 80);
  // With no texts, Start is disabled and the focus goes to Close.
  start_->setEnabled(any);
  closeChoice_->setFont(font);
  closeChoice_->setText(qs(s.text(MessageId::ReadingClose)));
  // The suggested text is preselected, so Enter or Start takes it at once.
  if (const auto suggested = s.suggested()) texts_->setCurrentRow(static_cast<int>(*suggested));
  pages_->setCurrentWidget(choicePage_);
  (any ? static_cast<QWidget*>(texts_) : closeChoice_)->setFocus();
}

void ReadingTestWindow::startChosen() {
  const int row = texts_->currentRow();
  // A row of -1 (an empty list, or no row chosen) starts nothing.
  if (row < 0) return;
  step([this, row] { session_->start(static_cast<std::size_t>(row)); });
  if (session_->stage() == ReadingSession::Stage::Reading) showReading();
}

void ReadingTestWindow::showReading() {
  const ReadingSession& s = *session_;
  const reading::ReadingText& text = s.text();
  readingTitle_->setFont(readingFont(8, true));
  readingTitle_->setText(qs(text.title));

  // The text as paragraphs with room between lines and after each paragraph.
  const QFont font = readingFont();
  textView_->clear();
  textView_->document()->setDefaultFont(font);
  // The margin around the text is one average character of the reading font.
  textView_->document()->setDocumentMargin(QFontMetrics(font).averageCharWidth());
  QTextCursor cursor(textView_->document());
  QTextBlockFormat paragraph;
  paragraph.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
  paragraph.setBottomMargin(QFontMetrics(font).height() * 0.8);
  for (std::size_t i = 0; i < text.paragraphs.size(); ++i) {
    // The first paragraph takes the block the cleared document already has, so the text has no
    // empty block in front of it.
    if (i == 0)
      cursor.setBlockFormat(paragraph);
    else
      cursor.insertBlock(paragraph);
    cursor.insertText(qs(text.paragraphs[i]));
  }
  // The cursor and the bar go back to the start, so each text opens at its top.
  textView_->moveCursor(QTextCursor::Start);
  // The column: the text's width, its margins and the scroll bar.
  textView_->setFixedWidth(columnWidth() + 2 * static_cast<int>(textView_->document()->documentMargin()) +
                           textView_->verticalScrollBar()->sizeHint().width() + 2 * textView_->frameWidth());
  textView_->verticalScrollBar()->setValue(0);
  textView_->setAccessibleName(qs(text.title));

  scrollHint_->setFont(readingFont(-2));
  scrollHint_->setText(qs(s.scrollHint()));
  done_->setFont(readingFont(0, true));
  done_->setText(qs(s.text(MessageId::ReadingDone)));
  done_->setMinimumWidth(QFontMetrics(done_->font()).horizontalAdvance(done_->text()) + 80);
  pages_->setCurrentWidget(readingPage_);
  textView_->setFocus();
}

void ReadingTestWindow::showQuestions() {
  const ReadingSession& s = *session_;
  // The page is left as it is when the session did not reach Questions.
  if (s.stage() != ReadingSession::Stage::Questions) return;
  const reading::ReadingText& text = s.text();
  const QFont font = readingFont();
  questionsHeading_->setFont(readingFont(6, true));
  questionsHeading_->setText(qs(s.text(MessageId::ReadingQuestionsHeading, {{"title", text.title}})));
  questionsHint_->setFont(font);
  questionsHint_->setText(qs(s.questionsHint()));

  // A fresh column of questions, each a group of radio buttons.
  groups_.clear();
  questionsColumn_ = new QWidget;
  auto* column = new QVBoxLayout(questionsColumn_);
  column->setSpacing(QFontMetrics(font).height() / 2);
  // Set before the options take the style, so their marks are drawn at this size.
  static_cast<OptionMarkStyle*>(optionStyle_)->markSize = QFontMetrics(font).height() * 4 / 5;
  for (std::size_t q = 0; q < text.questions.size(); ++q) {
    const reading::ReadingQuestion& question = text.questions[q];
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("question%1").arg(q + 1));
    box->setAccessibleName(qs(question.text));
    auto* boxLayout = new QVBoxLayout(box);
    QLabel* label = wrappingLabel("questionText");
    label->setFont(readingFont(0, true));
    label->setText(QStringLiteral("%1. %2").arg(q + 1).arg(qs(question.text)));
    boxLayout->addWidget(label);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    for (std::size_t o = 0; o < question.options.size(); ++o) {
      auto* option = new QRadioButton(qs(question.options[o]));
      option->setObjectName(QStringLiteral("option%1").arg(o + 1));
      option->setFont(font);
      option->setStyle(optionStyle_);
      option->setAccessibleDescription(qs(question.text));
      // The filter turns digit keys into answers (see eventFilter).
      option->installEventFilter(this);
      // One exclusive group per question: Tab stops at one of its options (the
      // chosen one, else the first), the arrows move within it.
      group->addButton(option, static_cast<int>(o));
      boxLayout->addWidget(option);
    }
    // The id is the option's index, passed on with the question's index.
    connect(group, &QButtonGroup::idClicked, this,
            [this, q](int id) { answerChosen(q, static_cast<std::size_t>(id)); });
    groups_.push_back(group);
    column->addWidget(box);
  }
  column->addStretch(1);
  // The column is as wide as the reading column, or wider when a question's options need more.
  const int width = std::max(columnWidth(), questionsColumn_->sizeHint().width());
  // takeWidget hands back the previous column, which is deleted with its boxes, options and
  // groups.
  delete questionsArea_->takeWidget();
  questionsArea_->setWidget(questionsColumn_);
  // The scroll bar's width and 8 pixels more are added, so the questions keep their width when the
  // bar shows.
  questionsPageColumn_->setFixedWidth(width + questionsArea_->verticalScrollBar()->sizeHint().width() + 8);

  answered_->setFont(font);
  answered_->setText(qs(s.answeredLine()));
  finish_->setFont(readingFont(0, true));
  finish_->setText(qs(s.text(MessageId::ReadingFinish)));
  finish_->setMinimumWidth(QFontMetrics(finish_->font()).horizontalAdvance(finish_->text()) + 80);
  finish_->setEnabled(s.canFinish());
  pages_->setCurrentWidget(questionsPage_);
  if (!groups_.empty()) groups_.front()->button(0)->setFocus(Qt::TabFocusReason);
}

void ReadingTestWindow::answerChosen(std::size_t question, std::size_t option) {
  step([&] { session_->answer(question, option); });
  answered_->setText(qs(session_->answeredLine()));
  // Finish follows the session's own rule for when the test can be finished.
  finish_->setEnabled(session_->canFinish());
}

void ReadingTestWindow::finishTest() {
  step([this] { session_->finish(); });
  // The result page is shown only when finish() brought the session to Result.
  if (session_->stage() == ReadingSession::Stage::Result) showResult();
}

void ReadingTestWindow::showResult() {
  const ReadingSession::ResultLines lines = session_->resultLines();
  const int width = columnWidth();
  resultColumn_->setFixedWidth(width);
  for (std::size_t i = 0; i < std::size(kResultLines); ++i) {
    const ResultLine& line = kResultLines[i];
    QLabel* label = resultLabels_[i];
    const std::string& text = lines.*line.text;
    // Index 0 is the heading at six points more, the three figures four points more, both bold;
    // the rest in the plain reading font.
    label->setFont(i == 0 ? readingFont(6, true) : line.figure ? readingFont(4, true) : readingFont());
    label->setText(qs(text));
    // A line the session leaves empty is hidden; the spacing after it stays.
    label->setVisible(!text.empty());
  }
  closeResult_->setFont(readingFont(0, true));
  closeResult_->setText(qs(session_->text(MessageId::ReadingClose)));
  closeResult_->setMinimumWidth(QFontMetrics(closeResult_->font()).horizontalAdvance(closeResult_->text()) + 80);
  pages_->setCurrentWidget(resultPage_);
  closeResult_->setFocus();
}

bool ReadingTestWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are handled; other events go on as usual.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* press = static_cast<QKeyEvent*>(event);
  // Enter in the list of texts starts the one chosen.
  if (watched == texts_ && (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter)) {
    startChosen();
    return true;
  }
  // A digit chooses that option of the question in focus (the digit row by its place on any layout).
  auto* option = qobject_cast<QRadioButton*>(watched);
  if (!option) return QWidget::eventFilter(watched, event);
  // formKey uses the scan code too, so the digit row counts on any keyboard layout; keys 1 to 9
  // give digit 0 to 8, and pressing 3 chooses the third option (id 2).
  const Key key = formKey(press->key(), press->modifiers(), press->nativeScanCode());
  const int digit = static_cast<int>(key) - static_cast<int>(Key::Digit1);
  if (key == Key::Other || digit < 0 || digit > 8) return QWidget::eventFilter(watched, event);
  for (QButtonGroup* group : groups_) {
    // The group holding the focused option is that question's; an id of -1 means another group.
    if (group->id(option) < 0) continue;
    // A digit past the question's last option is taken without choosing anything.
    if (QAbstractButton* chosen = group->button(digit)) {
      chosen->setFocus(Qt::OtherFocusReason);
      // click() emits idClicked, which reaches answerChosen as a click of the mouse would.
      chosen->click();
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sk::view
