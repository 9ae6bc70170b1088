// The Progress window with the real program: runs recorded by an exercise show
// as points, the window follows the interface language, says so when there is
// nothing yet, deletes a reader's history after asking, and the command line
// exports what was recorded.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <regex>
#include <set>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "history/progress_data.h"
#include "history/run_history.h"
#include "history/sqlite_db.h"
#include "scores/score_summary.h"
#include "span/recognition_span.h"
#include "support/large_history.h"
#include "view/progress_window.h"

namespace sk::e2e {
namespace {

class ProgressE2E : public ProgramTest {
 protected:
  void startWith(int language) {
    startProgram();
    Settings& s = app().settings;
    s.RecordScores = 2;
    s.Reader = 1;
    s.SpanLength = 1;
    s.SpanX2 = 1;
    s.Repetitions = 1;  // two answers end a run
    s.Language = language;
    app().loadInterfaceTextFile(interfaceTextFile(language));
  }
  // One Recognition Span run of two answers, from the menu as a person gives it.
  void spanRun() {
    openFromMenu("Recogspan", RecognitionSpan::kName);
    click(RecognitionSpan::kName, "Command1");
    click(RecognitionSpan::kName, "Command5");
    ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  }
  view::ProgressWindow* openProgress() {
    openFromMenu("ScoreSum", ScoreSummary::kName);
    click(ScoreSummary::kName, "ProgressButton");
    EXPECT_TRUE(waitFor([this] { return program().progressWindow() && program().progressWindow()->isVisible(); }));
    return program().progressWindow();
  }
  QScatterSeries* runsOf(view::ProgressWindow* w, const char* chart) {
    auto* view = w->findChild<QChartView*>(chart);
    if (!view) return nullptr;
    for (QAbstractSeries* s : view->chart()->series())
      if (s->objectName() == view::ProgressWindow::kRunsSeries) return qobject_cast<QScatterSeries*>(s);
    return nullptr;
  }
  bool showsNoRuns(view::ProgressWindow* w) {
    auto* pages = w->findChild<QStackedWidget*>();
    return pages && pages->currentWidget() == w->findChild<QLabel*>("noRuns");
  }
  void shoot(QWidget* w, const std::string& name) {
    pause(100);
    const auto dir = std::filesystem::path(SKIMTRAK_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(w->grab().save(QString::fromStdString((dir / name).string()), "PNG")) << name;
  }
  // Runs of three variants over five weeks, as a reader who trains most days leaves them.
  void writeSampleHistory() {
    history::HistoryStore store(dataDir() / history::kHistoryFileName);
    const std::int64_t day = 24LL * 3600 * 1000;
    const std::int64_t start = 1780000000000;
    for (int i = 0; i < 30; ++i) {
      for (const history::Variant v : {history::Variant{1, 1}, history::Variant{5, 2}, history::Variant{12, 1}}) {
        history::RunRecord r;
        r.started = {start + i * day + (i % 3) * 3600000, 7200};
        r.reader = 1;
        r.variant = v;
        r.answers = 20;
        r.correct = std::min(20, 9 + i / 3 + (i * 7 + v.scoreRow) % 5);
        r.totalTime = 20 * (2.6 - i * 0.04 + ((i * 5 + v.scoreRow) % 4) * 0.15);
        store.record(r);
      }
    }
  }
  // Reading tests every fourth day of the sample history, faster and better understood as they go.
  void writeReadingTests(int reader) {
    history::HistoryStore store(dataDir() / history::kHistoryFileName);
    for (int i = 0; i < 8; ++i) {
      history::ReadingTestRecord t;
      t.started = {1780000000000 + (1 + 4 * i) * 24LL * 3600 * 1000 + 5400000, 7200};
      t.reader = reader;
      t.language = 1 + i % 2;
      t.textId = "reading-" + std::string(i % 2 ? "fr" : "en") + "-0" + std::to_string(1 + i / 2) + ".txt";
      t.title = i % 2 ? "Le jardin du Moulinet" : "Sharing Bicycles in Ellsbury";
      t.words = 600;
      t.readingMs = 180000 - 7500 * i;
      t.questions = 8;
      t.correct = 5 + i / 3;
      store.recordReadingTest(t);
    }
  }
  // Two runs of reader 1 after the sample history, one at 0 % and one at 55 %
  // whose twenty answers took 1 287 ms on average; returns the second.
  history::RunRecord writeKnownRuns() {
    history::HistoryStore store(dataDir() / history::kHistoryFileName);
    history::RunRecord none;
    none.started = {1782720000000, 7200};
    none.reader = 1;
    none.variant = {5, 2};
    none.answers = 20;
    none.correct = 0;
    none.totalTime = 30;
    store.record(none);
    history::RunRecord known = none;
    known.started = {1782807300000, 7200};  // 30/06/2026 10:15 on the reader's clock
    known.correct = 11;
    known.totalTime = 47;
    std::vector<history::AnswerRecord> answers;
    for (int i = 1; i <= 20; ++i) answers.push_back({i, 1287 + (i % 2 ? 100 : -100), i <= 11, "407", "407"});
    known.id = store.record(known, answers);
    return known;
  }
  // Every text a chart shows (axis labels and titles, legend), as drawn.
  static std::vector<std::string> textsOf(QChartView* view) {
    std::vector<std::string> texts;
    for (QGraphicsItem* item : view->scene()->items())
      if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
        if (!text->toPlainText().isEmpty()) texts.push_back(text->toPlainText().toStdString());
    return texts;
  }
  static std::vector<std::string> matching(const std::vector<std::string>& texts, const char* pattern) {
    std::vector<std::string> found;
    for (const std::string& t : texts)
      if (std::regex_match(t, std::regex(pattern))) found.push_back(t);
    return found;
  }
  template <class Series>
  static Series* seriesOf(QChartView* view, const char* name) {
    for (QAbstractSeries* s : view->chart()->series())
      if (s->objectName() == name) return qobject_cast<Series*>(s);
    return nullptr;
  }
  // Moves the pointer onto a point of a series, as a person would (through the
  // window, like real input), and returns the tooltip shown.
  static std::string hover(QChartView* view, QXYSeries* series, QPointF value) {
    const QPointF inChart = view->chart()->mapToPosition(value, series);
    const QPoint inViewport = view->mapFromScene(view->chart()->mapToScene(inChart));
    QWidget* top = view->window();
    const QPoint at = view->viewport()->mapTo(top, inViewport);
    QTest::mouseMove(top->windowHandle(), at + QPoint(40, 40));
    pause(50);
    QTest::mouseMove(top->windowHandle(), at);
    waitFor([] { return !QToolTip::text().isEmpty(); }, 3000);
    const std::string tip = QToolTip::text().toStdString();
    QTest::mouseMove(top->windowHandle(), QPoint(1, 1));
    QToolTip::hideText();
    return tip;
  }
  // Whether the marker of each point at 0 or 100 % lies wholly inside the plot area.
  static bool edgePointsWhole(QChartView* view, QScatterSeries* runs) {
    int edges = 0;
    for (const QPointF& p : runs->points()) {
      if (p.y() != 0 && p.y() != 100) continue;
      ++edges;
      const QPointF at = view->chart()->mapToPosition(p, runs);
      const double r = runs->markerSize() / 2;
      if (!view->chart()->plotArea().contains(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r))) return false;
    }
    return edges >= 2;
  }
};

TEST_F(ProgressE2E, TwoRunsShowAsTwoPointsAndTheCommandLineExportsThem) {
  startWith(1);
  spanRun();
  spanRun();
  auto* w = openProgress();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Progress");
  // Centred over the Score Summary that opened it.
  const QPoint offCentre = w->frameGeometry().center() - window(ScoreSummary::kName)->frameGeometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
  auto* variants = w->findChild<QListWidget*>("variants");
  ASSERT_NE(variants, nullptr);
  ASSERT_EQ(variants->count(), 1);
  EXPECT_EQ(variants->item(0)->text().toStdString(), "Recognition Span, 1 letter");
  for (const char* chart : {view::ProgressWindow::kShareChart, view::ProgressWindow::kTimeChart}) {
    SCOPED_TRACE(chart);
    QScatterSeries* runs = runsOf(w, chart);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->count(), 2);
  }
  closeProgram();

  QProcess exporter;
  exporter.start(SKIMTRAK_EXECUTABLE,
                 {"--data-dir", QString::fromStdString(dataDir().string()), "--export-history", "-"});
  ASSERT_TRUE(exporter.waitForFinished(10000));
  EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
  // The runs section; the answers follow after an empty line.
  const QStringList lines =
      QString::fromUtf8(exporter.readAllStandardOutput()).section("\r\n\r\n", 0, 0).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << lines.join("|").toStdString();
  EXPECT_TRUE(lines[0].startsWith("started_utc,"));
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(lines[i].contains(",1,Recognition Span,1 letter,1,1,2,")) << lines[i].toStdString();
  }
}

TEST_F(ProgressE2E, WithoutRunsTheWindowSaysSoInTheInterfaceLanguage) {
  const struct {
    int language;
    const char* sentenceStart;
    const char* button;
    const char* screenshot;
  } cases[] = {
      {1, "No run of reader 1 has been recorded yet.", "Progress", "progress-en-empty.png"},
      {2, "Aucune partie du lecteur 1 n’a encore été enregistrée.", "Progression", "progress-fr-empty.png"},
  };
  startProgram();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    app().settings.Language = c.language;
    app().loadInterfaceTextFile(interfaceTextFile(c.language));
    auto* w = openProgress();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(widget<QPushButton>(ScoreSummary::kName, "ProgressButton")->text().toStdString(), c.button);
    EXPECT_TRUE(showsNoRuns(w));
    EXPECT_TRUE(w->findChild<QLabel*>("noRuns")->text().startsWith(QString::fromUtf8(c.sentenceStart)));
    shoot(w, c.screenshot);
    w->close();
    rt().userActivate(rt().form<MainMenu>());
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "history.sqlite.bad"));
}

TEST_F(ProgressE2E, ChartsInBothLanguagesAndTheReadersHistoryDeletedAfterAsking) {
  writeSampleHistory();
  startWith(2);
  auto* w = openProgress();
  ASSERT_NE(w, nullptr);
  auto* variants = w->findChild<QListWidget*>("variants");
  ASSERT_EQ(variants->count(), 3);
  EXPECT_EQ(variants->item(1)->text().toStdString(), "Reconnaissance de caractères, à gauche, chiffres, X 2");
  variants->setCurrentRow(1);
  EXPECT_EQ(runsOf(w, view::ProgressWindow::kShareChart)->count(), 30);
  shoot(w, "progress-fr-runs.png");
  w->showMaximized();
  shoot(w, "progress-fr-runs-1920x1080.png");
  w->showNormal();
  w->close();

  app().settings.Language = 1;
  app().loadInterfaceTextFile(interfaceTextFile(1));
  rt().userActivate(rt().form<MainMenu>());
  w = openProgress();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(variants->item(0)->text().toStdString(), "Recognition Span, 1 letter");
  shoot(w, "progress-en-runs.png");

  const double scoreBefore = app().scores.cell(1, 1, 1);
  // The confirmation comes first; Cancel keeps everything.
  for (const char* answer : {"Cancel", "Delete"}) {
    SCOPED_TRACE(answer);
    QTimer::singleShot(300, [answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons())
        if (b->text() == answer) b->click();
    });
    w->findChild<QPushButton*>("delete")->click();
    EXPECT_EQ(showsNoRuns(w), std::string(answer) == "Delete");
  }
  EXPECT_EQ(app().scores.cell(1, 1, 1), scoreBefore);
  history::HistoryStore store(dataDir() / history::kHistoryFileName);
  EXPECT_TRUE(store.variants(1).empty());
}

TEST_F(ProgressE2E, ADeletionTheHistoryRefusesIsToldInAMessageBoxAndTheChartsStay) {
  writeSampleHistory();
  startWith(1);
  auto* w = openProgress();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(showsNoRuns(w));
  // Another copy of the program holds the history for writing.
  history::Database other(dataDir() / history::kHistoryFileName);
  other.exec("BEGIN EXCLUSIVE");
  // The confirmation, then the message about the refusal: read and answered as a person would.
  std::vector<std::string> boxes;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || (!boxes.empty() && boxes.back() == box->text().toStdString())) return;
    boxes.push_back(box->text().toStdString());
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "Delete" || box->buttons().size() == 1) b->click();
  });
  answerer.start(100);
  w->findChild<QPushButton*>("delete")->click();
  answerer.stop();
  other.exec("ROLLBACK");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].rfind("The runs of reader 1 could not be deleted from the history", 0), 0u) << boxes[1];
  EXPECT_NE(boxes[1].find((dataDir() / history::kHistoryFileName).string()), std::string::npos) << boxes[1];
  EXPECT_FALSE(showsNoRuns(w)) << "the runs are still there, and shown";
  EXPECT_EQ(w->findChild<QListWidget*>("variants")->count(), 3);
  EXPECT_EQ(history::HistoryStore(dataDir() / history::kHistoryFileName).variants(1).size(), 3u);
}

// `--export-history` of the real program on a French desktop: the runs and the
// reading tests in the order they began, numbers with a point; the answers as a
// second section after an empty line on standard output, or beside the file.
TEST_F(ProgressE2E, TheCommandLineExportsTestsAndAnswersWithAPointOnAFrenchDesktop) {
  {
    history::HistoryStore store(dataDir() / history::kHistoryFileName);
    history::RunRecord span;
    span.started = {1782743400000, 7200};
    span.reader = 1;
    span.variant = {2, 1};
    span.answers = 2;
    span.correct = 1;
    span.totalTime = 1;
    store.record(span, std::vector<history::AnswerRecord>{{1, 1534, true, "ab", "ab"}, {2, 812, false, "kq", "qk"}});
    history::RunRecord mind = span;
    mind.started.utcMs += 7200000;
    mind.variant = {14, 1};
    mind.answers = 1;
    mind.totalTime = 0.5;
    store.record(mind, std::vector<history::AnswerRecord>{{1, 2250, true, "pic7.bmp", "pic7.bmp"}});
    history::ReadingTestRecord test;
    test.started = {1782743400000 + 3600000, 7200};
    test.reader = 1;
    test.language = 2;
    test.textId = "reading-fr-02.txt";
    test.title = "La halle aux grains";
    test.words = 512;
    test.readingMs = 153600;
    test.questions = 8;
    test.correct = 7;
    store.recordReadingTest(test);
  }
  const std::string runs =
      "started_utc,started_local,utc_offset,reader,exercise,variant,score_row,x2,answers,correct,total_time_s,"
      "share_correct,average_time_s,extras,kind,text,title,words,reading_ms,wpm,effective_wpm\r\n"
      "2026-06-29T14:30:00Z,2026-06-29 16:30:00,+02:00,1,Recognition Span,2 letters,2,1,2,1,1,0.5,0.5,,drill,,,,,,"
      "\r\n"
      "2026-06-29T15:30:00Z,2026-06-29 17:30:00,+02:00,1,Reading test,French,,,8,7,,0.875,,,reading-test,"
      "reading-fr-02.txt,La halle aux grains,512,153600,200,175\r\n"
      "2026-06-29T16:30:00Z,2026-06-29 18:30:00,+02:00,1,Mind Imaging,easy,14,1,1,1,0.5,1,0.5,,drill,,,,,,\r\n";
  const std::string answers =
      "started_utc,reader,exercise,variant,x2,seq,response_ms,correct,shown,chosen\r\n"
      "2026-06-29T14:30:00Z,1,Recognition Span,2 letters,1,1,1534,1,ab,ab\r\n"
      "2026-06-29T14:30:00Z,1,Recognition Span,2 letters,1,2,812,0,kq,qk\r\n"
      "2026-06-29T16:30:00Z,1,Mind Imaging,easy,1,1,2250,1,pic7.bmp,pic7.bmp\r\n";
  const std::filesystem::path file = dataDir() / "export" / "runs.csv";
  std::filesystem::create_directories(file.parent_path());
  for (const std::string& target : {std::string("-"), file.string()}) {
    SCOPED_TRACE(target);
    QProcess exporter;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "fr_FR.UTF-8");
    env.insert("LANG", "fr_FR.UTF-8");
    exporter.setProcessEnvironment(env);
    exporter.start(SKIMTRAK_EXECUTABLE, {"--data-dir", QString::fromStdString(dataDir().string()), "--export-history",
                                         QString::fromStdString(target)});
    ASSERT_TRUE(exporter.waitForFinished(10000));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    const std::string out = exporter.readAllStandardOutput().toStdString();
    if (target == "-") {
      EXPECT_EQ(out, runs + "\r\n" + answers);
    } else {
      EXPECT_EQ(out, "");
      EXPECT_EQ(readDataFile("export/runs.csv"), runs);
      EXPECT_EQ(readDataFile("export/runs-answers.csv"), answers);
    }
  }
}

// The window as a person reads it, in both languages: the list, the axes'
// labels (dates and numbers in the language's formats, no date twice, points at
// 0 % and 100 % drawn whole, the program's font), the tooltip of a run with its
// time to the millisecond, the reading tests and the timeline of both.
TEST_F(ProgressE2E, ExercisesAndReadingTestsReadInBothLanguages) {
  writeSampleHistory();
  writeReadingTests(1);
  const history::RunRecord known = writeKnownRuns();
  const struct {
    int language;
    const char* prefix;
    const char* reading;
    const char* together;
    const char* datePattern;
    const char* tip;
    const char* readingTip;
  } cases[] = {
      {1, "en", "Reading tests", "Exercises and reading tests together", R"(\d{4}-\d\d-\d\d)",
       "2026-06-30 10:15\nCorrect answers: 55.00%\nAverage time: 2.350 s\nAverage time to the millisecond: 1,287 ms",
       "2026-06-26 23:56\nLe jardin du Moulinet\n282 words per minute, questions right: 87.50%\nEffective speed: 247 "
       "words per minute"},
      {2, "fr", "Tests de lecture", "Exercices et tests de lecture ensemble", R"(\d\d/\d\d/\d{4})",
       "30/06/2026 10:15\nRéponses justes\u00A0: 55,00\u00A0%\nTemps moyen\u00A0: 2,350 s\n"
       "Temps moyen à la milliseconde près\u00A0: 1\u202F287 ms",
       "26/06/2026 23:56\nLe jardin du Moulinet\n282 mots par minute, réponses justes\u00A0: 87,50\u00A0%\n"
       "Vitesse effective\u00A0: 247 mots par minute"},
  };
  startWith(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    app().settings.Language = c.language;
    app().loadInterfaceTextFile(interfaceTextFile(c.language));
    rt().userActivate(rt().form<MainMenu>());
    auto* w = openProgress();
    ASSERT_NE(w, nullptr);
    auto* list = w->findChild<QListWidget*>("variants");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(3)->text().toStdString(), c.reading);
    EXPECT_EQ(list->item(4)->text().toStdString(), c.together);

    // The exercise with the known runs: axes, edges, font and tooltip.
    list->setCurrentRow(1);
    auto* shareView = w->findChild<QChartView*>(view::ProgressWindow::kShareChart);
    auto* timeView = w->findChild<QChartView*>(view::ProgressWindow::kTimeChart);
    pause(100);
    const auto shareTexts = textsOf(shareView);
    for (const char* label : {"0", "25", "50", "75", "100"})
      EXPECT_NE(std::find(shareTexts.begin(), shareTexts.end(), label), shareTexts.end()) << label;
    const auto dates = matching(shareTexts, c.datePattern);
    EXPECT_GE(dates.size(), 3u);
    EXPECT_EQ(std::set<std::string>(dates.begin(), dates.end()).size(), dates.size()) << "a date on two ticks";
    const auto seconds = matching(textsOf(timeView), R"(\d+[.,]\d)");
    ASSERT_GE(seconds.size(), 3u);
    for (const std::string& label : seconds)
      EXPECT_NE(label.find(c.language == 2 ? ',' : '.'), std::string::npos) << label;
    auto* runs = seriesOf<QScatterSeries>(shareView, view::ProgressWindow::kRunsSeries);
    ASSERT_NE(runs, nullptr);
    EXPECT_TRUE(edgePointsWhole(shareView, runs)) << "a point at 0 % or 100 % is cut by the plot's edge";
    const std::string family = QApplication::font().family().toStdString();
    EXPECT_EQ(shareView->chart()->titleFont().family().toStdString(), family);
    EXPECT_EQ(shareView->chart()->axes(Qt::Horizontal)[0]->labelsFont().family().toStdString(), family);
    EXPECT_EQ(hover(shareView, runs, {static_cast<double>(known.started.utcMs), 55}), c.tip);
    shoot(w, std::string("progress-") + c.prefix + "-exercise.png");

    // The reading tests: speed and effective speed, a tooltip per test.
    list->setCurrentRow(3);
    pause(100);
    auto* speedView = w->findChild<QChartView*>(view::ProgressWindow::kSpeedChart);
    ASSERT_TRUE(speedView->isVisible());
    auto* wpm = seriesOf<QLineSeries>(speedView, view::ProgressWindow::kWpmSeries);
    auto* effective = seriesOf<QLineSeries>(speedView, view::ProgressWindow::kEffectiveWpmSeries);
    ASSERT_TRUE(wpm && effective);
    EXPECT_EQ(wpm->count(), 8);
    EXPECT_EQ(effective->count(), 8);
    EXPECT_GE(matching(textsOf(speedView), c.datePattern).size(), 3u);
    EXPECT_EQ(hover(speedView, effective, effective->at(7)), c.readingTip);
    shoot(w, std::string("progress-") + c.prefix + "-reading.png");

    // Both on one timeline: a line per exercise on the left axis, the effective speed on the right one.
    list->setCurrentRow(4);
    pause(100);
    auto* timeline = w->findChild<QChartView*>(view::ProgressWindow::kTimelineChart);
    ASSERT_TRUE(timeline->isVisible());
    int exercises = 0;
    for (QAbstractSeries* s : timeline->chart()->series())
      exercises += s->objectName() == view::ProgressWindow::kExerciseSeries;
    EXPECT_EQ(exercises, 3);
    auto* speed = seriesOf<QLineSeries>(timeline, view::ProgressWindow::kEffectiveWpmSeries);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->count(), 8);
    EXPECT_EQ(timeline->chart()->axes(Qt::Vertical, speed)[0]->alignment(), Qt::AlignRight);
    shoot(w, std::string("progress-") + c.prefix + "-together.png");
    w->close();
  }
}

// Runs of one afternoon spread over the time axis, which shows the hours (each
// once) and the day in its title.
TEST_F(ProgressE2E, RunsOfOneDaySpreadAlongTheAxisWithTheirTimes) {
  {
    history::HistoryStore store(dataDir() / history::kHistoryFileName);
    for (int i = 0; i < 6; ++i) {
      history::RunRecord r;
      r.started = {1782975600000 + i * 25LL * 60 * 1000, 7200};  // from 2 July 2026, 07:00 UTC
      r.reader = 1;
      r.variant = {1, 1};
      r.answers = 10;
      r.correct = 4 + i;
      r.totalTime = 12;
      store.record(r);
    }
  }
  startWith(2);
  auto* w = openProgress();
  ASSERT_NE(w, nullptr);
  auto* view = w->findChild<QChartView*>(view::ProgressWindow::kShareChart);
  pause(100);
  const auto texts = textsOf(view);
  const auto times = matching(texts, R"(\d\d:\d\d)");
  EXPECT_GE(times.size(), 3u);
  EXPECT_EQ(std::set<std::string>(times.begin(), times.end()).size(), times.size()) << "a time on two ticks";
  const QString day = QDateTime::fromMSecsSinceEpoch(1782975600000).date().toString("dd/MM/yyyy");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Heure, le " + day.toStdString()), texts.end());
  auto* runs = seriesOf<QScatterSeries>(view, view::ProgressWindow::kRunsSeries);
  const double first = view->chart()->mapToPosition(runs->at(0), runs).x();
  const double last = view->chart()->mapToPosition(runs->at(5), runs).x();
  EXPECT_GT(last - first, 0.6 * view->chart()->plotArea().width()) << "the runs of the day stand apart";
  shoot(w, "progress-fr-one-day.png");
}

// The series and axes a drill chart shows, as objects that tell when they are gone.
struct DrillObjects {
  QPointer<QAbstractSeries> runs, average;
  QPointer<QAbstractAxis> dates, values;
  bool operator==(const DrillObjects&) const = default;
};
DrillObjects drillObjectsOf(QChartView* view) {
  DrillObjects o;
  for (QAbstractSeries* s : view->chart()->series())
    (s->objectName() == view::ProgressWindow::kRunsSeries ? o.runs : o.average) = s;
  o.dates = view->chart()->axes(Qt::Horizontal).value(0);
  o.values = view->chart()->axes(Qt::Vertical).value(0);
  return o;
}

// Another variant chosen: the charts show its points in the series and axes they
// had, so that a change costs its points only and leaves nothing behind.
TEST_F(ProgressE2E, AChangeOfVariantReplacesThePointsOfTheSameSeriesAndAxes) {
  writeSampleHistory();
  writeKnownRuns();
  startWith(1);
  auto* w = openProgress();
  ASSERT_NE(w, nullptr);
  auto* list = w->findChild<QListWidget*>("variants");
  for (const char* chart : {view::ProgressWindow::kShareChart, view::ProgressWindow::kTimeChart}) {
    SCOPED_TRACE(chart);
    auto* view = w->findChild<QChartView*>(chart);
    list->setCurrentRow(0);
    pause(20);
    const DrillObjects before = drillObjectsOf(view);
    ASSERT_TRUE(before.runs && before.average && before.dates && before.values);
    for (const int row : {1, 2, 1}) {
      list->setCurrentRow(row);
      pause(20);
      EXPECT_EQ(drillObjectsOf(view), before) << "row " << row;
      EXPECT_EQ(view->chart()->series().size(), 2);
      EXPECT_EQ(view->chart()->axes().size(), 2);
    }
  }
  // Row 1 is the variant of the known runs: 30 sample runs and two more, the last at 55 %.
  auto* runs = seriesOf<QScatterSeries>(w->findChild<QChartView*>(view::ProgressWindow::kShareChart),
                                        view::ProgressWindow::kRunsSeries);
  ASSERT_EQ(runs->count(), 32);
  EXPECT_EQ(runs->at(31), QPointF(1782807300000, 55));
}

// A key held down over the list of a history of 100 000 runs: the changes that
// come together are drawn once, with the latest variant's points, in the series
// the charts had; the window says how many runs the variant has in all.
TEST_F(ProgressE2E, ABurstOfChangesOverALargeHistoryShowsTheLatestVariant) {
  constexpr int kVariants = 12;  // four of reader 1, 8 334 runs each
  test::fillLargeHistory(dataDir() / history::kHistoryFileName, kVariants, 20);
  startWith(1);
  auto* w = openProgress();
  ASSERT_NE(w, nullptr);
  auto* list = w->findChild<QListWidget*>("variants");
  auto* view = w->findChild<QChartView*>(view::ProgressWindow::kShareChart);
  ASSERT_EQ(list->count(), 6);  // four variants, the reading tests, both together
  pause(50);
  const DrillObjects before = drillObjectsOf(view);
  auto* runs = qobject_cast<QXYSeries*>(before.runs.data());
  ASSERT_NE(runs, nullptr);
  int redraws = 0;
  QObject::connect(runs, &QXYSeries::pointsReplaced, [&redraws] { ++redraws; });
  // Down and up over the variants, the keys queued as while the window is busy.
  list->setFocus();
  for (int i = 0; i < 40; ++i) QTest::keyClick(list, i % 6 < 3 ? Qt::Key_Down : Qt::Key_Up);
  const int latest = list->currentRow();
  ASSERT_EQ(latest, 2);
  pause(100);

  history::HistoryStore store(dataDir() / history::kHistoryFileName);
  const history::ChartedRuns expected = history::chartedRuns(store, 1, store.variants(1)[latest]);
  ASSERT_EQ(expected.points.size(), history::kMaxChartedRuns);
  EXPECT_EQ(drillObjectsOf(view), before);
  EXPECT_LE(redraws, 2) << "a burst is drawn with its first and its latest change";
  ASSERT_EQ(runs->count(), static_cast<int>(expected.points.size()));
  for (const std::size_t i : {std::size_t{0}, expected.points.size() / 2, expected.points.size() - 1})
    EXPECT_EQ(runs->at(static_cast<int>(i)), QPointF(expected.points[i].utcMs, expected.points[i].sharePercent)) << i;
  auto* dates = qobject_cast<QDateTimeAxis*>(before.dates.data());
  EXPECT_LT(dates->min().toMSecsSinceEpoch(), expected.points.front().utcMs);
  EXPECT_GT(dates->max().toMSecsSinceEpoch(), expected.points.back().utcMs);
  auto* note = w->findChild<QLabel*>("latestRuns");
  EXPECT_TRUE(note->isVisible());
  EXPECT_NE(note->text().toStdString().find(std::to_string(expected.total)), std::string::npos)
      << note->text().toStdString();
}

}  // namespace
}  // namespace sk::e2e
