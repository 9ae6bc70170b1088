// What the windows show follows what the program holds: after every event,
// whatever ran inside it, and without repainting windows that did not change.
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <functional>
#include <map>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "help/about_speed_reading.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"
#include "view/screen_check.h"

namespace sk::e2e {
namespace {

// Counts the paint events each widget of a window receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& window) {
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>()) child->installEventFilter(this);
  }
  int of(const QObject* widget) const {
    const auto it = paints_.find(widget);
    return it == paints_.end() ? 0 : it->second;
  }
  std::string describe() const {
    std::string out;
    for (const auto& [widget, count] : paints_)
      out += widget->objectName().toStdString() + "(" + widget->metaObject()->className() +
             ")=" + std::to_string(count) + " ";
    return out;
  }
  int total() const {
    int sum = 0;
    for (const auto& [widget, count] : paints_) sum += count;
    return sum;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_[watched];
    return false;
  }

 private:
  std::map<const QObject*, int> paints_;
};

using ScreenTruthE2E = ProgramTest;

TEST_F(ScreenTruthE2E, WhatAHandlerChangesAfterANestedEventIsOnScreenWhenTheEventEnds) {
  startProgram();
  Button& button = static_cast<Button&>(*rt().form(MainMenu::kName).findControl("Recogspan"));
  TextBox* box = nullptr;
  const struct {
    const char* name;
    std::function<void()> nested;
  } cases[] = {
      {"an event", [&] { rt().dispatch([] {}); }},
      {"a message", [&] { rt().message("a message"); }},
      {"a click", [&] { rt().click(*rt().form(MainMenu::kName).findControl("Sreading")); }},
  };
  openFromMenu("Sreading", AboutSpeedReading::kName);
  click(AboutSpeedReading::kName, "Command6");
  box = static_cast<TextBox*>(rt().form(AboutSpeedReading::kName).findControl("Text1"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string after = std::string("after ") + c.name;
    rt().dispatch([&] {
      button.caption = "before";
      c.nested();
      button.caption = after;
      box->setText(after);
    });
    EXPECT_EQ(widget<QPushButton>(MainMenu::kName, "Recogspan")->text().toStdString(), after);
    auto* editor = widget<QPlainTextEdit>(AboutSpeedReading::kName, "Text1");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText().toStdString(), after);
  }
}

TEST_F(ScreenTruthE2E, ATextSetByTheProgramIsNeverTakenForTheUsersEdit) {
  startProgram();
  openFromMenu("Sreading", AboutSpeedReading::kName);
  click(AboutSpeedReading::kName, "Command6");
  TextBox& box = static_cast<TextBox&>(*rt().form(AboutSpeedReading::kName).findControl("Text1"));
  int changes = 0;
  box.onChange = [&] { ++changes; };
  // French punctuation stands after a no-break space, which a plain-text
  // editor would hand back as an ordinary one.
  const std::string french = "Qui est l’acheteur\u00A0?\r\nLa question\u00A0: laquelle\u00A0?";
  rt().dispatch([&] { box.setText(french); });
  EXPECT_EQ(changes, 1) << "the program's own text raised Change again";
  EXPECT_EQ(box.text(), french);
  auto* editor = widget<QPlainTextEdit>(AboutSpeedReading::kName, "Text1");
  EXPECT_EQ(editor->document()->toRawText().replace(QChar::ParagraphSeparator, '\n').toStdString(),
            "Qui est l’acheteur\u00A0?\nLa question\u00A0: laquelle\u00A0?");
  // The font and the page margins change with the window's size: still not an edit.
  window(AboutSpeedReading::kName)->showNormal();
  window(AboutSpeedReading::kName)->resize(800, 600);
  pause(100);
  rt().dispatch([] {});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box.text(), french);
}

TEST_F(ScreenTruthE2E, WindowsThatDidNotChangeAreNotRepaintedWhileAnExerciseClockTicks) {
  startProgram();
  openFromMenu("Recogspan", RecognitionSpan::kName);
  pause(1500);  // the first paints and the change of the active window are over
  PaintCounter menu(*window(MainMenu::kName));
  PaintCounter span(*window(RecognitionSpan::kName));
  // Two ticks of the clock label, each an event after which every window is
  // compared with its form.
  pause(2300);
  EXPECT_EQ(menu.total(), 0) << "the menu behind the exercise was repainted: " << menu.describe();
  QWidget* clock = widget(RecognitionSpan::kName, "Label1");
  EXPECT_GE(span.of(clock), 1) << "the clock did not tick";
  // The clock label has no background of its own: the window paints the
  // pixels behind it, and nothing else.
  QWidget* behindTheClock = window(RecognitionSpan::kName);
  EXPECT_LE(span.of(behindTheClock), span.of(clock));
  EXPECT_EQ(span.total(), span.of(clock) + span.of(behindTheClock))
      << "more than the clock was repainted: " << span.describe();
}

TEST_F(ScreenTruthE2E, TheGuardTakesEachStepOfAFlashFromTheModel) {
  startProgram();
  TrainingOptions& o = app().options;
  o.flash = true;
  o.exposureMs = 100;
  openFromMenu("Recogspan", RecognitionSpan::kName);
  auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
  using Face = view::ButtonView::FlashFace;
  // What the guard says of the target showing this step now; the player's own
  // step comes back before any event can see the forced one.
  const auto guardSays = [&](Face face) {
    const Face before = target->flashFace();
    target->setFlashFace(face);
    std::string said;
    for (const view::ScreenMismatch& m : view::compareScreenWithModel(program().host(), rt()))
      if (m.control == "Command3") said += m.describe() + "; ";
    target->setFlashFace(before);
    return said;
  };
  const struct {
    const char* when;
    std::function<void()> before;
    Face face;
    bool held;
  } cases[] = {
      {"the ready moment of a run", [] {}, Face::Fixation, true},
      {"the exposure", [] {}, Face::Caption, true},
      {"blank after the exposure", [] {}, Face::Blank, true},
      {"a mask the options do not ask for", [] {}, Face::Mask, false},
      {"a fixation mark after an answer", [&] { click(RecognitionSpan::kName, "Command1"); }, Face::Fixation, false},
      {"a mask the options ask for",
       [&] {
         o.mask = true;
         click(RecognitionSpan::kName, "Command1");
       },
       Face::Mask, true},
      {"blank without the flash",
       [&] {
         o.flash = false;
         click(RecognitionSpan::kName, "Command1");
       },
       Face::Blank, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    c.before();
    const std::string said = guardSays(c.face);
    if (c.held)
      EXPECT_EQ(said, "");
    else
      EXPECT_NE(said.find("flash step"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace sk::e2e
