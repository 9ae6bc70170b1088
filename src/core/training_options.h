#pragma once
// Training options beyond the classic exercises: answers from the keyboard and a
// timed flash of the target with an adaptive exposure. They live in a file of
// their own in the data folder (options.ini), never in the settings file; with
// every option off the exercises behave as they always did.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/files.h"

namespace sk {

// The exercises whose target can flash.
enum class FlashExercise { RecognitionSpan, CharacterRecognition };

inline constexpr int kMinExposureMs = 30;
inline constexpr int kMaxExposureMs = 2000;
inline constexpr int kDefaultExposureMs = 200;
inline constexpr int kOptionReaders = 3;
// With the mask on, how long the target's place is covered after the exposure.
inline constexpr int kMaskMs = 100;
// How long a flashed run shows its fixation mark, once its window is on screen,
// before the first target.
inline constexpr int kReadyMs = 500;
inline constexpr const char* kOptionsFileName = "options.ini";
// The most of options.ini that is read: a file of a few dozen lines, with any
// comments a person adds, stays far below it.
inline constexpr std::uintmax_t kMaxOptionsFileBytes = 1024 * 1024;

struct TrainingOptions {
  bool answerKeys = false;  // answer controls chosen from the keyboard, Escape closes the exercise
  bool keyHints = false;    // a small key hint on each answer control
  bool flash = false;       // the target shows for the exposure, then its captions go blank
  int exposureMs = kDefaultExposureMs;
  bool adaptive = false;  // the exposure follows the reader's answers
  bool mask = false;      // with the flash, the target's place is masked for kMaskMs after the exposure
  // The adaptive exposure each reader (1..3) has reached in each flashing exercise.
  std::array<std::array<int, 2>, kOptionReaders> adaptiveMs{{{kDefaultExposureMs, kDefaultExposureMs},
                                                             {kDefaultExposureMs, kDefaultExposureMs},
                                                             {kDefaultExposureMs, kDefaultExposureMs}}};

  bool operator==(const TrainingOptions&) const = default;

  // The exposure a trial of the exercise gets for the reader: the adaptive one
  // when Adaptive is on, the fixed one otherwise; 0 when the target does not flash.
  int trialExposureMs(int reader, FlashExercise exercise) const;
  int& adaptiveExposure(int reader, FlashExercise exercise);
  // How long a flashed target's place is masked after its exposure; 0 without the flash or the mask.
  int trialMaskMs() const { return flash && mask ? kMaskMs : 0; }
};

// What the options made of a run of the exercise whose score row is scoreRow,
// for the run's row of the history: "name=value" lines in the options file's
// names ("answer-keys=on", "flash=on", "exposure-ms=…", "adaptive=on",
// "mask=on" with "mask-ms=…"), the exposure being the one the reader's next
// trial would get (taken as the run begins: its first trial's). Empty when every
// option that bears on the run is off.
std::string runExtras(const TrainingOptions& options, int scoreRow, int reader);

// Kept within 30..2000 ms.
int clampExposure(long long ms);

// The options file: a heading line, then one "name = value" line each, values
// "on"/"off" or whole milliseconds, CR LF line ends.
std::string formatOptionsFile(const TrainingOptions& options);
// False when the text is not an options file (a line that is not "name = value",
// a value that is not what its name takes); options are then left as they were.
// Names it does not know are passed over, so that a later version's file reads.
bool parseOptionsFile(const std::string& text, TrainingOptions& options);

// Reads the options file, whole up to kMaxOptionsFileBytes: problem says why it
// could not be read (options left as they were), damaged that it was read but
// is not an options file (options left as they were too).
struct OptionsFileRead {
  FileProblem problem;
  bool damaged = false;
};
OptionsFileRead readOptionsFile(const std::filesystem::path& path, TrainingOptions& options);

// The adaptive exposure as a staircase: 10 % shorter after three correct answers
// in a row, 20 % longer after a wrong one, within 30..2000 ms.
struct Staircase {
  int exposureMs = kDefaultExposureMs;
  int correctInARow = 0;
  bool operator==(const Staircase&) const = default;
};
Staircase stepStaircase(Staircase now, bool correct);

}  // namespace sk
