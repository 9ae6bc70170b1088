#include "mind/mind_imaging.h"

#include <cmath>

#include "core/answer_bookkeeping.h"
#include "core/score_rows.h"
#include "mind/mind_board.h"
#include "mind/sentence_window.h"
#include "mind/who_buys.h"
#include "runtime/classic.h"

namespace sk {
namespace {

// A draw of 1..n from the random source.
int draw(App& app, int n) { return static_cast<int>(Int(n * app.rt.random().next())) + 1; }

// Keeps a running picture number within the set that ends at top.
int wrapIntoSet(int s, int top) { return s > top ? s - 16 : s; }

void hideIfLoaded(Runtime& rt, const char* name) {
  if (rt.isLoaded(name)) rt.hide(rt.form(name));
}

// The reading pause: ends at the n-th change of the clock's whole seconds, n being
// ReadTime rounded up, across minute, hour and day boundaries.
void readingPause(App& app) {
  Clock& clock = app.rt.clock();
  const double start = std::floor(clock.secondsSinceMidnight());
  app.rt.pauseForSecondChanges(app.settings.ReadTime,
                               [&] { return elapsedSeconds(start, std::floor(clock.secondsSinceMidnight())); });
}

// The part of a board answer that words and pictures share; `answered` is the
// flag of this kind of answer, `other` that of the other kind.
void boardAnswerChosen(App& app, MindState& mind, const GivenAnswer& answer, int MindState::*answered,
                       int MindState::*other) {
  // The same captions as every other score label, in the interface's language.
  tallyMindAnswer(app, mind, app.rt.form<MindBoard>().Label1, scoreCaptions(app.ui), answer);
  if (mindRunIsOver(app, mind)) {
    EndMindRun(app, mind);
    return;
  }
  mind.*answered = 1;
  if (mind.*other != 1) return;  // the step waits for the other kind of answer
  if (mind.MindHalf == 1) {
    mind.MindHalf = 2;
  } else {
    mind.MindHalf = 1;
    mind.MindPair = mind.MindPair + 1;
  }
  mind.PictureAnswered = 0;
  mind.WordAnswered = 0;
  if (mind.MindPair == 4) {
    // The sixth step is complete: the buyer question, in front of the board.
    app.rt.show(WhoBuys::kName);
    mind.MindPair = 1;
    mind.MindHalf = 1;
  } else {
    PrepareMindStep(app, mind, 15);
  }
}

}  // namespace

void StartMindImaging(App& app, MindState& mind) {
  const MindMaterial material = readMindMaterial(app);
  if (!material.unreadable.empty()) {
    app.rt.message(unreadableMindMaterialMessage(app, material.unreadable));
    return;
  }
  Runtime& rt = app.rt;
  MindBoard& board = rt.form<MindBoard>();
  rt.load(board);
  if (app.settings.RecordScores == 1) board.Label1.visible = false;
  // A language without material has no files: the tables keep what they held.
  if (material.lines) fillLines(material.lines->items, mind.LineTable);
  if (material.words) fillLines(material.words->items, mind.MindWords);
  NewMindCycle(app, mind);
  mind.MindTiming.startRun(beginRun(app, mindScoreCell(app)));
  mind.MindAnswers = 0;
  mind.MindCorrect = 0;
  PrepareMindStep(app, mind, 14);
  if (const auto size = fontSizeForChoice(app.settings.FontChoice, 8)) {
    MindBoard& shown = rt.form<MindBoard>();  // the board may have been re-made during the pause
    for (int i = 1; i <= 6; ++i) shown.wordButton(i).font.size = *size;
  }
}

void NewMindCycle(App& app, MindState& mind) {
  app.rt.random().reseed(app.rt.clock().secondsSinceMidnight());
  mind.BuyerPicture = draw(app, 16);
  mind.QuestionItem = draw(app, 16);
  auto& pictures = mind.StepPictures;
  for (int k = 1; k <= 6; ++k) pictures[k] = draw(app, 16);
  // Redraw each step until it differs from the two other steps of its parity
  // and from the value reserved for its parity.
  for (int k = 1; k <= 6; ++k) {
    const int partner1 = (k + 1) % 6 + 1;  // 1 -> 3, 2 -> 4, 3 -> 5, 4 -> 6, 5 -> 1, 6 -> 2
    const int partner2 = (k + 3) % 6 + 1;  // 1 -> 5, 2 -> 6, 3 -> 1, 4 -> 2, 5 -> 3, 6 -> 4
    const int reserved = k % 2 == 1 ? mind.BuyerPicture : mind.QuestionItem;
    while (pictures[k] == pictures[partner1] || pictures[k] == pictures[partner2] || pictures[k] == reserved)
      pictures[k] = draw(app, 16);
  }
  mind.BuyerPair = draw(app, 3);
  pictures[2 * mind.BuyerPair - 1] = mind.BuyerPicture;
  pictures[2 * mind.BuyerPair] = mind.QuestionItem;
  for (int k = 2; k <= 6; k += 2) pictures[k] += 16;
  for (int k = 1; k <= 6; ++k) mind.TargetSlots[k] = draw(app, 6);
  mind.MindPair = 1;
  mind.PictureAnswered = 0;
  mind.WordAnswered = 0;
  mind.MindHalf = 1;
  if (const auto size = fontSizeForChoice(app.settings.FontChoice, 10)) {
    app.rt.form<SentenceWindow>().Text1.font.size = *size;
    app.rt.form<WhoBuys>().Text1.font.size = *size;
  }
}

void PrepareMindStep(App& app, MindState& mind, int spread) {
  const int k = mind.step();
  const int P = mind.StepPictures[k];
  const int top = mind.setTop();

  SentenceWindow& sentence = app.rt.form<SentenceWindow>();
  sentence.Text1.setText(mind.LineTable[2 * P]);
  app.rt.show(sentence);
  readingPause(app);

  // Fetched after the pause: the reader may have closed the board meanwhile.
  MindBoard& board = app.rt.form<MindBoard>();
  // The running number starts up to `spread` places on from P, advances by 1 to 3
  // per other slot, skips P and wraps within the set.
  int s = wrapIntoSet(P + draw(app, spread), top);
  for (int j = 1; j <= 6; ++j) {
    if (mind.TargetSlots[k] == j) {
      mind.SlotPictures[j] = P;
      showMindPicture(app, board.slot(j), P);
      continue;
    }
    if (j >= 2) {
      s = wrapIntoSet(s + draw(app, 3), top);
      if (s == P) s = wrapIntoSet(s + 1, top);
    }
    mind.SlotPictures[j] = s;
    showMindPicture(app, board.slot(j), s);
  }

  const int ownNumber = P - (top - 16);  // P's place within its set
  for (int i = 1; i <= 6; ++i) {
    int d = draw(app, 16);
    while (d == ownNumber) d = draw(app, 16);
    mind.ButtonWords[i] = mind.MindWords[d + top - 16];
  }
  for (int i = 1; i <= 6; ++i) board.wordButton(i).caption = mind.ButtonWords[i];
  mind.TargetButton = draw(app, 6);
  board.wordButton(mind.TargetButton).caption = mind.MindWords[P];

  app.rt.show(board);
  // The step's first answer is timed from here, not across the reading pause.
  mindTrialOnScreen(app, mind);
}

void MindWordChosen(App& app, MindState& mind, const GivenAnswer& answer) {
  boardAnswerChosen(app, mind, answer, &MindState::WordAnswered, &MindState::PictureAnswered);
}

void MindPictureChosen(App& app, MindState& mind, const GivenAnswer& answer) {
  boardAnswerChosen(app, mind, answer, &MindState::PictureAnswered, &MindState::WordAnswered);
}

void showMindPicture(const App& app, PictureBox& box, int picture) {
  if (const auto path = app.pictureFile(mindPictureFile(picture))) box.setPicture(*path);
}

void tallyMindAnswer(App& app, MindState& mind, Label& scoreLabel, const ScoreCaptions& captions,
                     const GivenAnswer& answer) {
  tallyAnswer(app.rt.clock(), mind.MindTiming, mind.MindAnswers, mind.MindCorrect, scoreLabel, captions, answer);
}

void mindTrialOnScreen(App& app, MindState& mind) { mind.MindTiming.trialOnScreen(app.rt.clock().monotonicSeconds()); }

bool mindRunIsOver(const App& app, const MindState& mind) {
  return mind.MindAnswers > 13 * app.settings.Repetitions - 1;
}

void EndMindRun(App& app, MindState& mind) {
  // The last answer may have been given on the question window, which the
  // board's own recording never sees: store the whole run now.
  recordMindScores(app, mind);
  hideIfLoaded(app.rt, MindBoard::kName);
  hideIfLoaded(app.rt, WhoBuys::kName);
  hideIfLoaded(app.rt, SentenceWindow::kName);
}

ScoreCell mindScoreCell(const App& app) {
  // Any level but 1 plays the advanced material, so it is scored in the advanced
  // row; a level of 0 would otherwise land in a Word Recognition row.
  const int level = app.settings.MindLevel == 1 ? 1 : 2;
  return {mindScoreRow(level), scoreColumn(app.settings.Reader, 1)};
}

void recordMindScores(App& app, const MindState& mind) {
  recordRunResult(app, mind.MindTiming.outcome({double(mind.MindAnswers), mind.MindCorrect}), mindScoreCell(app));
}

}  // namespace sk
