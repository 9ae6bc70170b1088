// The run history: recording a run with its commit (and its answers, and a
// reading test, in a history of 100 000 runs and 1 000 000 answers), and the
// Progress window's data for one variant out of 100 000 runs, on a real file in
// a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "history/progress_data.h"
#include "history/run_history.h"
#include "history/sqlite_db.h"
#include "support/large_history.h"

namespace sk::history {
namespace {

constexpr int kRunsInHistory = 100000;

// A temporary folder under TMPDIR (or /tmp), removed at the end.
struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

RunRecord sampleRun(int i, int reader, Variant variant) {
  RunRecord r;
  r.started = {1780000000000 + i * 600000LL, 7200};
  r.reader = reader;
  r.variant = variant;
  r.answers = 11;
  r.correct = i % 12;
  r.totalTime = 15 + i % 7;
  return r;
}

// What a run costs when the rule fires: a new row committed, then (the second
// firing) the same row updated and committed.
void BM_RecordRun(benchmark::State& state) {
  TempFolder folder;
  HistoryStore store(folder.path / kHistoryFileName);
  const bool update = state.range(0) == 1;
  int i = 0;
  RunRecord run = sampleRun(0, 1, {1, 1});
  if (update) run.id = store.record(run);
  for (auto _ : state) {
    if (!update) {
      ++i;
      run = sampleRun(i, 1 + i % 3, {1 + i % 15, 1 + i % 2});
    }
    run.answers += 1;
    const std::int64_t id = store.record(run);
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(BM_RecordRun)->Arg(0)->Arg(1)->ArgNames({"update"})->Unit(benchmark::kMicrosecond);

// A run's row and its answers in one commit, with 100 000 runs and 1 000 000
// answers in the history: range(0) 0, a new run with its eleven answers (a
// symbol exercise ending); 1, the same run again with the two answers it gained
// (Mind Imaging at each new step).
void BM_RecordRunWithAnswers(benchmark::State& state) {
  TempFolder folder;
  test::fillLargeHistory(folder.path / kHistoryFileName, 90, 200);
  HistoryStore store(folder.path / kHistoryFileName);
  const bool gained = state.range(0) == 1;
  std::vector<AnswerRecord> answers;
  RunRecord run = sampleRun(test::kRunsInHistory, 1, {14, 1});
  if (gained) run.id = store.record(run);
  int i = test::kRunsInHistory;
  for (auto _ : state) {
    if (!gained) {
      ++i;
      run = sampleRun(i, 1 + i % 3, {1 + i % 15, 1 + i % 2});
      answers.clear();
    }
    const std::size_t stored = answers.size();
    for (int k = 0; k < (gained ? 2 : 11); ++k)
      answers.push_back({static_cast<int>(answers.size()) + 1, 900 + k * 37, k % 3 != 0, "abc", "abd"});
    run.answers = static_cast<double>(answers.size());
    benchmark::DoNotOptimize(store.record(run, answers, stored));
  }
  state.counters["answers_in_history"] = static_cast<double>(test::kRunsInHistory * test::kAnswersPerRun);
}
BENCHMARK(BM_RecordRunWithAnswers)->Arg(0)->Arg(1)->ArgNames({"gained"})->Unit(benchmark::kMillisecond);

// A reading test committed, in the same history.
void BM_RecordReadingTest(benchmark::State& state) {
  TempFolder folder;
  test::fillLargeHistory(folder.path / kHistoryFileName, 90, 200);
  HistoryStore store(folder.path / kHistoryFileName);
  ReadingTestRecord test;
  test.reader = 2;
  test.textId = "reading-en-03.txt";
  test.title = "A Harbour in Winter";
  test.words = 640;
  test.readingMs = 171000;
  test.questions = 8;
  test.correct = 6;
  for (auto _ : state) {
    test.started.utcMs += 86400000;
    benchmark::DoNotOptimize(store.recordReadingTest(test));
  }
}
BENCHMARK(BM_RecordReadingTest)->Unit(benchmark::kMillisecond);

// Opening the history, as the program does on the first run recorded or the
// first look at the Progress window: the integrity check reads every page of
// 100 000 runs and 1 000 000 answers.
void BM_OpenLargeHistory(benchmark::State& state) {
  TempFolder folder;
  test::fillLargeHistory(folder.path / kHistoryFileName, 90, 200);
  for (auto _ : state) {
    HistoryStore store(folder.path / kHistoryFileName);
    benchmark::DoNotOptimize(store.outcome());
  }
}
BENCHMARK(BM_OpenLargeHistory)->Unit(benchmark::kMillisecond);

// What the timeline of the exercises and the reading tests reads, in the same
// history: range(0) variants share the 100 000 runs.
void BM_TimelineData(benchmark::State& state) {
  TempFolder folder;
  test::fillLargeHistory(folder.path / kHistoryFileName, static_cast<int>(state.range(0)), 200);
  HistoryStore store(folder.path / kHistoryFileName);
  for (auto _ : state) {
    const Timeline line = timeline(store, 1);
    benchmark::DoNotOptimize(line.drills.data());
    state.counters["variants"] = static_cast<double>(line.drills.size());
  }
}
BENCHMARK(BM_TimelineData)->Arg(1)->Arg(90)->ArgNames({"variants"})->Unit(benchmark::kMillisecond);

// 100 000 runs: range(0) = how many variants of how many readers share them (1:
// every run in the one variant shown, the worst case; 90: three readers with 30
// variants each).
void BM_ProgressDataOfOneVariant(benchmark::State& state) {
  TempFolder folder;
  const int variants = static_cast<int>(state.range(0));
  {
    // The schema from the store, the rows in one transaction of the set-up's own
    // (the program commits each run as it comes).
    HistoryStore schema(folder.path / kHistoryFileName);
    Database db(folder.path / kHistoryFileName);
    Transaction t(db);
    Statement insert(db,
                     "INSERT INTO runs (started_utc_ms, utc_offset_s, reader, score_row, x2, answers, correct, "
                     "total_time_s) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (int i = 0; i < kRunsInHistory; ++i) {
      const int v = i % variants;
      const RunRecord r = sampleRun(i, 1 + v % 3, {1 + (v / 3) % 15, 1 + v / 45});
      insert.bind(1, r.started.utcMs).bind(2, r.started.utcOffsetSeconds).bind(3, r.reader);
      insert.bind(4, r.variant.scoreRow).bind(5, r.variant.x2).bind(6, r.answers).bind(7, r.correct);
      insert.bind(8, r.totalTime).run();
      insert.reset();
    }
    t.commit();
  }
  HistoryStore store(folder.path / kHistoryFileName);
  for (auto _ : state) {
    // What the window asks for: the latest runs of the variant as points.
    const ChartedRuns charted = chartedRuns(store, 1, {1, 1});
    benchmark::DoNotOptimize(charted.points.data());
    state.counters["points"] = static_cast<double>(charted.points.size());
    state.counters["runs"] = static_cast<double>(charted.total);
  }
}
BENCHMARK(BM_ProgressDataOfOneVariant)->Arg(1)->Arg(90)->ArgNames({"variants"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk::history
