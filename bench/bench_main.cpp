// Hot paths of the program: handling a click up to the next trial, and the
// settings file that is read at start-up and written at shutdown.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/main_menu.h"
#include "core/settings.h"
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

// A click on an answer button of each exercise: judging, counting, the score
// label and the next trial. Repetitions are kept high so that no run ends.
void BM_AnswerClick(benchmark::State& state, const char* formName, const char* buttonName) {
  test::TestApp t;
  if (!t.rt->hasForm(formName)) {
    state.SkipWithError("form not built");
    return;
  }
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

}  // namespace
}  // namespace sk

// Registered for every exercise that is built into the program.
static const bool registered = [] {
  const struct {
    const char* form;
    const char* button;
  } exercises[] = {{"RSpan", "Command1"}, {"ChaRec", "Command1"}, {"WordR", "Command1"}};
  for (const auto& e : exercises)
    benchmark::RegisterBenchmark((std::string("BM_AnswerClick/") + e.form).c_str(), sk::BM_AnswerClick, e.form,
                                 e.button);
  return true;
}();
