/*
 * Runs the closing question of a Mind Imaging cycle. Each activation shows the three box pictures,
 * puts one question line from the line table in the text box and refreshes or hides the score
 * label. A click on a box, or the digit key mapped to it, goes to answer(). That judges the pick
 * against BuyerPair, tallies it, and then either ends the run or starts a new cycle and prepares
 * its first step.
 */
#include "mind/who_buys.h"

#include <array>

#include "core/answer_bookkeeping.h"
#include "core/answer_keys.h"
#include "mind/mind_imaging.h"
#include "runtime/classic.h"

namespace sk {

WhoBuys::WhoBuys(Runtime& runtime, App& app, MindState& mind) : Form(runtime, kName), app_(app), mind_(mind) {
  caption = "Mind Imaging - Who is the buyer?";
  titleMessage = MessageId::TitleWhoBuys;
  place(945, 645, 8610, 6120);
  Text1.place(120, 120, 8295, 2175);
  Text1.multiLine = true;
  Text1.setText("Text1");
  for (int i = 1; i <= 3; ++i) {
    // Boxes sit 2880 apart: their left edges are 240, 3120 and 6000.
    box(i).place(240 + 2880 * (i - 1), 2520, 2295, 2895);
    box(i).onClick = [this, i] { answer(i); };
  }
  Label1.caption = "Label1";
  Label1.place(600, 5640, 3975, 375);
  keyMap = digitKeys({&Picture1, &Picture2, &Picture3});
}

PictureBox& WhoBuys::box(int number) {
  const std::array<PictureBox*, 3> boxes = {&Picture1, &Picture2, &Picture3};
  // at() throws std::out_of_range for a number outside 1..3 instead of reading past the array.
  return *boxes.at(static_cast<std::size_t>(number - 1));
}

void WhoBuys::onActivate() {
  applyAnswerKeys(app_.options, *this);
  // With RecordScores 1 the label is hidden; otherwise it is rewritten only once there is at least
  // one answer, so the first question keeps the caption the label already holds.
  if (app_.settings.RecordScores == 1) {
    Label1.visible = false;
  } else if (mind_.MindAnswers > 0) {
    Label1.caption =
        scoreCaption(scoreCaptions(app_.ui), mind_.MindCorrect, mind_.MindAnswers, mind_.MindTiming.TotalTime);
  }
  // The first-set pictures of steps 1, 3 and 5; the buyer stands in box BuyerPair.
  for (int i = 1; i <= 3; ++i) showMindPicture(app_, box(i), boxPicture(i));
  // One of the three questions about the item, drawn anew at each activation.
  const int line = 65 + 3 * (mind_.QuestionItem - 1) + static_cast<int>(Int(3 * app_.rt.random().next()));
  Text1.setText(mind_.LineTable[static_cast<std::size_t>(line)]);
  mindTrialOnScreen(app_, mind_);
}

void WhoBuys::recordRun() { recordMindScores(app_, mind_); }

// The picture of a box: the first-set picture of step 1, 3 or 5.
int WhoBuys::boxPicture(int number) const { return mind_.StepPictures[static_cast<std::size_t>(2 * number - 1)]; }

void WhoBuys::answer(int number) {
  const bool right = mind_.BuyerPair == number;
  judgeAnswer(app_.rt.sound(), right, mind_.MindCorrect);
  // The tally gets whether the pick was right, the file of the buyer's picture and the file of the
  // picture picked, which are the same file when right.
  tallyMindAnswer(app_, mind_, Label1, scoreCaptions(app_.ui),
                  {right, mindPictureFile(boxPicture(mind_.BuyerPair)), mindPictureFile(boxPicture(number))});
  // The end of the run is checked before a new cycle is started, so the last answer never prepares
  // a step.
  if (mindRunIsOver(app_, mind_)) {
    EndMindRun(app_, mind_);
    return;
  }
  NewMindCycle(app_, mind_);
  PrepareMindStep(app_, mind_, 14);
}

}  // namespace sk
