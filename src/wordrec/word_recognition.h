#pragma once
// Word Recognition: a word from a word list stands at the left; the reader finds
// the word itself, or its synonym, among four or eight answer buttons.
#include <array>
#include <optional>
#include <string>

#include "core/exercise_form.h"

namespace sk {

// The word list file for the material language and level: English easy.txt and
// hard.txt, French easyft.txt and hardft.txt; any level but 1 is the hard list.
std::string wordListFile(double exerciseLanguage, double wordLevel);

class WordRecognition : public ExerciseForm {
 public:
  static constexpr const char* kName = "WordR";
  // Entries 1 to 200 of 40 characters each: the word in columns 1 to 20, its
  // synonym in columns 21 to 40. Only entries 1 to 100 are put up in trials.
  static constexpr int kTableEntries = 200;
  static constexpr int kTrialEntries = 100;
  static constexpr int kEntryLength = 40;
  static constexpr int kWordColumns = 20;

  WordRecognition(Runtime& runtime, App& app);

  Label Label3{*this, "Label3"};  // the target word
  Button Command1{*this, "Command1"};
  Button Command3{*this, "Command3"};
  Button Command4{*this, "Command4"};
  Button Command5{*this, "Command5"};
  Button Command6{*this, "Command6"};
  Button Command7{*this, "Command7"};
  Button Command8{*this, "Command8"};
  Button Command9{*this, "Command9"};
  Label Label1{*this, "Label1"};  // clock
  Label Label2{*this, "Label2"};  // two-line score display
  Timer Timer1{*this, "Timer1"};

  // The answer slot (1 to 8) that carries the correct answer of the trial on screen.
  int targetSlot() const { return WordTargetSlot; }
  // The button of an answer slot: the upper row is slots 1 to 4, the lower row 5 to 8.
  Button& slotButton(int slot) { return *slots_[static_cast<std::size_t>(slot - 1)]; }

 private:
  ScoreCell scoreCell() const override;
  AnswerCount answerCount() const override;
  void resetCounters() override;
  bool readMaterial() override;
  void layOut() override;
  void setFontSizes() override;
  void prepareFirstTrial() override { prepareTrial(false); }
  void afterFirstTrial() override;
  void prepareTrial(bool afterAnswer);
  // The lines of the word list read into the table; nullopt when it cannot be read.
  std::optional<std::size_t> readWordList(const std::string& name);
  void reportShortWordList(const std::string& name, std::size_t lines);
  std::size_t listLines_ = 0;
  void answer(int slot);
  // "X 2" as 1 (four buttons) or 2 (eight buttons).
  int x2() const;

  std::array<Button*, 8> slots_;
  std::array<std::string, kTableEntries + 1> WordTable;  // entry 0 unused
  int WordTargetSlot = 1;
};

}  // namespace sk
