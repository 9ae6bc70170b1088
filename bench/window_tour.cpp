// The memory each window of the program adds, and what the windows look like:
// the real program in this process, on the display Qt is given (an X display
// for figures that mean something: DISPLAY=:N QT_QPA_PLATFORM=xcb), with a new
// data folder. It waits for the main menu, then opens the screens one over the
// other from the menu's buttons (the menu's Click, as a person's click would
// run it), and after each window has drawn it prints the process's resident
// memory (/proc/self/status) and what the window added beyond its own window
// buffer (width x height x 4 bytes at the screen's scale). With --screenshots
// DIR it saves what the screen shows at each step (title, menu, Setup, ...),
// after the step's figures.
//
//   skimtrak_window_tour [--screenshots DIR]
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/program.h"
#include "bench/event_loop.h"
#include "core/main_menu.h"
#include "core/title_window.h"
#include "mind/mind_board.h"

namespace {

namespace fs = std::filesystem;

// Fields of /proc/self/status in kB.
std::map<std::string, long> memoryKb() {
  std::map<std::string, long> out;
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    for (const char* field : {"VmRSS", "VmHWM", "RssAnon", "RssFile", "RssShmem"})
      if (line.rfind(std::string(field) + ":", 0) == 0) out[field] = std::atol(line.c_str() + std::strlen(field) + 1);
  return out;
}

using sk::bench::settle;
using sk::bench::waitFor;

class Tour {
 public:
  Tour(sk::Program& program, fs::path screenshots) : program_(program), screenshots_(std::move(screenshots)) {}

  // The window buffers of every window shown so far (a hidden window keeps its own).
  long windowBuffersKb() const {
    long total = 0;
    for (const sk::view::FormWindow* window : program_.host().windows())
      if (QBackingStore* store = window->backingStore(); store && window->testAttribute(Qt::WA_WState_Created)) {
        const double ratio = window->devicePixelRatioF();
        total += static_cast<long>(store->size().width() * ratio * store->size().height() * ratio * 4 / 1024);
      }
    return total;
  }

  void step(const std::string& name, int settleMs = 600) {
    settle(settleMs);
    const auto now = memoryKb();
    const long buffers = windowBuffersKb();
    const long growth = last_.empty() ? 0 : now.at("VmRSS") - last_.at("VmRSS");
    const long newBuffers = last_.empty() ? 0 : buffers - lastBuffers_;
    std::printf(
        "%-24s VmRSS %6ld kB (RssAnon %6ld, RssFile %6ld, RssShmem %6ld); added %6ld kB: window buffers %6ld kB "
        "and %5ld kB beyond them\n",
        name.c_str(), now.at("VmRSS"), now.at("RssAnon"), now.at("RssFile"), now.at("RssShmem"), growth, newBuffers,
        growth - newBuffers);
    std::fflush(stdout);
    last_ = now;
    lastBuffers_ = buffers;
    if (!screenshots_.empty()) {
      fs::create_directories(screenshots_);
      const QString file = QString::fromStdString((screenshots_ / (name + ".png")).string());
      if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(file);
      // The grab is a copy of the whole screen that the allocator may keep
      // after it is freed: given back and left out of the next window's figure.
      ::malloc_trim(0);
      last_ = memoryKb();
    }
  }

  QWidget* windowOf(const char* form) { return program_.host().windowOf(program_.runtime().form(form)); }

  // Opens a screen with a menu button and waits until its window is up.
  bool open(sk::Button sk::MainMenu::*button, const char* form) {
    auto& menu = program_.runtime().form<sk::MainMenu>();
    program_.runtime().click(menu.*button);
    return waitFor(
        [&] {
          QWidget* w = program_.runtime().isLoaded(form) ? windowOf(form) : nullptr;
          return w && w->isVisible();
        },
        30000);
  }

 private:
  sk::Program& program_;
  fs::path screenshots_;
  std::map<std::string, long> last_;
  long lastBuffers_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  fs::path screenshots;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--screenshots") screenshots = argv[++i];
  QApplication application(argc, argv);
  QApplication::setStyle("Fusion");
  QApplication::setQuitOnLastWindowClosed(false);

  const fs::path data = fs::temp_directory_path() / ("skimtrak_window_tour_" + std::to_string(::getpid()));
  fs::remove_all(data);
  sk::ProgramOptions options;
  options.dataDir = data;
  options.messageSink = [](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); };
  auto program = std::make_unique<sk::Program>(options);
  Tour tour(*program, screenshots);
  auto& rt = program->runtime();
  const auto visible = [&](const char* form) {
    QWidget* w = rt.isLoaded(form) ? tour.windowOf(form) : nullptr;
    return w && w->isVisible();
  };
  // The title window shows while start-up waits in a loop of its own: looked at from a timer.
  QTimer titleWatch;
  QObject::connect(&titleWatch, &QTimer::timeout, [&] {
    if (!visible(sk::TitleWindow::kName)) return;
    titleWatch.stop();
    tour.step("title", 300);
  });
  titleWatch.start(20);
  // The rest runs inside the application's loop, as the program does, from a
  // timer that waits for the menu without a loop of its own: start-up's pause
  // must be able to end.
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (!rt.activeForm() || rt.activeForm()->name() != sk::MainMenu::kName) return;
    driver.stop();
    titleWatch.stop();
    tour.step("menu");
    const struct {
      const char* name;
      sk::Button sk::MainMenu::*button;
      const char* form;
    } screens[] = {
        {"setup", &sk::MainMenu::Setup, "Setupf"},
        {"recognition-span", &sk::MainMenu::Recogspan, "RSpan"},
        {"character-recognition", &sk::MainMenu::CharRec, "ChaRec"},
        {"word-recognition", &sk::MainMenu::WRecog, "WordR"},
        {"about-speed-reading", &sk::MainMenu::Sreading, "help"},
        {"score-summary", &sk::MainMenu::ScoreSum, "Scoresu"},
        {"mind-imaging-board", &sk::MainMenu::MindI, sk::MindBoard::kName},
    };
    int status = 0;
    for (const auto& screen : screens) {
      if (!tour.open(screen.button, screen.form)) {
        std::fprintf(stderr, "%s did not open\n", screen.name);
        status = 1;
        break;
      }
      tour.step(screen.name);
    }
    program->requestClose();
    waitFor([&] { return rt.ended(); }, 20000);
    QCoreApplication::exit(status);
  });
  driver.start(50);
  QTimer::singleShot(60000, [] {
    std::fprintf(stderr, "the menu did not come up\n");
    QCoreApplication::exit(1);
  });
  program->start();
  const int status = QApplication::exec();
  program.reset();
  fs::remove_all(data);
  return status;
}
