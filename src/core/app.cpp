/*
 * Holds the settings, scores and training options and the files behind them. LoadSettings and
 * loadOptions read the data folder, report missing, unreadable or damaged files, and copy damaged
 * ones aside. writeSettingsFile and writeOptionsFile save them back, with the settings merged
 * through takeChangesOver into what the file holds now. Helpers find data files and pictures and
 * map background and font choices.
 */
#include "core/app.h"

#include <filesystem>
#include <system_error>

#include "runtime/bitmap.h"
#include "runtime/files.h"
#include "runtime/textfile.h"

namespace sk {

// The runtime asks this App for its message language; the destructor hands it an empty function so
// it never calls into a destroyed App.
App::App(Runtime& runtime) : rt(runtime) {
  rt.setMessageLanguage([this] { return messageLanguage(); });
}

App::~App() { rt.setMessageLanguage({}); }

MessageLanguage App::messageLanguage() const {
  // Before the settings file is read, the desktop's language is used.
  if (!settingsLoaded) return desktopLanguage;
  // Every Language but 1 reads the French interface file, and so speaks French.
  return settings.Language == 1 ? MessageLanguage::English : MessageLanguage::French;
}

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
  // A file that fails the bitmap check counts as absent.
  if (!path || !checkBitmap(*path).ok()) return std::nullopt;
  return path->string();
}

std::string App::unreadableFileMessage(MessageId id, const std::string& name, const FileProblem& problem) const {
  // A reader that gives no reason found nothing to read.
  const FileProblem why = problem.ok() ? FileProblem{FileProblem::Missing, {}} : problem;
  const std::string unreadable = rt.messageText(
      MessageId::FileUnreadable,
      {{"name", name}, {"folder", rt.data().root().string()}, {"reason", why.describe(rt.messageLanguage())}});
  return rt.messageText(id, {{"problem", unreadable}});
}

void App::LoadSettings() {
  // Starts from the first-start values with no scores, so a missing or unreadable file leaves
  // these in place.
  settings = firstStartSettings();
  scores.clear();
  const auto path = rt.data().find(kSettingsFileName);
  const SettingsFileRead read =
      path ? readSettingsFile(*path, settings, scores) : SettingsFileRead{{FileProblem::Missing, {}}, {}};
  if (read.problem.kind == FileProblem::Missing) {
    // First start without a shipped file (or a link to a file not made yet):
    // write the first-start values now.
    speakTheDesktopsLanguage();
    SaveSettings();
    return;
  }
  if (!read.problem.ok()) {
    // Never written over: the save moves it aside first.
    unreadableSettings_ = *path;
    rt.message(MessageId::SettingsUnreadable, {{"file", path->string()},
                                               {"reason", read.problem.describe(rt.messageLanguage())},
                                               {"keptAs", keptAsideName(*path).string()},
                                               {"name", path->filename().string()}});
    return;
  }
  const SettingsReadResult& result = read.result;
  // What the file held at this read, kept as the base that later saves merge against.
  lastSynced_ = SettingsAndScores{settings, scores};
  // Only a first start with a whole file and a French desktop saves here, so that the switch to
  // French is kept.
  if (firstStart && !result.malformed() && speakTheDesktopsLanguage()) SaveSettings();
  if (!result.malformed()) return;
  // A damaged file's readable values stay in use; a copy is kept aside, and the message names the
  // copy or why copying failed.
  const KeptAside kept = copyAside(*path);
  const MessageLanguage language = rt.messageLanguage();
  // Too few fields comes first: with fieldsRead 40, below the total, the count message is used;
  // otherwise the message gives the number of fields that were not numbers, singular or plural by
  // the language.
  const std::string why =
      result.fieldsRead < kSettingsFieldCount
          ? rt.messageText(MessageId::SettingsTooFewValues, {{"count", std::to_string(result.fieldsRead)},
                                                             {"total", std::to_string(kSettingsFieldCount)}})
          : rt.messageText(takesSingular(language, result.badFields) ? MessageId::SettingsValueNotANumber
                                                                     : MessageId::SettingsValuesNotNumbers,
                           {{"count", std::to_string(result.badFields)}});
  const std::string copy =
      kept.ok() ? rt.messageText(MessageId::SettingsCopyKept, {{"copy", kept.name.string()}})
                : rt.messageText(MessageId::SettingsCopyFailed, {{"reason", systemErrorText(kept.error, language)}});
  rt.message(MessageId::SettingsDamaged, {{"file", path->string()}, {"why", why}, {"copy", copy}});
}

bool App::speakTheDesktopsLanguage() {
  // Only a first start on a French desktop sets both languages to 2; the caller saves when this
  // returns true.
  if (!firstStart || desktopLanguage != MessageLanguage::French) return false;
  settings.Language = 2;
  settings.ExerciseLanguage = 2;
  return true;
}

bool App::SaveSettings() {
  const std::string problem = writeSettingsFile();
  if (problem.empty()) return true;
  rt.message(problem);
  return false;
}

std::string App::writeSettingsFile() {
  // The unreadable file is moved aside before any write; if that fails, nothing is written and the
  // path stays set, so the next save tries the move again.
  if (unreadableSettings_) {
    const KeptAside kept = moveAside(*unreadableSettings_);
    if (!kept.ok())
      return rt.messageText(MessageId::SaveUnreadableNotMoved,
                            {{"file", unreadableSettings_->string()},
                             {"keptAs", kept.name.string()},
                             {"reason", systemErrorText(kept.error, rt.messageLanguage())}});
    unreadableSettings_.reset();
  }
  const auto path = rt.data().pathFor(kSettingsFileName);
  const SettingsAndScores toWrite = withChangesOverTheFile();
  const FileWrite written =
      replaceFile(path, formatSettingsFile(toWrite.settings, toWrite.scores), FolderSync::Now, rt.messageLanguage());
  // The sync base moves only when the file was replaced; a replaced file with an error still
  // reports SaveNotDurable.
  if (written.replaced) lastSynced_ = SettingsAndScores{settings, scores};
  if (written.error.empty()) return {};
  return rt.messageText(written.replaced ? MessageId::SaveNotDurable : MessageId::SaveFailed,
                        {{"reason", written.error}});
}

SettingsAndScores App::withChangesOverTheFile() const {
  const SettingsAndScores mine{settings, scores};
  const auto path = rt.data().find(kSettingsFileName);
  // With no successful read or write yet, or no file now, this copy's values are written
  // unchanged.
  if (!lastSynced_ || !path) return mine;
  SettingsAndScores file;
  const SettingsFileRead read = readSettingsFile(*path, file.settings, file.scores);
  // A file that cannot be read whole has nothing to keep.
  if (!read.problem.ok() || read.result.malformed()) return mine;
  // takeChangesOver gets the last synced state, this copy's values and the file's values; the
  // file's values, as the call leaves them, are what gets written.
  takeChangesOver(*lastSynced_, mine, file);
  return file;
}

void App::loadOptions() {
  options = TrainingOptions{};
  // optionsOnDisk_ mirrors the file, so writeOptionsFile can skip the save when nothing changed.
  optionsOnDisk_ = options;
  optionsNeedSave_ = false;
  const auto path = rt.data().find(kOptionsFileName);
  if (!path) return;
  const OptionsFileRead read = readOptionsFile(*path, options);
  if (!read.problem.ok()) {
    // Not written over at the end: the user may mend the file.
    optionsOnDisk_ = TrainingOptions{};
    rt.message(MessageId::OptionsUnreadable,
               {{"file", path->string()}, {"reason", read.problem.describe(rt.messageLanguage())}});
    return;
  }
  if (!read.damaged) {
    optionsOnDisk_ = options;
    return;
  }
  // A damaged file is rewritten at the next save even when the options equal what is on disk.
  optionsNeedSave_ = true;
  const KeptAside kept = copyAside(*path);
  if (kept.ok())
    rt.message(MessageId::OptionsDamaged, {{"file", path->string()}, {"copy", kept.name.string()}});
  else
    rt.message(MessageId::OptionsCopyFailed,
               {{"file", path->string()}, {"reason", systemErrorText(kept.error, rt.messageLanguage())}});
}

std::string App::writeOptionsFile() {
  if (options == optionsOnDisk_ && !optionsNeedSave_) return {};
  const FileWrite written = replaceFile(rt.data().pathFor(kOptionsFileName), formatOptionsFile(options),
                                        FolderSync::Now, rt.messageLanguage());
  if (written.replaced) {
    optionsOnDisk_ = options;
    optionsNeedSave_ = false;
  }
  if (written.error.empty()) return {};
  return rt.messageText(MessageId::OptionsSaveFailed, {{"reason", written.error}});
}

void App::loadInterfaceTextFile(const std::string& name) {
  FileProblem why{FileProblem::Missing, {}};
  const auto path = rt.data().find(name);
  // On any failure the design captions fill in, and the message says Missing when the reader gave
  // no other reason.
  if (path && ui.LoadInterfaceText(*path, &why)) return;
  ui.fillWithDesignCaptions();
  rt.message(unreadableFileMessage(MessageId::InterfaceTextUnreadable, name, why));
}

// Backgrounds 1 to 3 have a menu picture; any other value gives an empty name, which
// applyBackground ignores.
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
  // Each step of choice adds two points: with smallest 14, choice 3 gives 18. Other choices return
  // nothing, so callers keep their size.
  if (fontChoice == 1 || fontChoice == 2 || fontChoice == 3) return smallest + 2 * (fontChoice - 1);
  return std::nullopt;
}

void applyBackground(const App& app, Form& form, const std::string& fileName) {
  if (fileName.empty()) return;
  // A missing or bad bitmap clears the form's picture.
  form.picture = app.pictureFile(fileName).value_or(std::string());
}

}  // namespace sk
