/*
 * Checks the Setup screen against the settings it edits. Three number boxes cap what they show and
 * store a rounded, limited value. One-of-several groups and two-way toggles mark their choice with
 * 12-point bold against 8-point plain and with a chosen state, and two background buttons step a
 * shared value. Captions come from interface entries at every activation, and the language toggle
 * reloads them from header files. The training options window, a missing header file and the score
 * reset are covered too, each case in its own TestApp so settings and files start fresh.
 */
#include "setup/setup_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/main_menu.h"
#include "setup/training_options_window.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

bool chosen(const Button& b) { return b.font.size == 12 && b.font.bold; }
bool plain(const Button& b) { return b.font.size == 8 && !b.font.bold; }

// Builds the lines prefix+from to prefix+to, each ended by CR LF, as a header file.
std::string numbered(int from, int to, const std::string& prefix) {
  std::string s;
  for (int i = from; i <= to; ++i) s += prefix + std::to_string(i) + "\r\n";
  return s;
}

// The box keeps what was typed, capped at 1000 when it reads larger, while the field is stored
// within limits: Repetitions and ReadTime at most 100, InitialSpan at most 64, and each at least
// 1. Whole-number fields round halves to even, so 2.5 gives 2 and 3.5 gives 4, while ReadTime
// keeps fractions. Text that is not a number stores 1, and a number at the start, as in " 12
// spans", is taken.
TEST(SetupNumberBoxes, TypedNumbersAreCappedRoundedAndLimited) {
  const struct {
    // Member pointers let one loop type into any box and read any field, through SettingField's
    // get and set.
    TextBox SetupScreen::*box;
    SettingField field;
    const char* typed;
    const char* shown;
    double stored;
  } cases[] = {
      {&SetupScreen::Text2, &Settings::Repetitions, "2000", "1000", 100},
      {&SetupScreen::Text1, &Settings::InitialSpan, "2000", "1000", 64},
      {&SetupScreen::Text3, &Settings::ReadTime, "1e9", "1000", 100},
      {&SetupScreen::Text1, &Settings::InitialSpan, "70", "70", 64},
      {&SetupScreen::Text2, &Settings::Repetitions, "1000", "1000", 100},
      {&SetupScreen::Text2, &Settings::Repetitions, "101", "101", 100},
      {&SetupScreen::Text1, &Settings::InitialSpan, "2.5", "2.5", 2},
      {&SetupScreen::Text1, &Settings::InitialSpan, "3.5", "3.5", 4},
      {&SetupScreen::Text2, &Settings::Repetitions, "2.5", "2.5", 2},
      {&SetupScreen::Text2, &Settings::Repetitions, "64.6", "64.6", 65},
      {&SetupScreen::Text3, &Settings::ReadTime, "2.5", "2.5", 2.5},
      {&SetupScreen::Text3, &Settings::ReadTime, "100.5", "100.5", 100},
      {&SetupScreen::Text3, &Settings::ReadTime, "0", "0", 1},
      {&SetupScreen::Text3, &Settings::ReadTime, "0.5", "0.5", 1},
      {&SetupScreen::Text1, &Settings::InitialSpan, "0", "0", 1},
      {&SetupScreen::Text1, &Settings::InitialSpan, "0.5", "0.5", 1},
      {&SetupScreen::Text1, &Settings::InitialSpan, "", "", 1},
      {&SetupScreen::Text2, &Settings::Repetitions, "abc", "abc", 1},
      {&SetupScreen::Text2, &Settings::Repetitions, "-99999999", "-99999999", 1},
      {&SetupScreen::Text1, &Settings::InitialSpan, " 12 spans", " 12 spans", 12},
  };
  for (const auto& c : cases) {
    TestApp t;
    auto& setup = t.show<SetupScreen>();
    TextBox& box = setup.*c.box;
    t.type(box, c.typed);
    EXPECT_EQ(box.text(), c.shown) << box.name() << " typed " << c.typed;
    EXPECT_EQ(c.field.get(t.app->settings), c.stored) << box.name() << " typed " << c.typed;
  }
}

// Clicking a number box replaces its text with one space, which reads as no number, so the field
// becomes 1 until digits are typed.
TEST(SetupNumberBoxes, ClickingABoxBlanksItAndTheFieldIsOneUntilANumberIsTyped) {
  TestApp t;
  t.app->settings.InitialSpan = 20;
  t.app->settings.ReadTime = 5;
  auto& setup = t.show<SetupScreen>();
  t.click(setup.Text1);
  EXPECT_EQ(setup.Text1.text(), " ");
  EXPECT_EQ(t.app->settings.InitialSpan, 1);
  t.type(setup.Text1, " 12");
  EXPECT_EQ(t.app->settings.InitialSpan, 12);
  // A ReadTime of 5 also drops to 1 as soon as its box is clicked.
  t.click(setup.Text3);
  EXPECT_EQ(t.app->settings.ReadTime, 1);
}

// Values from setup.txt load unchanged, and only opening the screen brings them within limits. The
// boxes show the file values with a leading space and no leading zero, as " .5".
TEST(SetupNumberBoxes, OpeningTheScreenBringsTheFileValuesIntoRange) {
  TestApp t;
  Settings s = firstStartSettings();
  s.ReadTime = 0.5;
  s.Repetitions = 500;
  s.InitialSpan = 20;
  // Showing the menu loads this file, as the ASSERT below confirms.
  t.writeFile("setup.txt", formatSettingsFile(s, ScoreTable{}));
  t.show(MainMenu::kName);
  ASSERT_EQ(t.app->settings.ReadTime, 0.5);
  auto& setup = t.show<SetupScreen>();
  EXPECT_EQ(setup.Text3.text(), " .5");
  EXPECT_EQ(t.app->settings.ReadTime, 1);
  EXPECT_EQ(setup.Text2.text(), " 500");
  EXPECT_EQ(t.app->settings.Repetitions, 100);
  EXPECT_EQ(setup.Text1.text(), " 20");
  EXPECT_EQ(t.app->settings.InitialSpan, 20);
}

// The buttons of each one-of-several group with their values and field.
struct GroupCase {
  SettingField field;
  std::vector<std::pair<Button SetupScreen::*, int>> buttons;
};
// Built once on the first call and shared by the group tests.
const std::vector<GroupCase>& groupCases() {
  static const std::vector<GroupCase> cases = {
      {&Settings::SpanLength, {{&SetupScreen::Command1, 1}, {&SetupScreen::Command2, 2}, {&SetupScreen::Command3, 3}}},
      {&Settings::CharSymbolKind, {{&SetupScreen::Command5, 1}, {&SetupScreen::Command4, 2}}},
      {&Settings::CharLayout, {{&SetupScreen::Command6, 1}, {&SetupScreen::Command7, 2}, {&SetupScreen::Command8, 3}}},
      {&Settings::CharLength,
       {{&SetupScreen::Command22, 1}, {&SetupScreen::Command23, 2}, {&SetupScreen::Command24, 3}}},
      {&Settings::WordLevel, {{&SetupScreen::Command9, 1}, {&SetupScreen::Command10, 2}}},
      {&Settings::MindLevel, {{&SetupScreen::Command11, 1}, {&SetupScreen::Command12, 2}}},
      {&Settings::FontChoice,
       {{&SetupScreen::Command13, 1}, {&SetupScreen::Command14, 2}, {&SetupScreen::Command15, 3}}},
      {&Settings::Reader, {{&SetupScreen::Command16, 1}, {&SetupScreen::Command17, 2}, {&SetupScreen::Command18, 3}}},
  };
  return cases;
}

// The field starts at the last button's value, so on opening only that button looks chosen. Then
// every click must store its own value and leave just that button bold and the rest plain.
TEST(SetupGroups, EachGroupShowsItsValueOnOpeningAndEveryButtonChoosesItsOwn) {
  for (const GroupCase& g : groupCases()) {
    const int last = g.buttons.back().second;
    TestApp t;
    g.field.set(t.app->settings, last);
    auto& setup = t.show<SetupScreen>();
    for (const auto& [button, value] : g.buttons)
      EXPECT_EQ(chosen(setup.*button), value == last) << (setup.*button).name() << " on opening";
    for (const auto& [clicked, value] : g.buttons) {
      t.click(setup.*clicked);
      EXPECT_EQ(g.field.get(t.app->settings), value) << (setup.*clicked).name();
      for (const auto& [button, other] : g.buttons) {
        const Button& b = setup.*button;
        EXPECT_TRUE(other == value ? chosen(b) : plain(b)) << "after " << (setup.*clicked).name() << ": " << b.name();
      }
    }
  }
}

// 7 matches no layout button, so all three stay plain.
TEST(SetupGroups, AValueOfNoButtonChoosesNone) {
  TestApp t;
  t.app->settings.CharLayout = 7;
  auto& setup = t.show<SetupScreen>();
  for (Button* b : {&setup.Command6, &setup.Command7, &setup.Command8}) EXPECT_TRUE(plain(*b)) << b->name();
}

// Each toggle stores 1 or 2. From 1 a click gives 2, from any other start (0, 2 or 3) it gives 1,
// and a second click gives the other one, 3 − afterOne. On opening a toggle looks chosen only at
// 2, except WordSynonym, which looks chosen at every value but 1.
TEST(SetupToggles, EveryToggleSwitchesBetweenOneAndTwoFromAnyStart) {
  const struct {
    Button SetupScreen::*button;
    SettingField field;
    bool chosenOnOpeningForOtherValues;
  } toggles[] = {
      {&SetupScreen::Command26, &Settings::SpanX2, false},
      {&SetupScreen::Command29, &Settings::CharX2, false},
      {&SetupScreen::Command27, &Settings::WordX2, false},
      {&SetupScreen::Command28, &Settings::WordSynonym, true},
      {&SetupScreen::Command31, &Settings::RecordScores, false},
      {&SetupScreen::Command33, &Settings::ExerciseLanguage, false},
  };
  for (const auto& tg : toggles) {
    for (int start : {0, 1, 2, 3}) {
      TestApp t;
      tg.field.set(t.app->settings, start);
      auto& setup = t.show<SetupScreen>();
      Button& b = setup.*tg.button;
      // For a start of 0, WordSynonym opens chosen and the others plain; one click gives 1
      // (plain), the next gives 2 (chosen).
      const bool openChosen = start == 2 || (start != 1 && tg.chosenOnOpeningForOtherValues);
      EXPECT_TRUE(openChosen ? chosen(b) : plain(b)) << b.name() << " opened with " << start;
      t.click(b);
      const int afterOne = start == 1 ? 2 : 1;
      EXPECT_EQ(tg.field.get(t.app->settings), afterOne) << b.name() << " from " << start;
      EXPECT_TRUE(afterOne == 2 ? chosen(b) : plain(b)) << b.name() << " from " << start;
      t.click(b);
      EXPECT_EQ(tg.field.get(t.app->settings), 3 - afterOne) << b.name() << " from " << start;
      EXPECT_TRUE(afterOne == 1 ? chosen(b) : plain(b)) << b.name() << " from " << start;
    }
  }
}

// Background 1 marks Natural chosen and 3 marks Technical; any other value marks neither. Clicking
// the chosen button stores 2 and clicking the other stores its own value, so 3 then Natural,
// Natural steps 3 → 1 → 2, and from 4 Technical gives 3.
TEST(SetupBackground, NaturalAndTechnicalFromEveryStartingValue) {
  enum Click { Natural, Technical };
  const struct {
    double start;
    std::vector<Click> clicks;
    double background;
    bool naturalChosen, technicalChosen;
  } cases[] = {
      {1, {}, 1, true, false},
      {3, {}, 3, false, true},
      {2, {}, 2, false, false},
      {4, {}, 4, false, false},
      {3, {Natural, Natural}, 2, false, false},
      {1, {Natural}, 2, false, false},
      {1, {Technical}, 3, false, true},
      {3, {Natural}, 1, true, false},
      {3, {Technical}, 2, false, false},
      {2, {Natural}, 1, true, false},
      {2, {Technical}, 3, false, true},
      {4, {Technical}, 3, false, true},
      {2, {Technical, Natural, Technical}, 3, false, true},
  };
  for (const auto& c : cases) {
    TestApp t;
    t.app->settings.Background = c.start;
    auto& setup = t.show<SetupScreen>();
    // Command19 is Natural and Command21 is Technical.
    for (Click click : c.clicks) t.click(click == Natural ? setup.Command19 : setup.Command21);
    const std::string what =
        "from " + std::to_string(c.start) + " after " + std::to_string(c.clicks.size()) + " clicks";
    EXPECT_EQ(t.app->settings.Background, c.background) << what;
    EXPECT_TRUE(c.naturalChosen ? chosen(setup.Command19) : plain(setup.Command19)) << what;
    EXPECT_TRUE(c.technicalChosen ? chosen(setup.Command21) : plain(setup.Command21)) << what;
  }
}

// Background 3 followed by two Natural clicks leaves 2, and once the screen closes the menu is
// active again and shows the picture emptey.bmp.
TEST(SetupBackground, NoBackgroundShowsOnTheMenuOnReturn) {
  TestApp t;
  Settings s = firstStartSettings();
  s.Background = 3;
  t.writeFile("setup.txt", formatSettingsFile(s, ScoreTable{}));
  t.show(MainMenu::kName);
  auto& setup = t.show<SetupScreen>();
  t.click(setup.Command19);
  t.click(setup.Command19);
  t.closeWindow(setup);
  auto& menu = t.rt->form<MainMenu>();
  EXPECT_EQ(t.rt->activeForm(), &menu);
  EXPECT_EQ(std::filesystem::path(menu.picture).filename(), "emptey.bmp");
}

TEST(SetupLanguage, SwitchingReloadsTheCaptionsWithTheFieldReader) {
  // An empty data folder holds only the files written here: headere.txt for language 1 and
  // header.txt for language 2.
  TestApp t(TestApp::Data::Empty);
  t.writeFile("headere.txt", numbered(1, 40, "en"));
  // A comma in line 2 makes two entries; every later line lands one further on.
  t.writeFile("header.txt", "fr1\r\nfr2a, fr2b\r\n" + numbered(3, 40, "fr"));
  Settings s = firstStartSettings();
  s.Language = 1;
  t.writeFile("setup.txt", formatSettingsFile(s, ScoreTable{}));
  t.show(MainMenu::kName);
  auto& setup = t.show<SetupScreen>();
  // Language 1 shows the English entries and marks the language toggle chosen.
  EXPECT_EQ(setup.Label2.caption, "en2");
  EXPECT_EQ(setup.Command32.caption, "en31");
  EXPECT_TRUE(chosen(setup.Command34));

  t.click(setup.Command34);
  EXPECT_EQ(t.app->settings.Language, 2);
  EXPECT_TRUE(plain(setup.Command34));
  EXPECT_EQ(setup.Label1.caption, "fr1");
  EXPECT_EQ(setup.Label2.caption, "fr2a");
  EXPECT_EQ(setup.Label3.caption, "fr2b");
  EXPECT_EQ(setup.Label4.caption, "fr3");
  EXPECT_EQ(setup.Command1.caption, "fr7");    // entry 8
  EXPECT_EQ(setup.Command9.caption, "fr11");   // entry 12
  EXPECT_EQ(setup.Command12.caption, "fr12");  // entry 13
  EXPECT_EQ(setup.Label8.caption, "fr14");     // entry 15
  EXPECT_EQ(setup.Command21.caption, "fr23");  // entry 24
  EXPECT_EQ(setup.Command32.caption, "fr30");  // entry 31
  // Entries 34 to 40 by whole lines from the same file: the language captions follow.
  EXPECT_EQ(setup.Label11.caption, "fr34");
  EXPECT_EQ(setup.Command34.caption, "fr36");

  // Clicking again returns to language 1 and the English captions.
  t.click(setup.Command34);
  EXPECT_EQ(t.app->settings.Language, 1);
  EXPECT_TRUE(chosen(setup.Command34));
  EXPECT_EQ(setup.Label2.caption, "en2");

  // The menu takes the language when it is active again.
  t.click(setup.Command34);
  t.closeWindow(setup);
  EXPECT_EQ(t.rt->form<MainMenu>().CharRec.caption, "fr2a");
  EXPECT_TRUE(t.host.messages.empty());
}

// Each listed control's caption must equal its entry's text, and entries 12 and 13 each serve two
// buttons. The fixed captions, the font sizes, reader numbers, lengths and "X 2" marks, never come
// from entries.
TEST(SetupCaptions, EveryCaptionComesFromItsEntryAtEachActivation) {
  const struct {
    Label SetupScreen::*label;
    Button SetupScreen::*button;
    int entry;
  } captions[] = {
      {&SetupScreen::Label1, nullptr, 1},     {&SetupScreen::Label2, nullptr, 2},
      {&SetupScreen::Label3, nullptr, 3},     {&SetupScreen::Label4, nullptr, 4},
      {nullptr, &SetupScreen::Command1, 8},   {nullptr, &SetupScreen::Command2, 9},
      {nullptr, &SetupScreen::Command3, 10},  {&SetupScreen::Label5, nullptr, 11},
      {nullptr, &SetupScreen::Command9, 12},  {nullptr, &SetupScreen::Command11, 12},
      {nullptr, &SetupScreen::Command10, 13}, {nullptr, &SetupScreen::Command12, 13},
      {nullptr, &SetupScreen::Command28, 14}, {&SetupScreen::Label8, nullptr, 15},
      {nullptr, &SetupScreen::Command4, 16},  {nullptr, &SetupScreen::Command5, 17},
      {nullptr, &SetupScreen::Command6, 18},  {nullptr, &SetupScreen::Command7, 19},
      {nullptr, &SetupScreen::Command8, 20},  {&SetupScreen::Label9, nullptr, 21},
      {nullptr, &SetupScreen::Command19, 22}, {nullptr, &SetupScreen::Command21, 24},
      {&SetupScreen::Label6, nullptr, 27},    {&SetupScreen::Label7, nullptr, 28},
      {&SetupScreen::Label10, nullptr, 29},   {nullptr, &SetupScreen::Command31, 30},
      {nullptr, &SetupScreen::Command32, 31}, {&SetupScreen::Label11, nullptr, 34},
      {&SetupScreen::Label12, nullptr, 35},   {nullptr, &SetupScreen::Command34, 36},
      {nullptr, &SetupScreen::Command33, 37},
  };
  const struct {
    Button SetupScreen::*button;
    const char* caption;
  } fixed[] = {
      {&SetupScreen::Command13, "12"},  {&SetupScreen::Command14, "14"},  {&SetupScreen::Command15, "16"},
      {&SetupScreen::Command16, "1"},   {&SetupScreen::Command17, "2"},   {&SetupScreen::Command18, "3"},
      {&SetupScreen::Command22, "1 "},  {&SetupScreen::Command23, "2"},   {&SetupScreen::Command24, "3"},
      {&SetupScreen::Command26, "X 2"}, {&SetupScreen::Command27, "X 2"}, {&SetupScreen::Command29, "X 2"},
  };
  TestApp t;
  t.show(MainMenu::kName);
  // The second round comes back to the screen, still loaded, after the texts changed.
  for (const std::string round : {"a", "b"}) {
    // Every entry is set to the round letter and its number, so each caption names the entry it
    // came from.
    for (int n = 1; n <= UiText::kEntries; ++n) t.app->ui.set(n, round + std::to_string(n));
    // In round b the screen is still loaded; activating the menu first lets showing the screen run
    // its activation again and pick up the new texts.
    if (round == "b") t.rt->userActivate(t.rt->form(MainMenu::kName));
    auto& setup = t.show<SetupScreen>();
    for (const auto& c : captions) {
      // Each row names a label or a button, and the cast lets either one give its name for the
      // failure message.
      const Control& control = c.label ? static_cast<const Control&>(setup.*c.label) : setup.*c.button;
      const std::string& caption = c.label ? (setup.*c.label).caption : (setup.*c.button).caption;
      EXPECT_EQ(caption, round + std::to_string(c.entry)) << control.name();
    }
    for (const auto& f : fixed) EXPECT_EQ((setup.*f.button).caption, f.caption) << (setup.*f.button).name();
  }
}

// Without header.txt the language still switches to 2, but the captions and the interface entry
// keep their English text, and one message names the file and the data folder.
TEST(SetupLanguage, AMissingFileIsReportedAndTheCaptionsStay) {
  TestApp t;
  t.show(MainMenu::kName);
  auto& setup = t.show<SetupScreen>();
  ASSERT_EQ(setup.Label1.caption, "Recognition Span");
  t.removeFile("header.txt");
  t.click(setup.Command34);
  EXPECT_EQ(t.app->settings.Language, 2);
  EXPECT_EQ(setup.Label1.caption, "Recognition Span");
  EXPECT_EQ(t.app->ui(1), "Recognition Span");
  ASSERT_EQ(t.host.messages.size(), 1u);
  EXPECT_NE(t.host.messages[0].find("header.txt"), std::string::npos);
  EXPECT_NE(t.host.messages[0].find(t.dataDir.string()), std::string::npos);
}

// A button that shows a choice says whether it is chosen (a screen reader tells
// it as checked), in step with its 12-point bold look, after every click; a
// button that only does something has no such state.
TEST(SetupChosenState, AgreesWithTheLookAfterEveryClick) {
  TestApp t;
  t.show(MainMenu::kName);
  auto& setup = t.show<SetupScreen>();
  // A fatal ASSERT inside the lambda ends only that call of check. Command32 and the training
  // options button do something rather than show a choice, so their chosen state is empty; every
  // other button's state must match its look.
  const auto check = [&](const std::string& after) {
    for (Control* c : setup.controls()) {
      auto* b = dynamic_cast<Button*>(c);
      if (!b) continue;
      const bool command = b == &setup.Command32 || b == &setup.trainingOptionsButton;
      ASSERT_EQ(b->chosen.has_value(), !command) << b->name() << " after " << after;
      if (command) continue;
      EXPECT_EQ(*b->chosen, chosen(*b)) << b->name() << " after " << after;
      EXPECT_EQ(!*b->chosen, plain(*b)) << b->name() << " after " << after;
    }
  };
  check("opening");
  // Every button but the training options one is clicked in turn, and all states are checked after
  // each click.
  for (Control* c : setup.controls()) {
    auto* b = dynamic_cast<Button*>(c);
    if (!b || b == &setup.trainingOptionsButton) continue;
    t.click(*b);
    check(b->name());
  }
  EXPECT_TRUE(t.host.messages.empty());
}

// The hints button is greyed while answer keys are off, and the adaptive button while flash is
// off. A greyed button is disabled, not bold and not chosen, even when its option is on.
TEST(TrainingOptionsLook, AGreyedOptionLooksNeitherChosenNorBold) {
  const struct {
    bool keys, hints, flash, adaptive;
  } cases[] = {{false, true, false, true}, {true, true, true, true}, {true, false, true, false}};
  for (const auto& c : cases) {
    TestApp t;
    t.show(MainMenu::kName);
    t.app->options.answerKeys = c.keys;
    t.app->options.keyHints = c.hints;
    t.app->options.flash = c.flash;
    t.app->options.adaptive = c.adaptive;
    t.show<SetupScreen>();
    auto& options = t.show<TrainingOptionsWindow>();
    // The options window records the Setup screen as its owner; closing it unloads it and makes
    // Setup active again.
    EXPECT_EQ(options.owner, SetupScreen::kName);
    const struct {
      Button& button;
      bool on, greyed;
    } looks[] = {{options.hintsButton, c.hints, !c.keys}, {options.adaptiveButton, c.adaptive, !c.flash}};
    for (const auto& l : looks) {
      SCOPED_TRACE(l.button.name() + (l.greyed ? " greyed" : " usable"));
      EXPECT_EQ(l.button.enabled, !l.greyed);
      EXPECT_EQ(l.button.font.bold, l.on && !l.greyed);
      EXPECT_EQ(l.button.chosen, std::optional<bool>(l.on && !l.greyed));
    }
    // The option itself is kept as it was: it counts again once the other one is on.
    EXPECT_EQ(t.app->options.keyHints, c.hints);
    t.click(options.closeButton);
    EXPECT_FALSE(t.rt->isLoaded(TrainingOptionsWindow::kName));
    EXPECT_EQ(t.rt->activeForm()->name(), SetupScreen::kName);
  }
}

// Each cell holds its own value, m × 1000 + r × 10 + c (table 2, row 15, column 3 holds 2153), so
// any wrongly touched cell shows. With Reader 3, the reset button zeroes columns 5 and 6 of every
// row in both tables and leaves SpanTrials as it was.
TEST(SetupReset, ZeroesTheCurrentReadersColumnsOnly) {
  TestApp t;
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 6; ++c) t.app->scores.cell(m, r, c) = m * 1000 + r * 10 + c;
  t.app->settings.Reader = 3;
  t.app->settings.SpanTrials = 4;
  auto& setup = t.show<SetupScreen>();
  t.click(setup.Command32);
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(t.app->scores.cell(m, r, c), c >= 5 ? 0.0 : m * 1000 + r * 10 + c) << m << "," << r << "," << c;
  EXPECT_EQ(t.app->settings.SpanTrials, 4);
}

}  // namespace
}  // namespace sk
