#pragma once
// The Progress window: for the current reader, one pair of charts per exercise
// variant (share of correct answers and average response time against the
// date, each run a point, with the running average of the last five runs), the
// reading tests (words per minute and effective speed), one chart that puts the
// exercises and the reading tests on one timeline, a list to choose among them,
// the CSV export and the deletion of the reader's history. With no runs it says
// so in a sentence. Texts, numbers and dates follow the interface language.
#include <memory>
#include <vector>

#include "scores/progress.h"
#include "view/progress_view.h"

class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QTimer;
class QValueAxis;
class QXYSeries;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace sk::view {

class ProgressWindow : public ProgressView {
 public:
  // Reads the current reader's history from the app; shown by the caller.
  explicit ProgressWindow(App& app, QWidget* parent = nullptr);
  ~ProgressWindow() override;

  void reload() override;

  // The object names the charts and series carry, for tests and accessibility.
  static constexpr const char* kShareChart = "shareChart";
  static constexpr const char* kTimeChart = "timeChart";
  static constexpr const char* kSpeedChart = "speedChart";
  static constexpr const char* kTimelineChart = "timelineChart";
  static constexpr const char* kRunsSeries = "runs";
  static constexpr const char* kAverageSeries = "runningAverage";
  static constexpr const char* kWpmSeries = "wpm";
  static constexpr const char* kEffectiveWpmSeries = "effectiveWpm";
  static constexpr const char* kExerciseSeries = "exerciseShare";

 private:
  // What a row of the list shows.
  enum class Page { Variant, ReadingTests, Timeline };
  // A chart of one measure of the variant shown: made once, its points and
  // ranges replaced when another variant is chosen.
  struct DrillChart {
    QChartView* view = nullptr;
    QScatterSeries* runs = nullptr;
    QLineSeries* average = nullptr;
    QDateTimeAxis* dates = nullptr;
    QValueAxis* values = nullptr;
  };
  DrillChart makeDrillChart(const char* name);
  // A row chosen in the list: drawn at once, or with the latest of a burst.
  void chooseRow(int row);
  void showRow(int row);
  void showVariant(std::size_t index);
  void showReadingTests();
  void showTimeline();
  void exportHistory();
  void deleteHistory();
  // The date of a point as the reader's clock showed it, in the language's format.
  QString dateText(double localMs) const;
  // What the tooltip of a run or a reading test says.
  QString tipOf(const history::ProgressPoint& run) const;
  QString tipOf(const history::ReadingPoint& test) const;
  // While the pointer is on a series, the tooltip of its point nearest in time.
  template <class Point>
  void showTips(QXYSeries* series, std::vector<Point> points);

  App& app_;
  std::unique_ptr<ProgressModel> model_;
  std::vector<Page> rows_;  // what each row of the list shows; variants first, in their order
  QStackedWidget* pages_ = nullptr;
  QStackedWidget* chartPages_ = nullptr;
  QLabel* noRuns_ = nullptr;
  QLabel* variantsLabel_ = nullptr;
  QLabel* latestRuns_ = nullptr;      // shown when a variant has more runs than a chart draws
  QLabel* timelineNote_ = nullptr;    // shown when the timeline leaves variants out
  QLabel* timelineLegend_ = nullptr;  // the timeline's names in full, wrapped
  QListWidget* variants_ = nullptr;
  QChartView* shareChart_ = nullptr;
  QChartView* timeChart_ = nullptr;
  DrillChart share_;
  DrillChart time_;
  std::vector<history::ProgressPoint> shownRuns_;  // the points the drill charts show, for their tooltips
  int shownRow_ = -1;
  int wantedRow_ = -1;
  QTimer* drawnThisTurn_ = nullptr;  // runs while a change drawn in this turn of the event loop holds the others
  bool readingTestsDrawn_ = false;   // since the last reload
  bool timelineDrawn_ = false;
  QChartView* speedChart_ = nullptr;
  QChartView* timelineChart_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace sk::view
