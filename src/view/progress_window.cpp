#include "view/progress_window.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace sk::view {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The dates on the axis and in the tooltips: day first in French.
QString dateFormat(MessageLanguage language, bool withTime) {
  if (language == MessageLanguage::French) return withTime ? "dd/MM/yyyy HH:mm" : "dd/MM/yyyy";
  return withTime ? "yyyy-MM-dd HH:mm" : "yyyy-MM-dd";
}

QChartView* makeChartView(const char* name) {
  auto* view = new QChartView(new QChart);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->chart()->legend()->setAlignment(Qt::AlignBottom);
  view->setMinimumSize(320, 200);
  return view;
}

}  // namespace

ProgressWindow::ProgressWindow(App& app, QWidget* parent) : QWidget(parent, Qt::Window), app_(app) {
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
  shareChart_ = makeChartView(kShareChart);
  timeChart_ = makeChartView(kTimeChart);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(variantsLabel_);
  listColumn->addWidget(variants_);
  latestRuns_ = new QLabel;
  latestRuns_->setObjectName("latestRuns");
  latestRuns_->hide();
  auto* charts = new QVBoxLayout;
  charts->addWidget(latestRuns_);
  charts->addWidget(shareChart_, 1);
  charts->addWidget(timeChart_, 1);
  auto* withRuns = new QWidget;
  auto* withRunsLayout = new QHBoxLayout(withRuns);
  withRunsLayout->setContentsMargins(0, 0, 0, 0);
  withRunsLayout->addLayout(listColumn);
  withRunsLayout->addLayout(charts, 1);

  pages_ = new QStackedWidget;
  pages_->addWidget(noRuns_);
  pages_->addWidget(withRuns);

  export_ = new QPushButton;
  export_->setObjectName("export");
  delete_ = new QPushButton;
  delete_->setObjectName("delete");
  close_ = new QPushButton;
  close_->setObjectName("close");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(export_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);

  connect(variants_, &QListWidget::currentRowChanged, this, [this](int row) { showVariant(row); });
  connect(export_, &QPushButton::clicked, this, [this] { exportHistory(); });
  connect(delete_, &QPushButton::clicked, this, [this] { deleteHistory(); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  reload();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::reload() {
  model_ = std::make_unique<ProgressModel>(app_);
  const ProgressModel& m = *model_;
  setWindowTitle(qs(m.readerText(MessageId::ProgressTitle)));
  noRuns_->setText(qs(m.readerText(MessageId::ProgressNoRuns)));
  variantsLabel_->setText(qs(m.text(MessageId::ProgressVariants)));
  export_->setText(qs(m.text(MessageId::ProgressExport)));
  delete_->setText(qs(m.text(MessageId::ProgressDelete)));
  close_->setText(qs(m.text(MessageId::ProgressClose)));

  const QSignalBlocker quiet(variants_);
  variants_->clear();
  for (const ProgressVariant& v : m.variants()) variants_->addItem(qs(v.title));
  const bool any = !m.variants().empty();
  pages_->setCurrentIndex(any ? 1 : 0);
  delete_->setEnabled(any);
  if (any) {
    variants_->setCurrentRow(0);
    showVariant(0);
  }
}

QString ProgressWindow::dateText(double localMs) const {
  // The local time of the run is kept as UTC plus its offset: shown as it was.
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(localMs), Qt::UTC)
      .toString(dateFormat(app_.rt.messageLanguage(), true));
}

void ProgressWindow::showVariant(int index) {
  if (!model_ || index < 0 || index >= static_cast<int>(model_->variants().size())) return;
  const ProgressModel& m = *model_;
  const history::ChartedRuns charted = m.points(m.variants()[static_cast<std::size_t>(index)].variant);
  const std::vector<history::ProgressPoint>& points = charted.points;
  const bool limited = charted.total > static_cast<long long>(points.size());
  latestRuns_->setVisible(limited);
  if (limited)
    latestRuns_->setText(
        qs(app_.rt.messageText(MessageId::ProgressLatestRuns,
                               {{"shown", std::to_string(points.size())}, {"count", std::to_string(charted.total)}})));
  // One chart per measure: the runs as points, the running average as a line.
  struct Measure {
    QChartView* view;
    MessageId axisTitle;
    double history::ProgressPoint::*value;
    double history::ProgressPoint::*average;
  };
  const Measure measures[] = {
      {shareChart_, MessageId::ProgressShareAxis, &history::ProgressPoint::sharePercent,
       &history::ProgressPoint::shareRunningAverage},
      {timeChart_, MessageId::ProgressTimeAxis, &history::ProgressPoint::averageTime,
       &history::ProgressPoint::timeRunningAverage},
  };
  const MessageLanguage language = app_.rt.messageLanguage();
  for (const Measure& measure : measures) {
    QChart* chart = measure.view->chart();
    chart->removeAllSeries();
    // A chart releases the axes it no longer shows; they go with the old series.
    for (QAbstractAxis* axis : chart->axes()) {
      chart->removeAxis(axis);
      delete axis;
    }

    auto* runs = new QScatterSeries;
    runs->setObjectName(kRunsSeries);
    runs->setName(qs(m.text(MessageId::ProgressRuns)));
    runs->setMarkerSize(9);
    auto* average = new QLineSeries;
    average->setObjectName(kAverageSeries);
    average->setName(qs(m.text(MessageId::ProgressRunningAverage)));
    QList<QPointF> runPoints;
    QList<QPointF> averagePoints;
    runPoints.reserve(static_cast<qsizetype>(points.size()));
    averagePoints.reserve(static_cast<qsizetype>(points.size()));
    double highest = 0;
    for (const history::ProgressPoint& p : points) {
      // Placed on the axis by the moment in UTC, so runs stay in order across
      // a change of clocks; the axis shows this computer's local time.
      runPoints.append({p.utcMs, p.*measure.value});
      averagePoints.append({p.utcMs, p.*measure.average});
      highest = std::max(highest, p.*measure.value);
    }
    runs->replace(runPoints);
    average->replace(averagePoints);
    chart->addSeries(average);
    chart->addSeries(runs);

    auto* dates = new QDateTimeAxis;
    dates->setFormat(dateFormat(language, false));
    dates->setTitleText(qs(m.text(MessageId::ProgressDateAxis)));
    dates->setTickCount(5);
    if (!points.empty()) {
      // A little room either side, so a single run or the first and last ones are not on the edge.
      const double first = points.front().utcMs;
      const double last = points.back().utcMs;
      const double margin = std::max((last - first) * 0.05, 12 * 3600 * 1000.0);
      dates->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first - margin)),
                      QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last + margin)));
    }
    // The measure names the chart: a title along the axis would be cut in a low chart.
    chart->setTitle(qs(m.text(measure.axisTitle)));
    QFont titleFont = chart->titleFont();
    titleFont.setPointSize(11);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    auto* values = new QValueAxis;
    const bool share = measure.value == &history::ProgressPoint::sharePercent;
    values->setRange(0, share ? 100 : std::max(1.0, highest * 1.15));
    if (!share) values->applyNiceNumbers();
    values->setLabelFormat(share ? "%d" : "%.1f");
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(average), static_cast<QAbstractSeries*>(runs)}) {
      series->attachAxis(dates);
      series->attachAxis(values);
    }
    connect(runs, &QScatterSeries::hovered, this, [this, points](const QPointF& at, bool entered) {
      if (!entered) {
        QToolTip::hideText();
        return;
      }
      // The run under the pointer: the one at that moment.
      const auto run = std::lower_bound(points.begin(), points.end(), at.x(),
                                        [](const history::ProgressPoint& p, double x) { return p.utcMs < x; });
      if (run == points.end()) return;
      QToolTip::showText(QCursor::pos(), qs(model_->pointTip(dateText(run->localMs).toStdString(), *run)), this);
    });
  }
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
