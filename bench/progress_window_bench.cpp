// How long the Progress window takes to be shown, drawn once, with 100 000 runs
// in the history (offscreen platform): build/bench/skimtrak_progress_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "history/run_history.h"
#include "history/sqlite_db.h"
#include "support/test_app.h"
#include "view/progress_window.h"

namespace sk {
namespace {

// 100 000 runs spread as in the data benchmark: range(0) variants share them.
void fillHistory(const std::filesystem::path& file, int variants) {
  history::HistoryStore schema(file);
  history::Database db(file);
  history::Transaction t(db);
  history::Statement insert(db,
                            "INSERT INTO runs (started_utc_ms, utc_offset_s, reader, score_row, x2, answers, correct, "
                            "total_time_s) VALUES (?1, 7200, ?2, ?3, ?4, 11, ?5, ?6)");
  for (int i = 0; i < 100000; ++i) {
    const int v = i % variants;
    insert.bind(1, std::int64_t{1780000000000} + i * std::int64_t{600000})
        .bind(2, 1 + v % 3)
        .bind(3, 1 + (v / 3) % 15)
        .bind(4, 1 + v / 45);
    insert.bind(5, static_cast<double>(i % 12)).bind(6, 15.0 + i % 7).run();
    insert.reset();
  }
  t.commit();
}

void BM_ShowProgressWindow(benchmark::State& state) {
  test::TestApp t;
  fillHistory(t.dataDir / history::kHistoryFileName, static_cast<int>(state.range(0)));
  t.app->settings.Reader = 1;
  for (auto _ : state) {
    view::ProgressWindow window(*t.app);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was not shown");
    window.repaint();
  }
}
BENCHMARK(BM_ShowProgressWindow)->Arg(1)->Arg(90)->ArgNames({"variants"})->Unit(benchmark::kMillisecond);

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
