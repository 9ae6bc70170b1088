#include "wordrec/word_recognition.h"

#include <algorithm>

#include "runtime/classic.h"
#include "runtime/runtime.h"
#include "runtime/text.h"
#include "runtime/textfile.h"

namespace sk {

std::string wordListFile(double exerciseLanguage, double wordLevel) {
  const bool easy = wordLevel == 1;
  if (exerciseLanguage == 1) return easy ? "easy.txt" : "hard.txt";
  return easy ? "easyft.txt" : "hardft.txt";
}

WordRecognition::WordRecognition(Runtime& runtime, App& app)
    : Form(runtime, kName),
      app_(app),
      slots_{&Command1, &Command3, &Command4, &Command5, &Command6, &Command7, &Command8, &Command9} {
  caption = "Word Recognttion";
  // The score and clock labels stand below the designed window height; the
  // design area reaches down to them so that they show on the maximised window.
  place(-15, 1875, 9585, 6300);
  maximized = true;
  backColor = 0x00C0FFFF;

  Label3.caption = "Label3";
  Label3.place(0, 1920, 1815, 375);
  Label3.alignment = Alignment::Center;
  for (int slot = 1; slot <= 8; ++slot) {
    Button& b = slotButton(slot);
    b.caption = b.name();
    const int column = (slot - 1) % 4;
    b.place(1920 + column * 1920, slot <= 4 ? 1680 : 2160, 1815, 375);
    b.onClick = [this, slot] { answer(slot); };
  }
  Label1.caption = "Label1";
  Label1.place(3840, 4560, 1815, 375);
  Label1.font.size = 12;
  Label1.font.bold = true;
  Label1.onClick = [this] { showClock(app_, Label1); };
  Label2.caption = "Label2";
  Label2.place(3120, 5280, 3135, 735);
  Timer1.intervalMs = 1000;
  Timer1.enabled = true;
  Timer1.onTimer = [this] { showClock(app_, Label1); };
}

int WordRecognition::x2() const { return app_.settings.WordX2 == 1 ? 1 : 2; }

void WordRecognition::onActivate() {
  Settings& s = app_.settings;
  s.WordTrials = 0;
  s.WordCorrect = 0;
  timing_.startRun();  // no time yet, and no trial timed
  if (s.RecordScores == 1) {
    Label1.visible = false;
    Label2.visible = false;
  }
  const std::string list = wordListFile(s.ExerciseLanguage, s.WordLevel);
  const std::optional<std::size_t> lines = readWordList(list);
  if (!lines) return;
  applyBackground(app_, *this, exerciseBackgroundFile(s.Background));

  const bool eight = x2() == 2;
  for (int slot = 5; slot <= 8; ++slot) slotButton(slot).visible = eight;
  Label3.top = eight ? 1920 : Command1.top;

  if (const auto size = fontSizeForChoice(s.FontChoice, 8)) {
    Label3.font.size = *size;
    for (Button* b : slots_) b->font.size = *size;
  }

  app_.rt.random().reseed(app_.rt.clock().secondsSinceMidnight());
  putUpTrial(false);
  Label2.caption = emptyScoreCaption(app_.ui);
  // Told once the first trial is on screen, so that the box stands over the
  // exercise rather than over its design captions.
  if (*lines < kTrialEntries) reportShortWordList(list, *lines);
}

// Reads a word list into the table. A missing list keeps the window from
// opening; the entries a short one does not reach stay blank.
std::optional<std::size_t> WordRecognition::readWordList(const std::string& name) {
  const TextRead read = app_.readDataLines(name, kTableEntries);
  if (!read.ok()) {
    runtime().hide(*this);
    app_.rt.message(app_.unreadableFileMessage(MessageId::WordListUnreadable, name, read.problem));
    return std::nullopt;
  }
  const std::string blank(kEntryLength, ' ');
  std::fill(WordTable.begin(), WordTable.end(), blank);
  const std::size_t count = std::min<std::size_t>(read.items.size(), kTableEntries);
  for (std::size_t k = 1; k <= count; ++k) WordTable[k] = fixedLength(read.items[k - 1], kEntryLength);
  return count;
}

void WordRecognition::reportShortWordList(const std::string& name, std::size_t lines) {
  const bool oneLine = takesSingular(app_.rt.messageLanguage(), static_cast<long long>(lines));
  app_.rt.message(oneLine ? MessageId::WordListShortOneLine : MessageId::WordListShort,
                  {{"name", name},
                   {"folder", app_.rt.data().root().string()},
                   {"count", std::to_string(lines)},
                   {"needed", std::to_string(kTrialEntries)}});
}

void WordRecognition::putUpTrial(bool afterAnswer) {
  RandomSource& random = app_.rt.random();
  const int t = static_cast<int>(Int(kTrialEntries * random.next())) + 1;
  Label3.caption = trimBlanks(leftChars(WordTable[t], kWordColumns - 1));

  // The distractors follow the target in the list, read as a ring of 100 entries.
  int k = t;
  for (Button* b : slots_) {
    // After an answer the step for the fourth button of the upper row is 1 to 4.
    const int steps = afterAnswer && b == &Command5 ? 4 : 5;
    k += static_cast<int>(Int(steps * random.next())) + 1;
    if (k > kTrialEntries) k -= kTrialEntries;
    b->caption = trimBlanks(leftChars(WordTable[k], kWordColumns));
  }

  WordTargetSlot = static_cast<int>(Int(4 * x2() * random.next())) + 1;
  const std::string& entry = WordTable[t];
  slotButton(WordTargetSlot).caption =
      trimBlanks(app_.settings.WordSynonym == 1 ? leftChars(entry, kWordColumns) : midChars(entry, kWordColumns));
}

void WordRecognition::answer(int slot) {
  Settings& s = app_.settings;
  countAnswer(app_, timing_, slot == WordTargetSlot, s.WordCorrect, s.WordTrials, Label2);
  if (s.WordTrials > s.Repetitions) runtime().hide(*this);
  putUpTrial(true);
}

void WordRecognition::recordRun() {
  const Settings& s = app_.settings;
  const int level = s.WordLevel == 1 ? 1 : 2;
  const int synonym = s.WordSynonym == 1 ? 1 : 2;
  recordRunResult(s, app_.scores, RunResult{s.WordTrials, s.WordCorrect, static_cast<double>(timing_.TotalTime)},
                  7 + 2 * synonym + level, scoreColumn(s.Reader, x2()));
}

void WordRecognition::onDeactivate() { recordRun(); }

void WordRecognition::onUnload() { recordRun(); }

void WordRecognition::onLoad() { showClock(app_, Label1); }

}  // namespace sk
