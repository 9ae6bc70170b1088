#pragma once
// State shared by every screen: the settings, the score table and the interface
// texts, with the runtime that shows the forms.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/run_log.h"
#include "core/score_table.h"
#include "core/settings.h"
#include "core/training_options.h"
#include "core/ui_text.h"
#include "runtime/runtime.h"
#include "runtime/textfile.h"

namespace sk {

// The screens the main menu opens, one a button, top to bottom.
enum class MenuScreen {
  RecognitionSpan,
  CharacterRecognition,
  WordRecognition,
  MindImaging,
  AboutSpeedReading,
  Setup,
  ScoreSummary,
  ReadingTest,  // beyond the seven of the design: the eighth button, below Score
};
inline constexpr std::size_t kMenuScreens = 8;

// What the main menu does with the other screens, filled where the forms are
// registered: the menu knows them only by this table.
struct MenuActions {
  // What each button does: show its screen, or start Mind Imaging.
  std::array<std::function<void()>, kMenuScreens> open;
  // The exercise windows that closing the menu unloads, in this order.
  std::vector<std::string> unloadedOnClose;

  void openScreen(MenuScreen screen) const { open[static_cast<std::size_t>(screen)](); }
};

struct App {
  // The runtime tells its messages in the language messageLanguage() gives.
  explicit App(Runtime& runtime);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  Runtime& rt;
  Settings settings = firstStartSettings();
  ScoreTable scores;
  UiText ui;
  MenuActions menu;
  // The training options of options.ini, beside the settings file.
  TrainingOptions options;
  // Every recorded run, kept in history.sqlite.
  RunLog history{rt};
  // Shows the Progress window of the current reader (set by the program's view).
  std::function<void()> openProgress;
  // Shows the reading test window (set by the program's view).
  std::function<void()> openReadingTest;
  // Waits until the data folder holds every shipped file, at the end of the
  // title pause (the first start copies most of them while the title window
  // shows); set by the program.
  std::function<void()> awaitDataFolder;

  // Full path of a data file when it exists (any letter case).
  std::optional<std::string> dataFile(const std::string& name) const;
  // At most maxLines lines (or maxFields fields) of a data file, or why it
  // cannot be read.
  TextRead readDataLines(const std::string& name, std::size_t maxLines) const;
  TextRead readDataFields(const std::string& name, std::size_t maxFields) const;
  // Full path of a picture in the data folder that can be shown: nullopt when
  // it is missing or not a whole bitmap.
  std::optional<std::string> pictureFile(const std::string& name) const;
  // The message for a data file that cannot be read, in the language of the
  // messages: the file, the data folder and the reason, then what the message
  // of that id says follows from it.
  std::string unreadableFileMessage(MessageId id, const std::string& name, const FileProblem& problem) const;

  // The language the desktop asks for (set by the program from its environment).
  MessageLanguage desktopLanguage = MessageLanguage::English;
  // The language of the program's own messages: the interface's Language once
  // the settings file has been read, the desktop's before (a French desktop
  // whose settings cannot be read yet still gets French).
  MessageLanguage messageLanguage() const;

  // Loads the settings file at start-up. A missing file gets the first-start
  // values written; a copy of a damaged one is kept aside (setup.txt.bad, or
  // .bad2, ... when that is taken) and reported; one that cannot be read at all
  // is reported and moved aside the same way when the program saves, never
  // written over.
  void LoadSettings();
  // Set once start-up has read the settings file: before that, the values in
  // memory are first-start values that must never replace the user's file.
  bool settingsLoaded = false;
  // Set by the program when the data folder held no settings file before the
  // shipped one was copied in: the first start. On a French desktop it then
  // starts in French, interface and material, and writes that into the file.
  bool firstStart = false;
  // Writes the settings file each time a run is recorded, so a crash or a kill
  // loses at most the run in progress. Off from the start of the close on: what
  // the exercise windows record as they unload comes after the last save.
  bool saveAsYouGo = true;
  // Writes the settings file; a failure is reported and the old file stays.
  bool SaveSettings();
  // The same without a message: what went wrong, or empty when the file was written.
  // When the file changed on disk since this copy last read or wrote it (another
  // copy saved), only the values this copy changed since then go over it.
  std::string writeSettingsFile();

  // Reads options.ini: a missing file means every option off; a damaged or
  // unreadable one the same, with one message (and a copy of a damaged one kept
  // aside).
  void loadOptions();
  // Writes options.ini when the options differ from the file (or the file was
  // damaged); what went wrong, or empty.
  std::string writeOptionsFile();

  // Loads an interface text file line by line, with the design captions standing
  // in (and one message) when it is missing.
  void loadInterfaceTextFile(const std::string& name);

 private:
  // On the first start from a French desktop: Language and ExerciseLanguage 2.
  // True when it changed them.
  bool speakTheDesktopsLanguage();
  // A settings file that could not be read at start-up: the save moves it aside
  // before it puts a new one in its place.
  std::optional<std::filesystem::path> unreadableSettings_;
  // What this copy held when it last read or wrote the settings file; none
  // before the file was read whole.
  std::optional<SettingsAndScores> lastSynced_;
  // What to write: this copy's values, over what the file holds now.
  SettingsAndScores withChangesOverTheFile() const;
  // The options as the file holds them, and whether it must be written anyway.
  TrainingOptions optionsOnDisk_;
  bool optionsNeedSave_ = false;
};

// The background picture of a window for the Background setting: the menu and
// the exercises each have their own set. Empty when the value has no picture.
std::string menuBackgroundFile(double background);
std::string exerciseBackgroundFile(double background);

// A text size for the FontChoice setting ("12", "14", "16" on Setup): the
// smallest size, then 2 and 4 points more; nullopt for a value outside 1..3,
// which leaves the sizes as they are.
std::optional<double> fontSizeForChoice(double fontChoice, double smallest);

// Loads the background picture for the setting into a form: a value without a
// picture leaves the form's picture as it is, a missing file shows plain colour.
class Form;
void applyBackground(const App& app, Form& form, const std::string& fileName);

}  // namespace sk
