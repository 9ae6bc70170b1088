#pragma once
// Every option of the Setup screen, the languages and the answer counters of the
// exercises, with the settings file that carries them and the score table.
#include <filesystem>
#include <string>
#include <variant>

#include "core/score_table.h"
#include "runtime/files.h"

namespace sk {

// Two-valued options use 1 for off and 2 for on. Integer fields hold whole
// numbers; the others ("numbers") keep whatever value the file gave them.
struct Settings {
  int Repetitions = 10;
  int InitialSpan = 10;
  int SpanTrials = 0;
  int SpanCorrect = 0;
  double CharX2 = 1;
  double CharCorrect = 0;
  double CharTrials = 0;
  int CharLength = 1;
  double WordCorrect = 0;
  double WordTrials = 0;
  double Background = 1;
  int SpanLength = 1;
  double FontChoice = 1;
  double SpareOption = 1;
  double RecordScores = 2;
  double WordLevel = 1;
  int WordX2 = 1;
  double SpanX2 = 1;
  int WordSynonym = 1;
  double CharSymbolKind = 1;
  double CharLayout = 1;
  int Reader = 1;
  int MindLevel = 1;
  double ReadTime = 3;
  int ReservedInteger = 0;    // line 6 field 4: kept as read
  double ReservedNumber = 0;  // line 7 field 1: kept as read
  double ExerciseLanguage = 1;
  int Language = 1;

  bool operator==(const Settings&) const = default;
};

// One field of the settings record, whether it holds a whole number or any number.
class SettingField {
 public:
  SettingField(int Settings::*field) : field_(field) {}
  SettingField(double Settings::*field) : field_(field) {}
  double get(const Settings& settings) const;
  // A whole-number field takes the nearest whole number (ties to even), kept
  // within the 16-bit range the classic runtime stores it in.
  void set(Settings& settings, double value) const;

 private:
  std::variant<int Settings::*, double Settings::*> field_;
};

// The values of a first start: every field within its range.
Settings firstStartSettings();

inline constexpr int kSettingsFieldCount = 208;
inline constexpr const char* kSettingsFileName = "setup.txt";

// The whole settings file: 37 lines in 14-column print zones, CR LF line ends.
std::string formatSettingsFile(const Settings& settings, const ScoreTable& scores);

struct SettingsReadResult {
  int fieldsRead = 0;  // numbers found before the end of the file
  int badFields = 0;   // fields that were not numbers
  bool malformed() const { return fieldsRead < kSettingsFieldCount || badFields > 0; }
};
// Reads the 208 fields from the file's text: blanks, commas and line ends all
// separate fields. Fields that are missing or not numbers keep the first-start
// value; the symbol lengths and kind are brought into range so that the
// exercises can always draw a string.
SettingsReadResult parseSettingsFile(const std::string& text, Settings& settings, ScoreTable& scores);

// Reads the settings file as parseSettingsFile reads its text, stopping after
// the line that holds the last field. When the file cannot be read at all the
// problem says why, and settings and scores are left as they were.
struct SettingsFileRead {
  FileProblem problem;
  SettingsReadResult result;
};
SettingsFileRead readSettingsFile(const std::filesystem::path& path, Settings& settings, ScoreTable& scores);

// What a copy of the program holds: the settings and the score table.
struct SettingsAndScores {
  Settings settings = firstStartSettings();
  ScoreTable scores;
};
// Puts into `file` (what the settings file holds now) every field and score cell
// that `mine` changed since `base` (what this copy held when it last read or
// wrote the file); the others keep the file's values. So a copy never writes
// back a value it did not change over one that another copy saved meanwhile.
void takeChangesOver(const SettingsAndScores& base, const SettingsAndScores& mine, SettingsAndScores& file);

}  // namespace sk
