#include "core/app.h"

#include <filesystem>
#include <system_error>

#include "runtime/textfile.h"

namespace sk {

std::optional<std::string> App::dataFile(const std::string& name) const {
  if (auto path = rt.data().find(name)) return path->string();
  return std::nullopt;
}

std::string App::missingFileMessage(const std::string& name) const {
  return "Skimtrak cannot read the file " + rt.data().describe(name) + ".";
}

void App::LoadSettings() {
  const auto path = rt.data().find(kSettingsFileName);
  const auto text = path ? readText(*path) : std::nullopt;
  if (!text) {
    settings = firstStartSettings();
    scores.clear();
    if (!path) {
      // First start without a shipped file: write the first-start values now.
      SaveSettings();
    } else {
      rt.message(missingFileMessage(kSettingsFileName) + " Skimtrak starts with its first-start settings.");
    }
    return;
  }
  const SettingsReadResult result = parseSettingsFile(*text, settings, scores);
  if (!result.malformed()) return;
  std::filesystem::path bad = *path;
  bad += ".bad";
  std::error_code ec;
  std::filesystem::copy_file(*path, bad, std::filesystem::copy_options::overwrite_existing, ec);
  std::string why = result.fieldsRead < kSettingsFieldCount
                        ? "it holds " + std::to_string(result.fieldsRead) + " of its " +
                              std::to_string(kSettingsFieldCount) + " values"
                        : std::to_string(result.badFields) + " of its values are not numbers";
  rt.message("The settings file " + path->string() + " is damaged: " + why + ". " +
             (ec ? std::string("(A copy could not be kept: ") + ec.message() + ".) "
                 : "A copy was kept as " + bad.string() + ". ") +
             "Skimtrak goes on with the values it could read and first-start values for the rest.");
}

bool App::SaveSettings() {
  const std::string problem = writeSettingsFile();
  if (problem.empty()) return true;
  rt.message(problem);
  return false;
}

std::string App::writeSettingsFile() {
  const auto path = rt.data().pathFor(kSettingsFileName);
  const std::string error = writeFileAtomically(path, formatSettingsFile(settings, scores));
  if (error.empty()) return {};
  return "Skimtrak could not save the settings and scores: " + error +
         ". The previous settings file was left as it was.";
}

void App::loadInterfaceTextFile(const std::string& name) {
  const auto path = rt.data().find(name);
  if (path && ui.LoadInterfaceText(*path)) return;
  ui.fillWithDesignCaptions();
  rt.message(missingFileMessage(name) + " The English design captions are shown instead.");
}

std::string menuBackgroundFile(double background) {
  if (background == 1) return "bknat1.bmp";
  if (background == 2) return "emptey.bmp";
  if (background == 3) return "bktec2.bmp";
  return {};
}

std::string exerciseBackgroundFile(double background) {
  if (background == 1) return "bknat.bmp";
  if (background == 3) return "bktec.bmp";
  return {};
}

std::optional<double> fontSizeForChoice(double fontChoice, double smallest) {
  if (fontChoice == 1 || fontChoice == 2 || fontChoice == 3) return smallest + 2 * (fontChoice - 1);
  return std::nullopt;
}

void showClock(App& app, Label& clock) { clock.caption = app.rt.clock().timeOfDay(); }

void applyBackground(const App& app, Form& form, const std::string& fileName) {
  if (fileName.empty()) return;
  form.picture = app.dataFile(fileName).value_or(std::string());
}

}  // namespace sk
