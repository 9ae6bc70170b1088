// The readers of the screens on any file in place of theirs: the interface
// texts, a word list, the score captions, a help text and the Mind Imaging
// material, each read the way its screen reads it (built once per reader with
// SKIMTRAK_FUZZ_READER naming it). The rest of the data folder is the shipped one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/main_menu.h"
#include "forms/registry.h"
#include "fuzz_file.h"
#include "help/about_speed_reading.h"
#include "runtime/text.h"
#include "scores/score_summary.h"
#include "support/fakes.h"
#include "wordrec/word_recognition.h"

namespace sk::fuzz {
namespace {

struct Reader {
  const char* file;
  void (*read)(App& app);
};

void interfaceText(App& app) {
  app.loadInterfaceTextFile("headere.txt");
  if (auto path = app.rt.data().find("headere.txt")) app.ui.ReloadInterfaceText(*path);
  for (int n = 1; n <= UiText::kEntries; ++n) require(isValidUtf8(app.ui(n)), "interface texts are UTF-8");
}

void wordList(App& app) {
  app.rt.show(WordRecognition::kName);
  if (app.rt.isLoaded(WordRecognition::kName)) {
    auto& form = app.rt.form<WordRecognition>();
    if (form.visible()) app.rt.click(form.Command1);
  }
}

void captions(App& app) {
  app.rt.show(ScoreSummary::kName);
  require(isValidUtf8(app.rt.form<ScoreSummary>().Text1.text()), "the score text is UTF-8");
}

void helpText(App& app) {
  app.rt.show(AboutSpeedReading::kName);
  auto& help = app.rt.form<AboutSpeedReading>();
  app.rt.click(help.Command6);  // the Theory text, readint1.txt
  require(isValidUtf8(help.Text1.text()), "the help text is UTF-8");
}

void mindImaging(App& app) { app.menu.openScreen(MenuScreen::MindImaging); }

constexpr Reader kReaders[] = {
    {"headere.txt", interfaceText}, {"easy.txt", wordList},       {"score.txt", captions},
    {"readint1.txt", helpText},     {"mindish.txt", mindImaging}, {"word.txt", mindImaging},
};
constexpr const Reader& kReader = kReaders[SKIMTRAK_FUZZ_READER];

void copyShippedData() {
  static const bool copied = [] {
    for (const auto& entry : std::filesystem::directory_iterator(SKIMTRAK_SOURCE_DATA_DIR))
      std::filesystem::copy_file(entry.path(), scratchFolder() / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)copied;
}

}  // namespace
}  // namespace sk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sk;
  fuzz::copyShippedData();
  fuzz::writeScratch(fuzz::kReader.file, data, size);
  test::FakeClock clock;
  test::ScriptedRandom random;
  test::BeepCounter sound;
  test::RecordingPrinter printer;
  test::FakeHost host(clock);
  Runtime runtime(Services{clock, random, sound, printer, host, DataFolder(fuzz::scratchFolder())});
  App app(runtime);
  registerAllForms(app);
  runtime.dispatch([&] { fuzz::kReader.read(app); });
  return 0;
}
