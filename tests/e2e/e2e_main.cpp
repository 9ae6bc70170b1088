// Runs the end-to-end tests inside one QApplication on the offscreen platform,
// with a screen of 1920 x 1080 pixels at 96 dots per inch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // One file per process: test programs started together must not read each other's half-written file.
  const auto config =
      std::filesystem::temp_directory_path() / ("skimtrak-e2e-screen-" + std::to_string(::getpid()) + ".json");
  std::ofstream(config) << R"({"screens":[{"name":"screen","x":0,"y":0,"width":1920,"height":1080,"dpi":96,"dpr":1}]})";
  std::string platform = "offscreen:configfile=" + config.string();
  std::vector<char*> args{argv[0], const_cast<char*>("-platform"), platform.data()};
  int qtArgc = static_cast<int>(args.size());
  QApplication app(qtArgc, args.data());
  QApplication::setStyle("Fusion");
  QApplication::setQuitOnLastWindowClosed(false);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove(config);
  return result;
}
