#include "core/app.h"

#include <filesystem>
#include <system_error>

#include "runtime/bitmap.h"
#include "runtime/textfile.h"

namespace sk {

std::optional<std::string> App::dataFile(const std::string& name) const {
  if (auto path = rt.data().find(name)) return path->string();
  return std::nullopt;
}

TextRead App::readDataLines(const std::string& name, std::size_t maxLines) const {
  const auto path = rt.data().find(name);
  if (!path) return {{}, {FileProblem::Missing, {}}};
  return readTextLines(*path, maxLines);
}

TextRead App::readDataFields(const std::string& name, std::size_t maxFields) const {
  const auto path = rt.data().find(name);
  if (!path) return {{}, {FileProblem::Missing, {}}};
  return readTextFields(*path, maxFields);
}

std::optional<std::string> App::pictureFile(const std::string& name) const {
  const auto path = rt.data().find(name);
  if (!path || !checkBitmap(*path).ok()) return std::nullopt;
  return path->string();
}

std::string App::missingFileMessage(const std::string& name) const {
  return "Skimtrak cannot read the file " + rt.data().describe(name) + ".";
}

std::string App::unreadableFileMessage(const std::string& name, const FileProblem& problem) const {
  if (problem.ok() || problem.kind == FileProblem::Missing) return missingFileMessage(name);
  return "Skimtrak cannot read the file " + rt.data().describe(name) + ": " + problem.describe() + ".";
}

namespace {

// A name beside the settings file that nothing uses yet: setup.txt.bad, then
// setup.txt.bad2, setup.txt.bad3, ...
std::filesystem::path freeNameForUnreadable(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += n == 1 ? ".bad" : ".bad" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  }
}

}  // namespace

void App::LoadSettings() {
  settings = firstStartSettings();
  scores.clear();
  const auto path = rt.data().find(kSettingsFileName);
  const SettingsFileRead read =
      path ? readSettingsFile(*path, settings, scores) : SettingsFileRead{{FileProblem::Missing, {}}, {}};
  if (read.problem.kind == FileProblem::Missing) {
    // First start without a shipped file (or a link to a file not made yet):
    // write the first-start values now.
    SaveSettings();
    return;
  }
  if (!read.problem.ok()) {
    // Never written over: the save moves it aside first.
    unreadableSettings_ = UnreadableSettings{*path, freeNameForUnreadable(*path)};
    rt.message("The settings file " + path->string() + " cannot be read: " + read.problem.describe() +
               ". Skimtrak starts with its first-start settings; when it closes, it keeps that file as " +
               unreadableSettings_->keptAs.string() + " and saves the settings in a new " +
               path->filename().string() + ".");
    return;
  }
  const SettingsReadResult& result = read.result;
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
  if (unreadableSettings_) {
    UnreadableSettings& old = *unreadableSettings_;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(old.keptAs, ec))) old.keptAs = freeNameForUnreadable(old.file);
    std::filesystem::rename(old.file, old.keptAs, ec);
    if (ec)
      return "Skimtrak could not save the settings and scores: the unreadable settings file " + old.file.string() +
             " could not be moved to " + old.keptAs.string() + " (" + ec.message() + "), so it was left as it was.";
    unreadableSettings_.reset();
  }
  const auto path = rt.data().pathFor(kSettingsFileName);
  const FileWrite written = replaceFile(path, formatSettingsFile(settings, scores));
  if (written.error.empty()) return {};
  if (written.replaced)
    return "Skimtrak saved the settings and scores, but " + written.error +
           ", so a power loss now could bring back the previous settings file.";
  return "Skimtrak could not save the settings and scores: " + written.error +
         ". The previous settings file was left as it was.";
}

void App::loadInterfaceTextFile(const std::string& name) {
  FileProblem why{FileProblem::Missing, {}};
  const auto path = rt.data().find(name);
  if (path && ui.LoadInterfaceText(*path, &why)) return;
  ui.fillWithDesignCaptions();
  rt.message(unreadableFileMessage(name, why) + " The English design captions are shown instead.");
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

void applyBackground(const App& app, Form& form, const std::string& fileName) {
  if (fileName.empty()) return;
  form.picture = app.pictureFile(fileName).value_or(std::string());
}

}  // namespace sk
