#pragma once
// The program's screens on fake services, with a driver that acts like a person:
// clicking a control that is hidden or disabled fails the test.
#include <filesystem>
#include <memory>
#include <string>

#include "core/app.h"
#include "support/fakes.h"

namespace sk::test {

class TestApp {
 public:
  enum class Data { Empty, Shipped };
  explicit TestApp(Data data = Data::Shipped);
  // A second copy of the program on the data folder of another (which keeps the folder).
  struct SameFolderAs {
    const TestApp& other;
  };
  explicit TestApp(SameFolderAs same);
  ~TestApp();

  FakeClock clock;
  ScriptedRandom random;
  BeepCounter sound;
  RecordingPrinter printer;
  FakeHost host{clock};
  std::filesystem::path dataDir;
  bool ownsDataDir = true;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<App> app;

  // Writes a file into the data folder (CR LF as given by the caller).
  void writeFile(const std::string& name, const std::string& content) const;
  std::string readFile(const std::string& name) const;
  void removeFile(const std::string& name) const;

  // Opens a screen from outside, as the menu button would.
  void show(const std::string& formName);
  template <class F>
  F& show() {
    show(F::kName);
    return rt->form<F>();
  }
  // Person-like input: fails the test when the control cannot be used.
  void click(Control& control);
  void type(TextBox& box, const std::string& text);
  void drop(Control& source, int x, int y);
  void closeWindow(Form& form);
  void tick(Timer& timer);

 private:
  void start();
};

// Text of the shipped data file (for data checks).
std::string shippedFile(const std::string& name);

// A settings file whose values stand one blank apart, Repetitions first and 1
// for every other value: a save rewrites it in print zones, so the file shows
// whether it was written.
std::string compactSettingsFile(int repetitions);

}  // namespace sk::test
