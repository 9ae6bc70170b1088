#include "charrec/character_recognition.h"

#include <optional>

#include "core/answer_keys.h"
#include "core/colors.h"
#include "core/score_rows.h"
#include "core/score_table.h"
#include "runtime/classic.h"
#include "runtime/runtime.h"
#include "span/random_symbols.h"
#include "span/symbol_look.h"

namespace sk {
namespace {

// Where the target and the two sets of answer buttons stand, in twips.
struct SetPlace {
  std::array<int, 5> lefts;
  std::array<int, 5> tops;
};
struct LayoutPlace {
  int targetLeft;
  int targetTop;
  SetPlace first;
  SetPlace second;
};

constexpr SetPlace row(int firstLeft, int top) {
  return {{firstLeft, firstLeft + 1000, firstLeft + 2000, firstLeft + 3000, firstLeft + 4000},
          {top, top, top, top, top}};
}
constexpr SetPlace column(int left) { return {{left, left, left, left, left}, {1000, 1600, 2200, 2800, 3400}}; }

// The places for a layout (1 left, 2 right, 3 vertical) and the "X 2" option;
// none for values outside those ranges, which keep the buttons where they are.
std::optional<LayoutPlace> layoutPlace(double layout, double x2) {
  if (x2 != 1 && x2 != 2) return std::nullopt;
  const bool twoSets = x2 == 2;
  // With two rows the target stands between them, otherwise level with the row.
  const int rowTargetTop = twoSets ? 1300 : 1000;
  if (layout == 1) return LayoutPlace{1800, rowTargetTop, row(3000, 1000), row(3000, 1600)};
  if (layout == 2) return LayoutPlace{twoSets ? 7000 : 7250, rowTargetTop, row(2000, 1000), row(2000, 1600)};
  // The vertical target stays level with the first answer, with or without "X 2".
  if (layout == 3) return LayoutPlace{1800, 1000, column(3000), column(5000)};
  return std::nullopt;
}

}  // namespace

CharacterRecognition::CharacterRecognition(Runtime& runtime, App& app)
    : ExerciseForm(runtime, app, kName), slots_{&Command1, &Command3, &Command4, &Command5,  &Command6,
                                                &Command7, &Command8, &Command9, &Command10, &Command11} {
  caption = "Character Recognition";
  titleMessage = MessageId::TitleCharacterRecognition;
  // The area the window scales to fit: wide and tall enough for every layout,
  // from the target standing right of the answers to the score label below.
  place(1500, 2190, 9000, 6100);
  maximized = true;
  backColor = kCharacterRecognitionBack;

  Command2.caption = "DEF";
  Command2.place(120, 1200, 975, 495);
  Command2.font.size = 13.5;
  // The target is the string to find, not one more answer: marked out in colour
  // and bold, where the Right layout sets it just beside the last answer.
  showAsMark(Command2);
  Command2.font.bold = true;
  static constexpr const char* kDesignCaptions[kSlots] = {"ABC", "GHI", "JKIL", "MNO", "PQR",
                                                          "stu", "vwx", "yza",  "bcd", "efg"};
  for (int i = 0; i < kSlots; ++i) {
    Button& b = *slots_[static_cast<std::size_t>(i)];
    b.caption = kDesignCaptions[i];
    b.place(1440 + 1080 * (i % 5), i < 5 ? 840 : 1560, 855, 495);
    b.font.size = i < 5 ? 13.5 : 18;
    b.onClick = [this, i] { answer(i + 1); };
  }

  Label1.caption = "Label1";
  Label1.place(4200, 4680, 1455, 375);
  Label1.font.size = 12;
  Label1.font.bold = true;
  Label2.caption = "Label2";
  Label2.place(3360, 5280, 2895, 615);
  useLabels(Label1, Timer1, Label2);
  exposureLabel.place(240, 5280, 3000, 375);
  exposureLabel.font.size = 12;
  // No mark of its own: a cross where the target will stand.
  useFlash(FlashExercise::CharacterRecognition, {&Command2}, exposureLabel, "+");
  // Keys 1 to 9 and 0 in slot order: the first row (or column), then the second.
  keyMap = digitKeys({slots_.begin(), slots_.end()});
}

void CharacterRecognition::resetCounters() {
  app_.settings.CharCorrect = 0;
  app_.settings.CharTrials = 0;
}

void CharacterRecognition::layOut() {
  const std::optional<LayoutPlace> p = layoutPlace(app_.settings.CharLayout, app_.settings.CharX2);
  if (!p) return;
  Command2.left = p->targetLeft;
  Command2.top = p->targetTop;
  for (std::size_t i = 0; i < 5; ++i) {
    slots_[i]->left = p->first.lefts[i];
    slots_[i]->top = p->first.tops[i];
    slots_[i + 5]->left = p->second.lefts[i];
    slots_[i + 5]->top = p->second.tops[i];
    slots_[i + 5]->visible = app_.settings.CharX2 == 2;
  }
}

void CharacterRecognition::setFontSizes() {
  const double choice = app_.settings.FontChoice;
  if (const auto size = fontSizeForChoice(choice, 14)) Command2.font.size = *size;
  if (const auto size = fontSizeForChoice(choice, 10))
    for (Button* b : slots_) b->font.size = *size;
}

int CharacterRecognition::symbolKind() const {
  return static_cast<int>((app_.settings.CharSymbolKind - 1) * 3) + app_.settings.CharLength;
}

void CharacterRecognition::prepareTrial() {
  RandomSource& random = runtime().random();
  Command2.caption = RandomSymbols(symbolKind(), random);
  // Only "X 2" opens the second set, so any other value keeps the target on the first.
  const int slotCount = app_.settings.CharX2 == 2 ? 10 : 5;
  CharTargetSlot = static_cast<int>(Int(random.next() * slotCount)) + 1;
  for (Button* b : slots_) b->caption = drawSymbolsDifferentFrom(symbolKind(), random, {Command2.caption});
  slotButton(CharTargetSlot).caption = Command2.caption;
}

void CharacterRecognition::answer(int slot) {
  Settings& s = app_.settings;
  countAnswer({CharTargetSlot == slot, Command2.caption, slotButton(slot).caption}, s.CharCorrect, s.CharTrials);
  if (s.CharTrials > s.Repetitions) runtime().hide(*this);
  // The hidden form still gets its next trial; the next activation draws anew.
  prepareTrial();
}

ScoreCell CharacterRecognition::scoreCell() const {
  const Settings& s = app_.settings;
  // A layout or "X 2" value outside its range would name a row or column of
  // another exercise or reader: such a run is not recorded.
  if (!layoutPlace(s.CharLayout, s.CharX2)) return {};
  return {charScoreRow(static_cast<int>(s.CharLayout), static_cast<int>(s.CharSymbolKind)),
          scoreColumn(s.Reader, s.CharX2)};
}

AnswerCount CharacterRecognition::answerCount() const { return {app_.settings.CharTrials, app_.settings.CharCorrect}; }

}  // namespace sk
