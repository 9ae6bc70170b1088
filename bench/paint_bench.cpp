// One paint of a maximised window, with nothing kept between paints but the
// window buffer: the background drawn at the window's size each time (the
// program's own drawings, or a bitmap of the user's scaled from its pixels),
// the buttons over it. Offscreen platform, a 1920 x 1080 screen at scale 1 (or
// SKIMTRAK_BENCH_SCREEN=3840x2160@2): build/bench/skimtrak_paint_bench
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "bench/event_loop.h"
#include "core/main_menu.h"
#include "help/about_speed_reading.h"
#include "setup/setup_screen.h"
#include "support/fakes.h"
#include "view/form_window.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

using bench::waitFor;

// The program on a new data folder, past its start-up, with the main menu up.
class RunningProgram {
 public:
  RunningProgram() : data_(fs::temp_directory_path() / ("skimtrak_paint_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(data_);
    ProgramOptions options;
    options.dataDir = data_;
    options.messageSink = [](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); };
    options.clock = &clock_;
    program_ = std::make_unique<Program>(options);
    // The title pause passes at once on a clock that moves a second every few milliseconds.
    QTimer clockDriver;
    QObject::connect(&clockDriver, &QTimer::timeout, [this] { clock_.advance(1); });
    clockDriver.start(5);
    program_->start();
    ready_ = waitFor([this] { return isActive(MainMenu::kName); }, 30000) && shows(window(MainMenu::kName));
    // A picture of the user's own: a copy of a shipped one under another name.
    fs::copy_file(data_ / "bknat1.bmp", data_ / "mine.bmp");
  }
  ~RunningProgram() {
    program_.reset();
    fs::remove_all(data_);
  }
  bool ready() const { return ready_; }
  bool isActive(const char* form) {
    return program_->runtime().activeForm() && program_->runtime().activeForm()->name() == form;
  }
  // Waits until the window is on the screen, where a paint reaches it.
  static bool shows(QWidget* window) {
    return waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 10000);
  }
  Program& program() { return *program_; }
  std::string dataFile(const std::string& name) const { return (data_ / name).string(); }
  view::FormWindow* window(const char* form) { return program_->host().windowOf(program_->runtime().form(form)); }

 private:
  fs::path data_;
  test::FakeClock clock_;
  std::unique_ptr<Program> program_;
  bool ready_ = false;
};

RunningProgram* program = nullptr;

// The menu with a background picture of the data folder ("" for none).
void BM_PaintMenu(benchmark::State& state, const std::string& picture) {
  Form& menu = program->program().runtime().form(MainMenu::kName);
  menu.picture = picture.empty() ? std::string() : program->dataFile(picture);
  view::FormWindow* window = program->window(MainMenu::kName);
  window->repaint();
  for (auto _ : state) window->repaint();
  state.counters["window_px"] =
      window->width() * window->devicePixelRatioF() * window->height() * window->devicePixelRatioF();
}

// A screen with a picture stored with its window (Setup, About Speed Reading).
void BM_PaintScreen(benchmark::State& state, const char* form) {
  program->program().runtime().show(form);
  view::FormWindow* window = program->window(form);
  if (!RunningProgram::shows(window)) state.SkipWithError("the window did not show");
  window->repaint();
  for (auto _ : state) window->repaint();
  program->program().runtime().hide(program->program().runtime().form(form));
}

// The screen the offscreen platform offers: "WIDTHxHEIGHT@SCALE".
std::string screenConfig() {
  int width = 1920, height = 1080;
  double scale = 1;
  if (const char* wanted = std::getenv("SKIMTRAK_BENCH_SCREEN"))
    std::sscanf(wanted, "%dx%d@%lf", &width, &height, &scale);
  const auto config = fs::temp_directory_path() / "skimtrak-paint-bench-screen.json";
  std::ofstream(config) << "{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":" << width
                        << ",\"height\":" << height << ",\"dpi\":96,\"dpr\":" << scale << "}]}";
  return "offscreen:configfile=" + config.string();
}

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
  std::string platform = sk::screenConfig();
  std::vector<char*> qtArgs{argv[0], const_cast<char*>("-platform"), platform.data()};
  int qtArgc = static_cast<int>(qtArgs.size());
  QApplication application(qtArgc, qtArgs.data());
  QApplication::setStyle("Fusion");
  QApplication::setQuitOnLastWindowClosed(false);
  sk::RunningProgram running;
  if (!running.ready()) {
    std::fprintf(stderr, "the menu did not come up\n");
    return 1;
  }
  sk::program = &running;
  for (const char* picture : {"bknat1.bmp", "emptey.bmp", "bktec2.bmp", "bknat.bmp", "bktec.bmp", "mine.bmp", ""})
    benchmark::RegisterBenchmark((std::string("BM_PaintMenu/") + (*picture ? picture : "no picture")).c_str(),
                                 sk::BM_PaintMenu, std::string(picture))
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  for (const auto& [name, form] : {std::pair{"BM_PaintSetup/setupcar.bmp", sk::SetupScreen::kName},
                                   std::pair{"BM_PaintHelp/helpbg.bmp", sk::AboutSpeedReading::kName}})
    benchmark::RegisterBenchmark(name, sk::BM_PaintScreen, form)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sk::program = nullptr;
  return 0;
}
