#pragma once
// The interface texts of the current language, one entry a line of the
// interface text file.
#include <array>
#include <filesystem>
#include <string>

#include "runtime/files.h"

namespace sk {

// What each entry of the interface text files stands for: entry n is line n of
// header.txt and headere.txt. The design caption each one replaces is in
// ui_text.cpp, in the same order.
enum class UiEntry : int {
  RecognitionSpan = 1,
  CharacterRecognition = 2,
  WordRecognition = 3,
  MindImaging = 4,
  AboutSpeedReading = 5,
  Setup = 6,
  ScoreSummary = 7,  // the menu's "Score" button
  OneLetter = 8,
  TwoLetters = 9,
  ThreeLetters = 10,
  InitialSpan = 11,
  Easy = 12,
  Advanced = 13,
  Synonym = 14,
  ReadTime = 15,
  Number = 16,
  Letter = 17,
  Left = 18,
  Right = 19,
  Vertical = 20,
  Background = 21,
  Natural = 22,
  Plain = 23,
  Technical = 24,
  TimeLine = 25,  // the second line of an exercise's score label: the average response time
  Length = 26,
  FontSize = 27,
  Repetitions = 28,
  Reader = 29,
  ScoreLine = 30,  // the first line of an exercise's score label; also the Setup button that records scores
  Reset = 31,
  Theory = 32,
  TechnicalSupport = 33,
  Exercises = 34,
  Language = 35,
  English = 36,
  French = 37,
  Print = 38,
  Close = 39,
  Tagline = 40,  // the title window's line under the product name
};

class UiText {
 public:
  static constexpr int kEntries = 40;
  static constexpr int kReloadEntries = 33;

  const std::string& operator()(UiEntry entry) const { return (*this)(static_cast<int>(entry)); }
  void set(UiEntry entry, std::string text) { set(static_cast<int>(entry), std::move(text)); }
  // Entry n (1 to 40), line n of the file; an entry never filled is empty.
  const std::string& operator()(int n) const;
  void set(int n, std::string text);

  // Whole lines into entries 1, 2, ...; lines beyond the table are not read.
  // False when the file cannot be read (the table is left as it was, and why
  // says what stands in the way).
  bool LoadInterfaceText(const std::filesystem::path& path, FileProblem* why = nullptr);
  // Entries 1 to 33 with the field reader; when the file ends early the
  // remaining entries keep their text.
  bool ReloadInterfaceText(const std::filesystem::path& path, FileProblem* why = nullptr);
  // Entries 34 to 40 from lines 34 to 40, whole lines as start-up reads them:
  // after ReloadInterfaceText they follow the new language too. Lines the file
  // does not reach leave their entries as they were.
  bool LoadEntriesBeyondReload(const std::filesystem::path& path, FileProblem* why = nullptr);
  // The English design captions, standing in when an interface file is missing.
  void fillWithDesignCaptions();

 private:
  std::array<std::string, kEntries + 1> entries_{};
};

// File names of the interface text of a language (1 English, otherwise French).
const char* interfaceTextFile(int language);

}  // namespace sk
