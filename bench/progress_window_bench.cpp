// How long the Progress window takes to be shown, drawn once, with 100 000 runs
// and 1 000 000 answers in the history, and how long the timeline of the
// exercises and the reading tests takes to be drawn (offscreen platform):
// build/bench/skimtrak_progress_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QListWidget>
#include <QTest>
#include <QXYSeries>

#include "history/run_history.h"
#include "large_history.h"
#include "support/test_app.h"
#include "view/progress_window.h"

namespace sk {
namespace {

void BM_ShowProgressWindow(benchmark::State& state) {
  test::TestApp t;
  bench::fillLargeHistory(t.dataDir / history::kHistoryFileName, static_cast<int>(state.range(0)), 200);
  t.app->settings.Reader = 1;
  for (auto _ : state) {
    view::ProgressWindow window(*t.app);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was not shown");
    window.repaint();
  }
}
BENCHMARK(BM_ShowProgressWindow)->Arg(1)->Arg(90)->ArgNames({"variants"})->Unit(benchmark::kMillisecond);

// The timeline chosen in the list of a window that is open: read, built and drawn once.
void BM_DrawTimeline(benchmark::State& state) {
  test::TestApp t;
  bench::fillLargeHistory(t.dataDir / history::kHistoryFileName, static_cast<int>(state.range(0)), 200);
  t.app->settings.Reader = 1;
  view::ProgressWindow window(*t.app);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was not shown");
  auto* list = window.findChild<QListWidget*>("variants");
  auto* chart = window.findChild<QChartView*>(view::ProgressWindow::kTimelineChart);
  if (!list || !chart) state.SkipWithError("no timeline");
  for (auto _ : state) {
    state.PauseTiming();
    list->setCurrentRow(0);
    state.ResumeTiming();
    list->setCurrentRow(list->count() - 1);
    chart->repaint();
  }
  state.counters["points"] = [&] {
    double points = 0;
    for (QAbstractSeries* s : chart->chart()->series()) points += static_cast<QXYSeries*>(s)->count();
    return points;
  }();
}
BENCHMARK(BM_DrawTimeline)->Arg(1)->Arg(90)->ArgNames({"variants"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
