#include "wordrec/word_recognition.h"

#include <algorithm>

#include "core/answer_keys.h"
#include "core/colors.h"
#include "core/score_rows.h"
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
    : ExerciseForm(runtime, app, kName), slots_{&Command1, &Command3, &Command4, &Command5,
                                                &Command6, &Command7, &Command8, &Command9} {
  caption = "Word Recognttion";
  titleMessage = MessageId::TitleWordRecognition;
  // The score and clock labels stand below the designed window height; the
  // design area reaches down to them so that they show on the maximised window.
  place(-15, 1875, 9585, 6300);
  maximized = true;
  backColor = kWordRecognitionBack;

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
  Label1.onClick = [this] { showClock(); };
  Label2.caption = "Label2";
  Label2.place(3120, 5280, 3135, 735);
  useLabels(Label1, Timer1, Label2);
  // Keys 1 to 4 along the upper row, 5 to 8 along the lower one.
  keyMap = digitKeys({slots_.begin(), slots_.end()});
}

int WordRecognition::x2() const { return app_.settings.WordX2 == 1 ? 1 : 2; }

void WordRecognition::resetCounters() {
  app_.settings.WordTrials = 0;
  app_.settings.WordCorrect = 0;
}

// A short list is reported once the first trial is on screen, so that the box
// stands over the exercise rather than over its design captions.
void WordRecognition::afterFirstTrial() {
  if (listLines_ < kTrialEntries)
    reportShortWordList(wordListFile(app_.settings.ExerciseLanguage, app_.settings.WordLevel), listLines_);
}

bool WordRecognition::readMaterial() {
  const std::optional<std::size_t> lines =
      readWordList(wordListFile(app_.settings.ExerciseLanguage, app_.settings.WordLevel));
  listLines_ = lines.value_or(0);
  return lines.has_value();
}

void WordRecognition::layOut() {
  const bool eight = x2() == 2;
  for (int slot = 5; slot <= 8; ++slot) slotButton(slot).visible = eight;
  // Level with the one row, or midway between the two.
  Label3.top = eight ? 1920 : Command1.top;
}

void WordRecognition::setFontSizes() {
  if (const auto size = fontSizeForChoice(app_.settings.FontChoice, 8)) {
    Label3.font.size = *size;
    for (Button* b : slots_) b->font.size = *size;
  }
}

// Reads a word list into the table. A missing list keeps the window from
// opening; the entries a short one does not reach stay blank.
std::optional<std::size_t> WordRecognition::readWordList(const std::string& name) {
  const TextRead read = app_.readDataLines(name, kTableEntries);
  if (!read.ok()) {
    runtime().hide(*this);
    runtime().message(app_.unreadableFileMessage(MessageId::WordListUnreadable, name, read.problem));
    return std::nullopt;
  }
  const std::string blank(kEntryLength, ' ');
  std::fill(WordTable.begin(), WordTable.end(), blank);
  const std::size_t count = std::min<std::size_t>(read.items.size(), kTableEntries);
  for (std::size_t k = 1; k <= count; ++k) WordTable[k] = fixedLength(read.items[k - 1], kEntryLength);
  return count;
}

void WordRecognition::reportShortWordList(const std::string& name, std::size_t lines) {
  const bool oneLine = takesSingular(runtime().messageLanguage(), static_cast<long long>(lines));
  runtime().message(oneLine ? MessageId::WordListShortOneLine : MessageId::WordListShort,
                    {{"name", name},
                     {"folder", runtime().data().root().string()},
                     {"count", std::to_string(lines)},
                     {"needed", std::to_string(kTrialEntries)}});
}

void WordRecognition::prepareTrial(bool afterAnswer) {
  RandomSource& random = runtime().random();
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
  countAnswer({slot == WordTargetSlot, Label3.caption, slotButton(slot).caption}, s.WordCorrect, s.WordTrials);
  if (s.WordTrials > s.Repetitions) runtime().hide(*this);
  prepareTrial(true);
}

ScoreCell WordRecognition::scoreCell() const {
  const Settings& s = app_.settings;
  const int level = s.WordLevel == 1 ? 1 : 2;
  const int synonym = s.WordSynonym == 1 ? 1 : 2;
  return {wordScoreRow(level, synonym), scoreColumn(s.Reader, x2())};
}

AnswerCount WordRecognition::answerCount() const { return {app_.settings.WordTrials, app_.settings.WordCorrect}; }

}  // namespace sk
