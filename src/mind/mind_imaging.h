#pragma once
// Mind Imaging: the state its three windows share (the board, the sentence window
// and the question window) and the operations of the exercise. A cycle is six
// steps, each a sentence and then a board of six pictures and six words; odd
// steps show a picture of the first set (1..16, the possible buyers), even steps
// one of the second set (17..32); then the reader picks the buyer of one item.
#include <array>
#include <string>

#include "core/answer_bookkeeping.h"
#include "core/app.h"
#include "mind/mind_material.h"

namespace sk {

struct MindState {
  // The sentence and question file: line 2n is the sentence of picture n, lines
  // 65..112 three questions for each second-set picture.
  std::array<std::string, kLineTableSize + 1> LineTable{};
  std::array<std::string, kMindWordCount + 1> MindWords{};  // entry n: word of picture n
  std::array<std::string, 7> ButtonWords{};                 // words drawn for buttons 1..6
  std::array<int, 7> StepPictures{};                        // picture of steps 1..6
  std::array<int, 7> TargetSlots{};                         // slot (1..6) of each step's picture
  std::array<int, 7> SlotPictures{};                        // picture on board slot 1..6 of the step on screen
  int BuyerPicture = 0;                                     // 1..16
  int QuestionItem = 0;                                     // 1..16: the question is about picture QuestionItem + 16
  int BuyerPair = 0;  // 1..3: pair showing the buyer and the item; right box of the question
  int MindPair = 1;   // 1..3; 4 between the sixth step and the question
  int MindHalf = 1;   // 1 or 2
  int PictureAnswered = 0;
  int WordAnswered = 0;
  int TargetButton = 0;  // 1..6
  int MindAnswers = 0;
  double MindCorrect = 0;
  // From the previous answer (MindTrialStart) to this one, summed with fractions (MindTotalTime).
  AnswerTiming MindTiming{AnswerTiming::Sum::Fractions};

  // Current step of the cycle, 1..6.
  int step() const { return 2 * (MindPair - 1) + MindHalf; }
  // Last picture of the current step's set (16 or 32).
  int setTop() const { return 16 * MindHalf; }
};

// The menu's Mind Imaging button: checks the material, reads it, draws the first
// cycle and puts up its first sentence and board. With material missing, a
// message names it and no run starts.
void StartMindImaging(App& app, MindState& mind);
// Draws the six pictures, the buyer pair and the target slots of a new cycle and
// sets the text sizes of the sentence and question windows.
void NewMindCycle(App& app, MindState& mind);
// Shows the current step's sentence for ReadTime seconds, then fills the board
// with the step's pictures and words and brings it to the front.
void PrepareMindStep(App& app, MindState& mind, int spread);
// A board answer after it was judged: counts and times it, and moves on once the
// step has had both a word and a picture.
void MindWordChosen(App& app, MindState& mind, const GivenAnswer& answer);
void MindPictureChosen(App& app, MindState& mind, const GivenAnswer& answer);

// Loads picture 1..32 into a box; a picture that has gone since the run started
// leaves the box as it was.
void showMindPicture(const App& app, PictureBox& box, int picture);
// One answer tallied on the board or the question window, after it was judged.
void tallyMindAnswer(App& app, MindState& mind, Label& scoreLabel, const ScoreCaptions& captions,
                     const GivenAnswer& answer);
// The answer's timing starts when its board or question is on screen.
void mindTrialOnScreen(App& app, MindState& mind);
// Whether the answers given end the run (13 per repetition).
bool mindRunIsOver(const App& app, const MindState& mind);
// Ends a run: stores its result and hides the board, the question window and the
// sentence window, so that the menu is in front again.
void EndMindRun(App& app, MindState& mind);
// The score-table cell of Mind Imaging under the current settings (no "X 2").
ScoreCell mindScoreCell(const App& app);
// Stores the run's share of correct answers and average time for the reader.
void recordMindScores(App& app, const MindState& mind);

}  // namespace sk
