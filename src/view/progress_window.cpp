#include "view/progress_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>

#include "view/focus_ring.h"

namespace sk::view {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

constexpr double kDayMs = 24 * 3600 * 1000.0;
constexpr int kDateTicks = 5;

// The dates in the tooltips: day first in French.
QString dateFormat(MessageLanguage language) {
  return language == MessageLanguage::French ? "dd/MM/yyyy HH:mm" : "yyyy-MM-dd HH:mm";
}

// The program's font (Qt Charts draws its texts in Arial of its own otherwise).
QFont programFont(int pointSize, bool bold = false) {
  QFont font = QApplication::font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}

QChartView* makeChartView(const char* name) {
  auto* view = new QChartView(new QChart);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->chart()->legend()->setAlignment(Qt::AlignBottom);
  view->setMinimumSize(320, 200);
  return view;
}

// Gives a chart the texts and numbers of the interface language.
void setChartTexts(QChart* chart, const QString& title, MessageLanguage language) {
  // The axes' numbers with the language's decimal sign.
  chart->setLocalizeNumbers(true);
  chart->setLocale(language == MessageLanguage::French ? QLocale(QLocale::French, QLocale::France)
                                                       : QLocale(QLocale::English, QLocale::UnitedKingdom));
  // The measure names the chart: a title along the axis would be cut in a low chart.
  chart->setTitle(title);
  chart->setTitleFont(programFont(11, true));
  chart->legend()->setFont(programFont(9));
}

// Empties a chart and gives it the texts and numbers of the interface language.
void resetChart(QChart* chart, const QString& title, MessageLanguage language) {
  chart->removeAllSeries();
  // A chart releases the axes it no longer shows; they go with the old series.
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  setChartTexts(chart, title, language);
}

void styleAxis(QAbstractAxis* axis) {
  axis->setLabelsFont(programFont(9));
  axis->setTitleFont(programFont(9, true));
}

// Sets a time axis for moments from first to last (UTC, ms): a little room either
// side, so that the first and last points are not on the edge, and labels that
// fit the range: dates when the ticks are a day or more apart, times when they
// are closer (with the date in the title when the whole range is one day), so
// that no date stands on several ticks.
void setDateAxis(QDateTimeAxis* axis, double first, double last, const ProgressModel& model, MessageLanguage language) {
  const bool french = language == MessageLanguage::French;
  const double margin = std::max((last - first) * 0.05, 10 * 60 * 1000.0);
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first - margin));
  const QDateTime to = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last + margin));
  axis->setRange(from, to);
  axis->setTickCount(kDateTicks);
  QString title = qs(model.text(MessageId::ProgressDateAxis));
  if ((last - first + 2 * margin) / (kDateTicks - 1) >= kDayMs) {
    axis->setFormat(french ? "dd/MM/yyyy" : "yyyy-MM-dd");
  } else if (from.date() == to.date()) {
    axis->setFormat("HH:mm");
    const QString day = from.date().toString(french ? "dd/MM/yyyy" : "yyyy-MM-dd");
    title = qs(model.text(MessageId::ProgressTimeOfDayAxis, {{"date", day.toStdString()}}));
  } else {
    axis->setFormat(french ? "dd/MM HH:mm" : "MM-dd HH:mm");
  }
  axis->setTitleText(title);
}

QDateTimeAxis* addDateAxis(QChart* chart, double first, double last, const ProgressModel& model,
                           MessageLanguage language) {
  auto* axis = new QDateTimeAxis;
  setDateAxis(axis, first, last, model, language);
  styleAxis(axis);
  chart->addAxis(axis, Qt::AlignBottom);
  return axis;
}

// Sets a value axis from 0 with round steps; a little room below 0 and above the
// top value, so that points there are drawn whole. A share goes to 100 %.
// Labels have at least minDecimals decimals, more when the step needs them.
void setValueAxis(QValueAxis* axis, double highest, bool share, int minDecimals) {
  double step = 25;
  double top = 100;
  if (!share) {
    const double raw = std::max(highest, 1.0) * 1.1 / 4;
    const double magnitude = std::pow(10, std::floor(std::log10(raw)));
    step = magnitude * 10;
    for (const double m : {1.0, 2.0, 2.5, 5.0})
      if (raw <= m * magnitude) {
        step = m * magnitude;
        break;
      }
    top = std::max(1.0, std::ceil(highest * 1.1 / step)) * step;
  }
  const double room = step * (share ? 0.24 : 0.15);
  axis->setRange(-room, top + (share ? room : 0));
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  // As many decimals as the step needs (0.25 takes two).
  int decimals = minDecimals;
  while (decimals < 3 && std::abs(step * std::pow(10, decimals) - std::round(step * std::pow(10, decimals))) > 1e-9)
    ++decimals;
  // (Qt Charts 6.4 leaves localised labels of "%d" empty: "%.0f" it draws.)
  axis->setLabelFormat(QString("%.%1f").arg(decimals));
}

QValueAxis* addValueAxis(QChart* chart, double highest, bool share, const QString& title, Qt::Alignment side,
                         int minDecimals = 0) {
  auto* axis = new QValueAxis;
  setValueAxis(axis, highest, share, minDecimals);
  if (!title.isEmpty()) axis->setTitleText(title);
  styleAxis(axis);
  chart->addAxis(axis, side);
  return axis;
}

void attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  series->attachAxis(x);
  series->attachAxis(y);
}

// The point of a list ordered by time nearest to a moment.
template <class Point>
const Point* nearestInTime(const std::vector<Point>& points, double utcMs) {
  if (points.empty()) return nullptr;
  const auto after =
      std::lower_bound(points.begin(), points.end(), utcMs, [](const Point& p, double x) { return p.utcMs < x; });
  if (after == points.begin()) return &*after;
  if (after == points.end()) return &points.back();
  const auto before = after - 1;
  return utcMs - before->utcMs <= after->utcMs - utcMs ? &*before : &*after;
}

// A line of a measure over time with its points marked.
QLineSeries* lineWithPoints(const char* name, const QString& title, const QList<QPointF>& points) {
  auto* series = new QLineSeries;
  series->setObjectName(name);
  series->setName(title);
  series->setPointsVisible(true);
  series->replace(points);
  return series;
}

}  // namespace

ProgressWindow::ProgressWindow(App& app, QWidget* parent) : ProgressView(parent, Qt::Window), app_(app) {
  setObjectName("Progress");
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(1000, 700);

  noRuns_ = new QLabel;
  noRuns_->setObjectName("noRuns");
  noRuns_->setWordWrap(true);
  noRuns_->setAlignment(Qt::AlignCenter);
  QFont large = noRuns_->font();
  large.setPointSize(14);
  noRuns_->setFont(large);
  noRuns_->setMargin(40);

  variantsLabel_ = new QLabel;
  variants_ = new QListWidget;
  variants_->setObjectName("variants");
  // Whole titles, wrapped where the column is narrow, never cut.
  variants_->setWordWrap(true);
  variants_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  variants_->setMinimumWidth(260);
  variants_->setMaximumWidth(360);
  variantsLabel_->setBuddy(variants_);
  share_ = makeDrillChart(kShareChart);
  time_ = makeDrillChart(kTimeChart);
  shareChart_ = share_.view;
  timeChart_ = time_.view;
  speedChart_ = makeChartView(kSpeedChart);
  timelineChart_ = makeChartView(kTimelineChart);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(variantsLabel_);
  listColumn->addWidget(variants_);
  latestRuns_ = new QLabel;
  latestRuns_->setObjectName("latestRuns");
  latestRuns_->hide();
  auto* drillPage = new QWidget;
  auto* drillCharts = new QVBoxLayout(drillPage);
  drillCharts->setContentsMargins(0, 0, 0, 0);
  drillCharts->addWidget(latestRuns_);
  drillCharts->addWidget(shareChart_, 1);
  drillCharts->addWidget(timeChart_, 1);
  timelineNote_ = new QLabel;
  timelineNote_->setObjectName("timelineNote");
  timelineNote_->setWordWrap(true);
  timelineNote_->hide();
  auto* timelinePage = new QWidget;
  auto* timelineColumn = new QVBoxLayout(timelinePage);
  timelineColumn->setContentsMargins(0, 0, 0, 0);
  timelineLegend_ = new QLabel;
  timelineLegend_->setObjectName("timelineLegend");
  timelineLegend_->setWordWrap(true);
  timelineLegend_->setTextFormat(Qt::RichText);
  timelineColumn->addWidget(timelineNote_);
  timelineColumn->addWidget(timelineChart_, 1);
  timelineColumn->addWidget(timelineLegend_);
  chartPages_ = new QStackedWidget;
  chartPages_->addWidget(drillPage);
  chartPages_->addWidget(speedChart_);
  chartPages_->addWidget(timelinePage);

  auto* withRuns = new QWidget;
  auto* withRunsLayout = new QHBoxLayout(withRuns);
  withRunsLayout->setContentsMargins(0, 0, 0, 0);
  withRunsLayout->addLayout(listColumn);
  withRunsLayout->addWidget(chartPages_, 1);

  pages_ = new QStackedWidget;
  pages_->addWidget(noRuns_);
  pages_->addWidget(withRuns);

  export_ = new QPushButton;
  export_->setObjectName("export");
  delete_ = new QPushButton;
  delete_->setObjectName("delete");
  close_ = new QPushButton;
  close_->setObjectName("close");
  // Enter presses the focused button, as Space does.
  for (QPushButton* button : {export_, delete_, close_}) button->setAutoDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(export_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);

  drawnThisTurn_ = new QTimer(this);
  drawnThisTurn_->setSingleShot(true);
  drawnThisTurn_->setInterval(0);
  connect(drawnThisTurn_, &QTimer::timeout, this, [this] {
    if (wantedRow_ != shownRow_) chooseRow(wantedRow_);
  });
  connect(variants_, &QListWidget::currentRowChanged, this, [this](int row) { chooseRow(row); });
  connect(export_, &QPushButton::clicked, this, [this] { exportHistory(); });
  connect(delete_, &QPushButton::clicked, this, [this] { deleteHistory(); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes it, as it closes the Score Summary it opens from.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  new FocusRing(*this);
  reload();
}

ProgressWindow::~ProgressWindow() = default;

ProgressWindow::DrillChart ProgressWindow::makeDrillChart(const char* name) {
  DrillChart c;
  c.view = makeChartView(name);
  QChart* chart = c.view->chart();
  // The runs as points, the running average as a line.
  c.runs = new QScatterSeries;
  c.runs->setObjectName(kRunsSeries);
  c.runs->setMarkerSize(9);
  c.runs->setPen(Qt::NoPen);
  c.average = new QLineSeries;
  c.average->setObjectName(kAverageSeries);
  chart->addSeries(c.average);
  chart->addSeries(c.runs);
  c.dates = new QDateTimeAxis;
  styleAxis(c.dates);
  chart->addAxis(c.dates, Qt::AlignBottom);
  c.values = new QValueAxis;
  styleAxis(c.values);
  chart->addAxis(c.values, Qt::AlignLeft);
  attach(c.average, c.dates, c.values);
  attach(c.runs, c.dates, c.values);
  // The point under the pointer: the run shown nearest to that moment.
  connect(c.runs, &QXYSeries::hovered, this, [this](const QPointF& at, bool entered) {
    if (!entered) {
      QToolTip::hideText();
      return;
    }
    if (const history::ProgressPoint* point = nearestInTime(shownRuns_, at.x()))
      QToolTip::showText(QCursor::pos(), tipOf(*point), this);
  });
  return c;
}

void ProgressWindow::reload() {
  model_ = std::make_unique<ProgressModel>(app_);
  const ProgressModel& m = *model_;
  setWindowTitle(qs(m.text(MessageId::ProgressTitle)));
  noRuns_->setText(qs(m.readerText(MessageId::ProgressNoRuns)));
  variantsLabel_->setText(qs(m.readerText(MessageId::ProgressVariants)));
  export_->setText(qs(m.text(MessageId::ProgressExport)));
  delete_->setText(qs(m.text(MessageId::ProgressDelete)));
  close_->setText(qs(m.text(MessageId::ProgressClose)));

  const MessageLanguage language = app_.rt.messageLanguage();
  for (const auto& [chart, title] :
       {std::pair{&share_, MessageId::ProgressShareAxis}, std::pair{&time_, MessageId::ProgressTimeAxis}}) {
    setChartTexts(chart->view->chart(), qs(m.text(title)), language);
    chart->runs->setName(qs(m.text(MessageId::ProgressRuns)));
    chart->average->setName(qs(m.text(MessageId::ProgressRunningAverage)));
  }
  shownRow_ = -1;
  wantedRow_ = -1;
  readingTestsDrawn_ = false;
  timelineDrawn_ = false;

  const QSignalBlocker quiet(variants_);
  variants_->clear();
  rows_.clear();
  for (const ProgressVariant& v : m.variants()) {
    variants_->addItem(qs(v.title));
    rows_.push_back(Page::Variant);
  }
  const bool tests = !m.readingTests().empty();
  if (tests) {
    variants_->addItem(qs(m.text(MessageId::ProgressReadingTests)));
    rows_.push_back(Page::ReadingTests);
  }
  // Only a reader with both has something to compare.
  if (tests && !m.variants().empty()) {
    variants_->addItem(qs(m.text(MessageId::ProgressTogether)));
    rows_.push_back(Page::Timeline);
  }
  const bool any = !rows_.empty();
  pages_->setCurrentIndex(any ? 1 : 0);
  delete_->setEnabled(any);
  if (any) {
    variants_->setCurrentRow(0);
    wantedRow_ = 0;
    showRow(0);
  }
}

QString ProgressWindow::dateText(double localMs) const {
  // The local time of the run is kept as UTC plus its offset: shown as it was.
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(localMs), Qt::UTC)
      .toString(dateFormat(app_.rt.messageLanguage()));
}

QString ProgressWindow::tipOf(const history::ProgressPoint& run) const {
  return qs(model_->pointTip(dateText(run.localMs).toStdString(), run));
}

QString ProgressWindow::tipOf(const history::ReadingPoint& test) const {
  return qs(model_->readingTip(dateText(test.localMs).toStdString(), test));
}

template <class Point>
void ProgressWindow::showTips(QXYSeries* series, std::vector<Point> points) {
  connect(series, &QXYSeries::hovered, this, [this, points = std::move(points)](const QPointF& at, bool entered) {
    if (!entered) {
      QToolTip::hideText();
      return;
    }
    // The point under the pointer: the one nearest to that moment.
    if (const Point* point = nearestInTime(points, at.x())) QToolTip::showText(QCursor::pos(), tipOf(*point), this);
  });
}

void ProgressWindow::chooseRow(int row) {
  wantedRow_ = row;
  // The first change in a turn of the event loop is drawn at once; the others
  // of a burst (a key held down, keys queued while the window was busy) wait
  // for the turn's end, when only the latest is drawn.
  if (drawnThisTurn_->isActive()) return;
  showRow(row);
  drawnThisTurn_->start();
}

void ProgressWindow::showRow(int row) {
  if (!model_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
  shownRow_ = row;
  switch (rows_[static_cast<std::size_t>(row)]) {
    case Page::Variant:
      showVariant(static_cast<std::size_t>(row));
      break;
    case Page::ReadingTests:
      showReadingTests();
      break;
    case Page::Timeline:
      showTimeline();
      break;
  }
}

void ProgressWindow::showVariant(std::size_t index) {
  chartPages_->setCurrentIndex(0);
  const ProgressModel& m = *model_;
  history::ChartedRuns charted = m.points(m.variants()[index].variant);
  const std::vector<history::ProgressPoint>& points = charted.points;
  const bool limited = charted.total > static_cast<long long>(points.size());
  latestRuns_->setVisible(limited);
  if (limited)
    latestRuns_->setText(
        qs(app_.rt.messageText(MessageId::ProgressLatestRuns,
                               {{"shown", std::to_string(points.size())}, {"count", std::to_string(charted.total)}})));
  // The same series and axes for every variant: only their points and ranges
  // change, so a change costs the points and no memory is left behind.
  struct Measure {
    DrillChart& chart;
    double history::ProgressPoint::*value;
    double history::ProgressPoint::*average;
  };
  const Measure measures[] = {
      {share_, &history::ProgressPoint::sharePercent, &history::ProgressPoint::shareRunningAverage},
      {time_, &history::ProgressPoint::averageTime, &history::ProgressPoint::timeRunningAverage},
  };
  const MessageLanguage language = app_.rt.messageLanguage();
  QList<QPointF> runPoints;
  QList<QPointF> averagePoints;
  runPoints.reserve(static_cast<qsizetype>(points.size()));
  averagePoints.reserve(static_cast<qsizetype>(points.size()));
  for (const Measure& measure : measures) {
    runPoints.clear();
    averagePoints.clear();
    double highest = 0;
    for (const history::ProgressPoint& p : points) {
      // Placed on the axis by the moment in UTC, so runs stay in order across
      // a change of clocks; the axis shows this computer's local time.
      runPoints.append({p.utcMs, p.*measure.value});
      averagePoints.append({p.utcMs, p.*measure.average});
      highest = std::max(highest, p.*measure.value);
    }
    measure.chart.runs->replace(runPoints);
    measure.chart.average->replace(averagePoints);
    const double first = points.empty() ? 0 : points.front().utcMs;
    const double last = points.empty() ? 0 : points.back().utcMs;
    setDateAxis(measure.chart.dates, first, last, m, language);
    const bool share = measure.value == &history::ProgressPoint::sharePercent;
    // Seconds with a decimal, whole percentages.
    setValueAxis(measure.chart.values, highest, share, share ? 0 : 1);
  }
  shownRuns_ = std::move(charted.points);
}

void ProgressWindow::showReadingTests() {
  chartPages_->setCurrentIndex(1);
  // Drawn once after each reload: the tests do not change in between.
  if (readingTestsDrawn_) return;
  readingTestsDrawn_ = true;
  const ProgressModel& m = *model_;
  const MessageLanguage language = app_.rt.messageLanguage();
  const std::vector<history::ReadingPoint>& tests = m.readingTests();
  QChart* chart = speedChart_->chart();
  resetChart(chart, qs(m.text(MessageId::ProgressSpeedAxis)), language);
  QList<QPointF> wpm;
  QList<QPointF> effective;
  double highest = 0;
  for (const history::ReadingPoint& t : tests) {
    wpm.append({t.utcMs, t.wpm});
    effective.append({t.utcMs, t.effectiveWpm});
    highest = std::max(highest, t.wpm);
  }
  QDateTimeAxis* dates = addDateAxis(chart, tests.front().utcMs, tests.back().utcMs, m, language);
  QValueAxis* speed = addValueAxis(chart, highest, false, {}, Qt::AlignLeft);
  for (QLineSeries* series :
       {lineWithPoints(kWpmSeries, qs(m.text(MessageId::ProgressWpm)), wpm),
        lineWithPoints(kEffectiveWpmSeries, qs(m.text(MessageId::ProgressEffectiveWpm)), effective)}) {
    series->setMarkerSize(5);
    chart->addSeries(series);
    attach(series, dates, speed);
    showTips(series, tests);
  }
}

void ProgressWindow::showTimeline() {
  chartPages_->setCurrentIndex(2);
  if (timelineDrawn_) return;
  timelineDrawn_ = true;
  const ProgressModel& m = *model_;
  const MessageLanguage language = app_.rt.messageLanguage();
  const history::Timeline line = m.timeline();
  QChart* chart = timelineChart_->chart();
  resetChart(chart, qs(m.text(MessageId::ProgressTogetherTitle)), language);
  timelineNote_->setVisible(line.variantsLeftOut > 0);
  timelineNote_->setText(
      qs(app_.rt.messageText(MessageId::ProgressVariantsLeftOut, {{"shown", std::to_string(line.drills.size())}})));
  QDateTimeAxis* dates = addDateAxis(chart, line.firstUtcMs, line.lastUtcMs, m, language);
  QValueAxis* share = addValueAxis(chart, 100, true, qs(m.text(MessageId::ProgressShareAxis)), Qt::AlignLeft);
  double fastest = 0;
  QList<QPointF> effective;
  for (const history::ReadingPoint& t : line.tests) {
    effective.append({t.utcMs, t.effectiveWpm});
    fastest = std::max(fastest, t.effectiveWpm);
  }
  QValueAxis* speed = addValueAxis(chart, fastest, false, qs(m.text(MessageId::ProgressEffectiveWpm)), Qt::AlignRight);
  // Each exercise: its share of correct answers over time, a thin line.
  for (const history::TimelineSeries& drill : line.drills) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(drill.points.size()));
    for (const auto& [utcMs, percent] : drill.points) points.append({utcMs, percent});
    QLineSeries* series = lineWithPoints(kExerciseSeries, qs(m.variantTitle(drill.variant)), points);
    series->setMarkerSize(3);
    chart->addSeries(series);
    attach(series, dates, share);
  }
  // The reading speed stands out: a thick dark line over the exercises.
  QLineSeries* tests = lineWithPoints(kEffectiveWpmSeries, qs(m.text(MessageId::ProgressEffectiveWpm)), effective);
  tests->setMarkerSize(5);
  QPen pen(QColor(40, 40, 40));
  pen.setWidth(3);
  tests->setPen(pen);
  chart->addSeries(tests);
  attach(tests, dates, speed);
  // The chart's own legend cuts long titles; this one wraps them whole.
  chart->legend()->hide();
  QStringList entries;
  for (QAbstractSeries* s : chart->series()) {
    const QColor colour = static_cast<QXYSeries*>(s)->color();
    entries << QString("<span style=\"color:%1\">&#9632;</span>&nbsp;%2").arg(colour.name(), s->name().toHtmlEscaped());
  }
  timelineLegend_->setText(entries.join(" &nbsp; "));
  showTips(tests, line.tests);
}

void ProgressWindow::exportHistory() {
  const QString file =
      QFileDialog::getSaveFileName(this, qs(model_->text(MessageId::ProgressExportTitle)), "skimtrak-history.csv",
                                   qs(model_->text(MessageId::ProgressCsvFiles)));
  if (file.isEmpty()) return;
  QMessageBox::information(this, qs(model_->text(MessageId::MessageBoxTitle)),
                           qs(model_->exportTo(file.toStdString())));
}

void ProgressWindow::deleteHistory() {
  QMessageBox question(QMessageBox::Question, qs(model_->text(MessageId::MessageBoxTitle)),
                       qs(model_->readerText(MessageId::ProgressDeleteQuestion)), QMessageBox::NoButton, this);
  QPushButton* yes =
      question.addButton(qs(model_->text(MessageId::ProgressDeleteConfirm)), QMessageBox::DestructiveRole);
  QPushButton* no = question.addButton(qs(model_->text(MessageId::ProgressCancel)), QMessageBox::RejectRole);
  question.setDefaultButton(no);
  question.exec();
  if (question.clickedButton() != yes) return;
  const std::string problem = model_->deleteReaderHistory();
  reload();
  if (!problem.empty()) QMessageBox::warning(this, qs(model_->text(MessageId::MessageBoxTitle)), qs(problem));
}

}  // namespace sk::view
