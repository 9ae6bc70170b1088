// Answers from a French (AZERTY) keyboard on a real X display: the digit row
// without Shift gives & é " ' ( - è _ ç à, and its keys answer all the same,
// by their place on the keyboard.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "charrec/character_recognition.h"
#include "e2e/desktop.h"
#include "e2e/desktop_harness.h"

namespace sk::e2e {
namespace {

// The X server's keyboard layout while the object lives; the one it had before
// comes back afterwards, for the tests that follow on the same display.
class KeyboardLayout {
 public:
  explicit KeyboardLayout(const std::string& layout) : previous_(current()) {
    set_ = !previous_.empty() && runCommand({"setxkbmap", layout}).has_value() && current() == layout;
  }
  ~KeyboardLayout() {
    if (!previous_.empty()) runCommand({"setxkbmap", previous_});
  }
  KeyboardLayout(const KeyboardLayout&) = delete;
  KeyboardLayout& operator=(const KeyboardLayout&) = delete;
  bool set() const { return set_; }

 private:
  // The layout the server has now, as setxkbmap -query names it; empty when unknown.
  static std::string current() {
    const auto query = runCommand({"setxkbmap", "-query"});
    const auto at = query ? query->find("layout:") : std::string::npos;
    if (at == std::string::npos) return {};
    const auto start = query->find_first_not_of(' ', at + 7);
    return query->substr(start, query->find('\n', start) - start);
  }
  std::string previous_;
  bool set_ = false;
};

// The key presses the application receives, as the window system gave them.
class KeyPresses : public QObject {
 public:
  struct Press {
    int key = 0;
    quint32 scanCode = 0;
    Qt::KeyboardModifiers modifiers;
  };
  KeyPresses() { qApp->installEventFilter(this); }
  ~KeyPresses() override { qApp->removeEventFilter(this); }
  std::vector<Press> presses;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* press = static_cast<QKeyEvent*>(event);
      presses.push_back({press->key(), press->nativeScanCode(), press->modifiers()});
    }
    return false;
  }
};

// "66.67%": correct of trials as the score line shows it, whatever the locale.
std::string percent(int correct, int trials) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, 100.0 * correct / trials, std::chars_format::fixed, 2);
  return std::string(buffer, end.ptr) + "%";
}

class FrenchKeyboard : public DesktopProgramTest {};

TEST_F(FrenchKeyboard, TheUnshiftedDigitRowAnswersCharacterRecognition) {
  KeyboardLayout azerty("fr");
  ASSERT_TRUE(azerty.set()) << "setxkbmap (x11-xkb-utils) could not set the French layout";
  startProgram();
  Settings& s = app().settings;
  s.CharX2 = 2;  // ten answers: keys 1 to 9 and 0
  s.CharLayout = 1;
  s.RecordScores = 2;
  s.Repetitions = 40;
  app().options.answerKeys = true;
  app().options.keyHints = true;
  // Opened as a person does, so that the window manager gives it the keyboard
  // focus, where xdotool types.
  openFromMenuOnScreen("CharRec", CharacterRecognition::kName);
  auto& form = rt().form<CharacterRecognition>();
  auto* score = widget<QLabel>(CharacterRecognition::kName, "Label2");
  ASSERT_NE(score, nullptr);
  const auto scoreLine = [&] { return score->text().split('\n').front().trimmed().toStdString(); };

  // The keys of the row from 1 to 0 as the French layout names them.
  const char* const row[] = {"ampersand", "eacute", "quotedbl",   "apostrophe", "parenleft",
                             "minus",     "egrave", "underscore", "ccedilla",   "agrave"};
  // Right and wrong answers in turn, so that every answer changes the score
  // line; the wrong ones go to keys not yet pressed until each has been.
  std::set<int> notPressed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int correct = 0, trials = 0;
  KeyPresses received;
  for (int step = 0; step < 30 && !notPressed.empty(); ++step) {
    const int target = form.targetSlot();
    int slot = target;
    if (step % 2 == 1) {
      slot = target % 10 + 1;
      for (int candidate : notPressed)
        if (candidate != target) {
          slot = candidate;
          break;
        }
    }
    const char* keyName = row[slot - 1];
    SCOPED_TRACE(std::string("key ") + keyName);
    notPressed.erase(slot);
    received.presses.clear();
    ASSERT_TRUE(runCommand({"xdotool", "key", keyName}).has_value());
    ++trials;
    correct += slot == target ? 1 : 0;
    const std::string expected = "Score = " + percent(correct, trials);
    ASSERT_TRUE(waitFor([&] { return scoreLine() == expected; }, 5000))
        << "the answer was not counted: the score line shows \"" << scoreLine() << "\", not \"" << expected << "\"";
    EXPECT_EQ(s.CharTrials, trials);
    // What the layout gave: the key at that place of the row, not a digit, no Shift.
    ASSERT_FALSE(received.presses.empty());
    const KeyPresses::Press& press = received.presses.front();
    EXPECT_EQ(press.scanCode, static_cast<quint32>(9 + slot));
    EXPECT_FALSE(press.key >= Qt::Key_0 && press.key <= Qt::Key_9) << "the layout gave the digit itself";
    EXPECT_FALSE(press.modifiers & Qt::ShiftModifier);
  }
  EXPECT_TRUE(notPressed.empty()) << notPressed.size() << " keys of the row were never pressed";
  screenshot(CharacterRecognition::kName, "charrec-answered-from-a-french-keyboard.png");
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
