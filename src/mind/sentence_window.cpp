#include "mind/sentence_window.h"

#include "core/answer_keys.h"
#include "core/colors.h"
#include "mind/mind_imaging.h"

namespace sk {

SentenceWindow::SentenceWindow(Runtime& runtime, App& app, MindState& mind)
    : Form(runtime, kName), app_(app), mind_(mind) {
  caption = "Sentence";
  titleMessage = MessageId::TitleSentence;
  place(-270, 1155, 9540, 4350);
  maximized = true;
  minMaxButtons = false;
  Text1.place(480, 480, 8535, 3255);
  Text1.multiLine = true;
  Text1.backColor = kWhite;
  Text1.setText("Text1");
}

// With the answer keys in use, the keys pressed while the sentence is read are
// kept from its text box: they do nothing.
void SentenceWindow::onActivate() { applyAnswerKeys(app_.options, *this); }

void SentenceWindow::recordRun() { recordMindScores(app_, mind_); }

}  // namespace sk
