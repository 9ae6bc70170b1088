/*
 * Runs the program on the fake services over a fresh temporary data folder, optionally filled with
 * the shipped files. start() builds the Runtime from the fakes, then the App on that runtime, then
 * registers the forms. The driver methods check, as a person would see it, that a control can be
 * used before handing the input to the runtime.
 */
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "forms/registry.h"

namespace sk::test {
namespace {

std::filesystem::path makeTempDir() {
  // mkdtemp replaces the XXXXXX in place, so the string's own buffer is passed. A failure throws.
  std::string pattern = (std::filesystem::temp_directory_path() / "skimtrak-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

}  // namespace

TestApp::TestApp(Data data) : dataDir(makeTempDir()) {
  // Shipped copies every file of the source data folder; Empty leaves the folder empty.
  if (data == Data::Shipped) {
    for (const auto& entry : std::filesystem::directory_iterator(SKIMTRAK_SOURCE_DATA_DIR))
      std::filesystem::copy_file(entry.path(), dataDir / entry.path().filename());
  }
  start();
}

// The folder belongs to the other app, so this one's destructor leaves it alone.
TestApp::TestApp(SameFolderAs same) : dataDir(same.other.dataDir), ownsDataDir(false) { start(); }

void TestApp::start() {
  // The fakes are declared before rt in the class, so they are built before it and destroyed after
  // it.
  rt = std::make_unique<Runtime>(Services{clock, random, sound, printer, host, DataFolder(dataDir)});
  app = std::make_unique<App>(*rt);
  registerAllForms(*app);
}

TestApp::~TestApp() {
  if (!ownsDataDir) return;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void TestApp::writeFile(const std::string& name, const std::string& content) const {
  std::ofstream out(dataDir / name, std::ios::binary);
  out << content;
}

std::string TestApp::readFile(const std::string& name) const {
  std::ifstream in(dataDir / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void TestApp::removeFile(const std::string& name) const { std::filesystem::remove(dataDir / name); }

void TestApp::show(const std::string& formName) {
  rt->dispatch([&] { rt->show(formName); });
}

void TestApp::click(Control& control) {
  // A failing ASSERT returns from this void function, so no click reaches a control the person
  // could not use.
  ASSERT_TRUE(control.form().loaded()) << control.name() << ": its form is not loaded";
  ASSERT_TRUE(control.form().visible()) << control.name() << ": its form is hidden";
  ASSERT_TRUE(control.visible) << control.name() << " is hidden";
  ASSERT_TRUE(control.enabled) << control.name() << " is disabled";
  rt->click(control);
}

void TestApp::type(TextBox& box, const std::string& text) {
  ASSERT_TRUE(box.visible && box.enabled && box.form().visible()) << box.name() << " cannot take typing";
  rt->userSetText(box, text);
}

void TestApp::drop(Control& source, int x, int y) {
  ASSERT_TRUE(source.visible && source.enabled) << source.name() << " cannot be dragged";
  rt->dragDrop(source, x, y);
}

void TestApp::closeWindow(Form& form) { rt->userClose(form); }

void TestApp::tick(Timer& timer) { rt->timerTick(timer); }

std::string shippedFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(SKIMTRAK_SOURCE_DATA_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string compactSettingsFile(int repetitions) {
  std::string text = std::to_string(repetitions);
  // For example, with repetitions 5 this gives "5 1 1 … 1\r\n", with one "1" for each of the
  // remaining kSettingsFieldCount − 1 fields.
  for (int i = 1; i < kSettingsFieldCount; ++i) text += " 1";
  return text + "\r\n";
}

}  // namespace sk::test
