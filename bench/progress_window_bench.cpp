// How long the Progress window takes to be shown, drawn once, with 100 000 runs
// and 1 000 000 answers in the history, how long the timeline of the exercises
// and the reading tests takes to be drawn, how long a change of the variant
// shown takes, and what a thousand changes leave in memory (offscreen platform):
// build/bench/skimtrak_progress_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QListWidget>
#include <QTest>
#include <QXYSeries>
#include <fstream>
#include <memory>
#include <string>

#include "history/run_history.h"
#include "support/large_history.h"
#include "support/test_app.h"
#include "view/progress_window.h"

namespace sk {
namespace {

void BM_ShowProgressWindow(benchmark::State& state) {
  test::TestApp t;
  test::fillLargeHistory(t.dataDir / history::kHistoryFileName, static_cast<int>(state.range(0)), 200);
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
  test::fillLargeHistory(t.dataDir / history::kHistoryFileName, static_cast<int>(state.range(0)), 200);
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

// The Progress window open on a history of 100 000 runs of `variants` variants
// (a third of them the reader's), drawn once.
struct OpenWindow {
  explicit OpenWindow(int variants) {
    test::fillLargeHistory(t.dataDir / history::kHistoryFileName, variants, 200);
    t.app->settings.Reader = 1;
    window = std::make_unique<view::ProgressWindow>(*t.app);
    window->show();
    shown = QTest::qWaitForWindowExposed(window.get());
    list = window->findChild<QListWidget*>("variants");
    views = {window->findChild<QChartView*>(view::ProgressWindow::kShareChart),
             window->findChild<QChartView*>(view::ProgressWindow::kTimeChart)};
  }
  // Chooses the next of the reader's variants, as a key over the list does,
  // and draws both charts unless told not to.
  void nextVariant(bool draw = true) {
    const int variantRows = list->count() - 2;  // the reading tests and the timeline follow
    list->setCurrentRow((list->currentRow() + 1) % variantRows);
    QCoreApplication::processEvents();
    if (draw)
      for (QChartView* view : views) view->repaint();
  }
  test::TestApp t;
  std::unique_ptr<view::ProgressWindow> window;
  bool shown = false;
  QListWidget* list = nullptr;
  std::vector<QChartView*> views;
};

// One change of the variant shown: its runs read, the charts' points replaced
// and (drawn:1) both charts drawn.
void BM_ChangeVariant(benchmark::State& state) {
  OpenWindow w(static_cast<int>(state.range(0)));
  if (!w.shown) state.SkipWithError("the window was not shown");
  for (auto _ : state) w.nextVariant(state.range(1) != 0);
  state.counters["points"] = static_cast<double>(static_cast<QXYSeries*>(w.views[0]->chart()->series()[0])->count());
}
BENCHMARK(BM_ChangeVariant)
    ->ArgsProduct({{12, 90}, {0, 1}})
    ->ArgNames({"variants", "drawn"})
    ->Unit(benchmark::kMillisecond);

// The resident memory of this process, MB.
double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// The memory after the first change of variant and after a thousand: a change
// leaves nothing behind.
void BM_MemoryOverVariantChanges(benchmark::State& state) {
  OpenWindow w(static_cast<int>(state.range(0)));
  if (!w.shown) state.SkipWithError("the window was not shown");
  for (auto _ : state) {
    w.nextVariant();
    state.counters["rss_after_1_MB"] = residentMb();
    for (int i = 1; i < 1000; ++i) w.nextVariant();
    state.counters["rss_after_1000_MB"] = residentMb();
  }
  state.counters["growth_percent"] = (state.counters["rss_after_1000_MB"] / state.counters["rss_after_1_MB"] - 1) * 100;
}
BENCHMARK(BM_MemoryOverVariantChanges)->Arg(12)->ArgNames({"variants"})->Iterations(1)->Unit(benchmark::kMillisecond);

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
