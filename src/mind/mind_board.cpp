#include "mind/mind_board.h"

#include <array>

#include "core/answer_bookkeeping.h"
#include "core/answer_keys.h"
#include "core/colors.h"
#include "mind/mind_imaging.h"

namespace sk {

MindBoard::MindBoard(Runtime& runtime, App& app, MindState& mind) : Form(runtime, kName), app_(app), mind_(mind) {
  caption = "Mind Imaging";
  titleMessage = MessageId::TitleMindImaging;
  // The right column of pictures ends at 9615 twips, past the designed width of
  // 7860: the maximised board lays out an area that holds every control.
  place(615, 195, 9735, 6375);
  maximized = true;
  const std::array<const char*, 6> captions = {"word1", "Command2", "Command3", "Command4", "Command5", "Command6"};
  for (int i = 1; i <= 6; ++i) {
    Button& button = wordButton(i);
    button.caption = captions[static_cast<std::size_t>(i - 1)];
    button.place(0, 120 + 600 * i, 2415, 375);
    button.onClick = [this, i] { wordAnswer(i); };
  }
  Word1.backColor = kFirstWordCyan;
  Label1.caption = "Label1";
  Label1.place(120, 4200, 2295, 560);
  // Slots 1, 2 and 4 form the top row, 3, 5 and 6 the bottom row.
  const std::array<std::array<int, 2>, 6> slotPlaces = {
      {{2520, 120}, {4920, 120}, {2520, 3240}, {7320, 120}, {4920, 3240}, {7320, 3240}}};
  for (int j = 1; j <= 6; ++j) {
    const auto& at = slotPlaces[static_cast<std::size_t>(j - 1)];
    slot(j).place(at[0], at[1], 2295, 3015);
    slot(j).onClick = [this, j] { pictureAnswer(j); };
  }
  // Keys 1 to 6 for the words top to bottom; Q W E and A S D for the pictures
  // as they stand on the board, top row and bottom row.
  keyMap = digitKeys({&Word1, &Command2, &Command3, &Command4, &Command5, &Command6});
  const std::pair<Key, PictureBox*> pictureKeys[] = {{Key::Q, &Picture1}, {Key::W, &Picture3}, {Key::E, &Picture5},
                                                     {Key::A, &Picture4}, {Key::S, &Picture6}, {Key::D, &Picture7}};
  for (const auto& [key, box] : pictureKeys) keyMap.push_back({key, box});
}

void MindBoard::onActivate() { applyAnswerKeys(app_.options, *this); }

Button& MindBoard::wordButton(int number) {
  const std::array<Button*, 6> buttons = {&Word1, &Command2, &Command3, &Command4, &Command5, &Command6};
  return *buttons.at(static_cast<std::size_t>(number - 1));
}

PictureBox& MindBoard::slot(int number) {
  const std::array<PictureBox*, 6> boxes = {&Picture1, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7};
  return *boxes.at(static_cast<std::size_t>(number - 1));
}

void MindBoard::onLoad() {
  Label1.caption = emptyScoreCaption(app_.ui);
  mind_.MindAnswers = 0;
  mind_.MindCorrect = 0;
}

void MindBoard::onDeactivate() { recordRun(); }

void MindBoard::onUnload() {
  recordRun();
  mind_.MindAnswers = 0;
  mind_.MindTiming.TotalTime = 0;
  mind_.MindCorrect = 0;
}

void MindBoard::recordRun() { recordMindScores(app_, mind_); }

void MindBoard::wordAnswer(int number) {
  const bool right = mind_.TargetButton == number;
  judgeAnswer(app_.rt.sound(), right, mind_.MindCorrect);
  MindWordChosen(app_, mind_, {right, wordButton(mind_.TargetButton).caption, wordButton(number).caption});
}

void MindBoard::pictureAnswer(int slotNumber) {
  const auto step = static_cast<std::size_t>(mind_.step());
  const bool right = mind_.TargetSlots[step] == slotNumber;
  judgeAnswer(app_.rt.sound(), right, mind_.MindCorrect);
  // The choice mark, right or wrong; it stays until the box gets its next picture.
  slot(slotNumber).drawBox(10, 10, 100, 100, kBrightGreen);
  MindPictureChosen(app_, mind_,
                    {right, mindPictureFile(mind_.StepPictures[step]),
                     mindPictureFile(mind_.SlotPictures[static_cast<std::size_t>(slotNumber)])});
}

}  // namespace sk
