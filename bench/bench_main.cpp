// Hot paths of the program: handling a click up to the next trial, and the
// settings file that is read at start-up and written at shutdown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "support/test_app.h"

namespace sk {
namespace {

void BM_FormatSettingsFile(benchmark::State& state) {
  Settings settings = firstStartSettings();
  ScoreTable scores;
  for (int r = 1; r <= 15; ++r) scores.cell(1, r, 1) = 1.0 / r;
  for (auto _ : state) benchmark::DoNotOptimize(formatSettingsFile(settings, scores));
}
BENCHMARK(BM_FormatSettingsFile);

void BM_ParseSettingsFile(benchmark::State& state) {
  ScoreTable scores;
  for (int r = 1; r <= 15; ++r) scores.cell(2, r, 3) = 2.0 / r;
  const std::string text = formatSettingsFile(firstStartSettings(), scores);
  for (auto _ : state) {
    Settings s;
    ScoreTable t;
    benchmark::DoNotOptimize(parseSettingsFile(text, s, t));
  }
}
BENCHMARK(BM_ParseSettingsFile);

// An interface text file of 50 MB as a damaged or hostile data folder may hold
// it: nothing but line ends, or one line without an end. The table holds 40
// entries, so reading must cost what those entries cost, not what the file does.
// Made once per run of the benchmarks and removed when it ends.
struct BigFiles {
  std::vector<std::filesystem::path> made;
  ~BigFiles() {
    std::error_code ec;
    for (const auto& path : made) std::filesystem::remove(path, ec);
  }
};

std::filesystem::path bigFile(const char* name, bool lineEnds) {
  static BigFiles files;
  const auto path = std::filesystem::temp_directory_path() / name;
  constexpr std::size_t kSize = 50u << 20;
  if (std::find(files.made.begin(), files.made.end(), path) != files.made.end()) return path;
  files.made.push_back(path);
  std::ofstream out(path, std::ios::binary);
  const std::string chunk(1 << 20, lineEnds ? '\n' : 'x');
  for (std::size_t written = 0; written < kSize; written += chunk.size()) out << chunk;
  return path;
}

void BM_InterfaceText50MB(benchmark::State& state, bool lineEnds, bool fieldReader) {
  const auto path = bigFile(lineEnds ? "skimtrak-bench-lineends.txt" : "skimtrak-bench-oneline.txt", lineEnds);
  for (auto _ : state) {
    UiText ui;
    if (!(fieldReader ? ui.ReloadInterfaceText(path) : ui.LoadInterfaceText(path))) {
      state.SkipWithError("the file could not be read");
      return;
    }
    benchmark::DoNotOptimize(ui(1));
  }
}
BENCHMARK_CAPTURE(BM_InterfaceText50MB, LineEnds_WholeLines, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InterfaceText50MB, OneLine_WholeLines, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InterfaceText50MB, LineEnds_Fields, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InterfaceText50MB, OneLine_Fields, false, true)->Unit(benchmark::kMillisecond);

// A click on an answer button of each exercise: judging, counting, the score
// label and the next trial. Repetitions are kept high so that no run ends.
void BM_AnswerClick(benchmark::State& state, const char* formName, const char* buttonName) {
  test::TestApp t;
  t.app->settings.Repetitions = 30000;
  t.show(MainMenu::kName);
  t.show(formName);
  Form& form = t.rt->form(formName);
  Control* button = form.findControl(buttonName);
  if (!button) {
    state.SkipWithError("no such button");
    return;
  }
  long answers = 0;
  for (auto _ : state) {
    t.rt->click(*button);
    if (++answers > 25000) {  // start a fresh run before the run would end
      state.PauseTiming();
      t.show(MainMenu::kName);
      t.show(formName);
      answers = 0;
      state.ResumeTiming();
    }
  }
}

// A key press that answers, with every training option on (keys, hints, an
// adaptive flash): the key map, the same click, the staircase and the next trial.
void BM_AnswerKey(benchmark::State& state, const char* formName) {
  test::TestApp t;
  t.app->settings.Repetitions = 30000;
  t.show(MainMenu::kName);
  TrainingOptions& o = t.app->options;
  o.answerKeys = o.keyHints = o.flash = o.adaptive = true;
  t.show(formName);
  Form& form = t.rt->form(formName);
  long answers = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.rt->keyPress(form, Key::Digit1));
    if (++answers > 25000) {
      state.PauseTiming();
      t.show(MainMenu::kName);
      t.show(formName);
      answers = 0;
      state.ResumeTiming();
    }
  }
}

}  // namespace
}  // namespace sk

// Registered for the three symbol and word exercises.
static const bool registered = [] {
  const struct {
    const char* form;
    const char* button;
  } exercises[] = {{"RSpan", "Command1"}, {"ChaRec", "Command1"}, {"WordR", "Command1"}};
  for (const auto& e : exercises)
    benchmark::RegisterBenchmark((std::string("BM_AnswerClick/") + e.form).c_str(), sk::BM_AnswerClick, e.form,
                                 e.button);
  for (const auto& e : exercises)
    benchmark::RegisterBenchmark((std::string("BM_AnswerKey/") + e.form).c_str(), sk::BM_AnswerKey, e.form);
  return true;
}();
