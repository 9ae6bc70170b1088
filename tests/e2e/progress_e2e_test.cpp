// The Progress window with the real program: runs recorded by an exercise show
// as points, the window follows the interface language, says so when there is
// nothing yet, deletes a reader's history after asking, and the command line
// exports what was recorded.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTimer>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "history/run_history.h"
#include "history/sqlite_db.h"
#include "scores/score_summary.h"
#include "span/recognition_span.h"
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
};

TEST_F(ProgressE2E, TwoRunsShowAsTwoPointsAndTheCommandLineExportsThem) {
  startWith(1);
  spanRun();
  spanRun();
  auto* w = openProgress();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Progress of reader 1");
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
  const QStringList lines = QString::fromUtf8(exporter.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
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

}  // namespace
}  // namespace sk::e2e
