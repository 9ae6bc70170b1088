#include "setup/setup_screen.h"

#include <string>

#include "core/colors.h"
#include "runtime/classic.h"
#include "runtime/runtime.h"
#include "setup/training_options_window.h"

namespace sk {

void showChosen(Button& button, bool chosen) {
  button.font.size = chosen ? 12 : 8;
  button.font.bold = chosen;
  button.chosen = chosen;
}

namespace {

// The largest number a box keeps showing; anything above is replaced by it.
constexpr double kBoxCap = 1000;

}  // namespace

SetupScreen::SetupScreen(Runtime& runtime, App& app) : Form(runtime, kName), app_(app) {
  caption = "Setup";
  titleMessage = MessageId::TitleSetup;
  place(0, 0, 9660, 6525);
  maximized = true;
  storedPicture = "setupcar.bmp";
  backColor = kSetupWall;
  escapeCloses = true;
  designControls();

  groups_ = {
      {&Settings::SpanLength, {{&Command1, 1}, {&Command2, 2}, {&Command3, 3}}},
      {&Settings::CharSymbolKind, {{&Command5, 1}, {&Command4, 2}}},
      {&Settings::CharLayout, {{&Command6, 1}, {&Command7, 2}, {&Command8, 3}}},
      {&Settings::CharLength, {{&Command22, 1}, {&Command23, 2}, {&Command24, 3}}},
      {&Settings::WordLevel, {{&Command9, 1}, {&Command10, 2}}},
      {&Settings::MindLevel, {{&Command11, 1}, {&Command12, 2}}},
      {&Settings::FontChoice, {{&Command13, 1}, {&Command14, 2}, {&Command15, 3}}},
      {&Settings::Reader, {{&Command16, 1}, {&Command17, 2}, {&Command18, 3}}},
  };
  toggles_ = {
      {&Command26, &Settings::SpanX2, LoadLook::ChosenWhenTwo},
      {&Command29, &Settings::CharX2, LoadLook::ChosenWhenTwo},
      {&Command27, &Settings::WordX2, LoadLook::ChosenWhenTwo},
      {&Command28, &Settings::WordSynonym, LoadLook::ChosenUnlessOne},
      {&Command31, &Settings::RecordScores, LoadLook::ChosenWhenTwo},
      {&Command33, &Settings::ExerciseLanguage, LoadLook::ChosenWhenTwo},
  };
  // The buttons that show a choice start as not chosen: a screen reader tells
  // them as unchecked until Load shows the settings (Reset and Training options
  // only do something).
  for (const ChoiceGroup& group : groups_)
    for (const Choice& choice : group.choices) showChosen(*choice.button, false);
  for (const Toggle& toggle : toggles_) showChosen(*toggle.button, false);
  for (Button* button : {&Command19, &Command21, &Command34}) showChosen(*button, false);
  numberBoxes_ = {
      {&Text1, &Settings::InitialSpan, true, 64},
      {&Text2, &Settings::Repetitions, true, 100},
      {&Text3, &Settings::ReadTime, false, 100},
  };
  connectHandlers();
}

void SetupScreen::designControls() {
  struct ButtonDesign {
    Button* button;
    const char* caption;
    int left, top, width, height;
  };
  const ButtonDesign buttons[] = {
      {&Command1, "1 Letter", 720, 600, 1575, 375},
      {&Command2, "2 letters", 720, 1080, 1575, 375},
      {&Command3, "3 letters", 720, 1560, 1575, 375},
      {&Command26, "X 2", 1080, 2040, 855, 375},
      {&Command4, "Number", 840, 3600, 1455, 375},
      {&Command5, "Letter", 840, 4080, 1455, 375},
      {&Command6, "Left", 120, 4560, 1095, 375},
      {&Command7, "Right", 120, 5040, 1095, 375},
      {&Command8, "Vertical", 120, 5520, 1095, 375},
      {&Command22, "1 ", 1680, 4560, 735, 375},
      {&Command23, "2", 1680, 5040, 735, 375},
      {&Command24, "3", 1680, 5520, 735, 375},
      {&Command29, "X 2", 1080, 6000, 975, 375},
      {&Command9, "Easy", 4320, 600, 1455, 375},
      {&Command10, "Advanced", 4320, 1080, 1455, 375},
      {&Command28, "Synonym", 4320, 1560, 1455, 375},
      {&Command27, "X 2", 4680, 2040, 735, 375},
      {&Command11, "Easy", 7440, 600, 1455, 375},
      {&Command12, "Advanced", 7440, 1080, 1455, 375},
      {&Command19, "Natural", 3600, 5520, 1455, 375},
      {&Command21, "Technical", 3600, 6000, 1455, 375},
      {&Command33, "French", 5520, 5040, 1215, 375},
      {&Command34, " English", 5520, 6000, 1215, 375},
      {&Command13, "12", 7200, 5040, 735, 375},
      {&Command14, "14", 7200, 5520, 735, 375},
      {&Command15, "16", 7200, 6000, 735, 375},
      {&Command16, "1", 8760, 4080, 615, 375},
      {&Command17, "2", 8760, 4560, 615, 375},
      {&Command18, "3", 8760, 5040, 615, 375},
      {&Command31, "Score", 8520, 5520, 1080, 375},
      {&Command32, "Reset", 8520, 6000, 1080, 375},
      {&trainingOptionsButton, "Training options", 3840, 2640, 2160, 375},
  };
  for (const ButtonDesign& d : buttons) {
    d.button->caption = d.caption;
    d.button->place(d.left, d.top, d.width, d.height);
    d.button->font.size = 8;  // the default font
  }

  // Some labels are wider than first designed (Label5, Label7 and Label8 also
  // start a little further left), and Score and Reset reach to the window's edge,
  // so that the French captions fit at a readable size. Label13 captions the
  // Character Recognition length buttons beside it. The labels are transparent:
  // the picture keeps the space behind them free.
  struct LabelDesign {
    Label* label;
    const char* caption;
    int left, top, width, height;
    double fontSize;
  };
  const LabelDesign labels[] = {
      {&Label1, " Recognition Span", 240, 120, 3480, 375, 13.5},
      {&Label2, " Character Recogtition", 120, 3120, 4080, 375, 13.5},
      {&Label3, " Word Recognition", 3840, 120, 3240, 375, 13.5},
      {&Label4, " Mind Imaging", 7200, 120, 2400, 375, 13.5},
      {&Label5, "Initial span", 240, 2520, 1305, 255, 9.75},
      {&Label8, "Read time", 6600, 1680, 1695, 255, 9.75},
      {&Label7, "Number of repetitions", 6600, 2160, 2100, 255, 9.75},
      {&Label9, "Background", 3600, 5040, 1455, 375, 12},
      {&Label11, " Exercices", 5520, 4560, 1215, 375, 12},
      {&Label12, " Language", 5520, 5520, 1215, 375, 12},
      {&Label6, "Font size", 7080, 4560, 1575, 375, 12},
      {&Label10, "Reader", 8520, 3600, 975, 375, 12},
      {&Label13, "Length", 2490, 5100, 1080, 255, 9.75},
  };
  for (const LabelDesign& d : labels) {
    d.label->caption = d.caption;
    d.label->place(d.left, d.top, d.width, d.height);
    d.label->font.size = d.fontSize;
  }
  for (Label* heading : {&Label1, &Label2, &Label3, &Label4}) {
    heading->foreColor = kHeadingRed;
    heading->backColor = kHeadingBlue;
  }

  // The design texts are set before any Change handler exists.
  Text1.place(1560, 2520, 735, 285);
  Text1.setText("Text1");
  Text3.place(8520, 1680, 735, 285);
  Text3.setText("Text3");
  Text2.place(8760, 2160, 615, 285);
  Text2.setText("Text2");
  // Each box is named by the label beside it.
  Text1.namedBy = &Label5;
  Text2.namedBy = &Label7;
  Text3.namedBy = &Label8;
}

void SetupScreen::connectHandlers() {
  for (const ChoiceGroup& group : groups_) {
    for (const Choice& choice : group.choices) {
      choice.button->onClick = [this, &group, &choice] {
        group.field.set(app_.settings, choice.value);
        for (const Choice& other : group.choices) showChosen(*other.button, &other == &choice);
      };
    }
  }
  for (const Toggle& toggle : toggles_) {
    toggle.button->onClick = [this, &toggle] {
      const bool on = toggle.field.get(app_.settings) == 1;
      toggle.field.set(app_.settings, on ? 2 : 1);
      showChosen(*toggle.button, on);
    };
  }
  for (const NumberBox& nb : numberBoxes_) {
    nb.box->onChange = [this, &nb] { numberChanged(nb); };
    // Clicking into a box blanks it, so the field is 1 until a number is typed.
    nb.box->onClick = [&nb] { nb.box->setText(" "); };
  }
  Command19.onClick = [this] { backgroundClicked(Command19, Command21, 1); };
  Command21.onClick = [this] { backgroundClicked(Command21, Command19, 3); };
  Command34.onClick = [this] { switchLanguage(); };
  Command32.onClick = [this] { ResetReaderScores(app_.settings, app_.scores); };
  trainingOptionsButton.onClick = [this] { runtime().show(TrainingOptionsWindow::kName); };
}

void SetupScreen::numberChanged(const NumberBox& nb) {
  // Replacing the text runs this handler again for the cap before going on.
  if (Val(nb.box->text()) > kBoxCap) nb.box->setText("1000");
  double value = Val(nb.box->text());
  if (nb.whole) value = roundHalfEven(value);
  // Limited before storing, so that no typed number can overflow an integer field.
  if (value > nb.top) value = nb.top;
  if (!(value >= 1)) value = 1;
  nb.field.set(app_.settings, value);
}

void SetupScreen::backgroundClicked(Button& clicked, Button& other, int value) {
  // Clicking the chosen background turns both off: no picture.
  double& background = app_.settings.Background;
  if (background != value) {
    background = value;
    showChosen(clicked, true);
    showChosen(other, false);
  } else {
    background = 2;
    showChosen(clicked, false);
  }
}

void SetupScreen::switchLanguage() {
  int& language = app_.settings.Language;
  language = language == 1 ? 2 : 1;
  showChosen(Command34, language == 1);
  const std::string fileName = interfaceTextFile(language);
  FileProblem why{FileProblem::Missing, {}};
  const auto path = app_.dataFile(fileName);
  if (!path || !app_.ui.ReloadInterfaceText(*path, &why)) {
    runtime().message(app_.unreadableFileMessage(MessageId::InterfaceTextNotSwitched, fileName, why));
    return;
  }
  // The entries the switch's reader stops short of (the language buttons'
  // words, Print, Close) come from the same file, so every caption changes.
  app_.ui.LoadEntriesBeyondReload(*path);
  runtime().retitle(*this);
  setCaptions();
}

void SetupScreen::onLoad() {
  Settings& s = app_.settings;
  // Setting each text runs its Change handler, which brings the field into range.
  Text2.setText(Str(s.Repetitions));
  Text1.setText(Str(s.InitialSpan));
  Text3.setText(Str(s.ReadTime));

  for (const ChoiceGroup& group : groups_) {
    const double value = group.field.get(s);
    for (const Choice& choice : group.choices)
      if (choice.value == value) showChosen(*choice.button, true);
  }
  for (const Toggle& toggle : toggles_) {
    const double value = toggle.field.get(s);
    showChosen(*toggle.button, toggle.loadLook == LoadLook::ChosenWhenTwo ? value == 2 : value != 1);
  }
  if (s.Background == 1) showChosen(Command19, true);
  if (s.Background == 3) showChosen(Command21, true);
  showChosen(Command34, s.Language == 1);
}

void SetupScreen::onActivate() { setCaptions(); }

void SetupScreen::onUnload() { runtime().unloadIfLoaded(TrainingOptionsWindow::kName); }

void SetupScreen::setCaptions() {
  const struct {
    std::string* caption;
    UiEntry entry;
  } captions[] = {
      {&Label1.caption, UiEntry::RecognitionSpan}, {&Label2.caption, UiEntry::CharacterRecognition},
      {&Label3.caption, UiEntry::WordRecognition}, {&Label4.caption, UiEntry::MindImaging},
      {&Command1.caption, UiEntry::OneLetter},     {&Command2.caption, UiEntry::TwoLetters},
      {&Command3.caption, UiEntry::ThreeLetters},  {&Command9.caption, UiEntry::Easy},
      {&Command11.caption, UiEntry::Easy},         {&Command10.caption, UiEntry::Advanced},
      {&Command12.caption, UiEntry::Advanced},     {&Command28.caption, UiEntry::Synonym},
      {&Command4.caption, UiEntry::Number},        {&Command5.caption, UiEntry::Letter},
      {&Command6.caption, UiEntry::Left},          {&Command7.caption, UiEntry::Right},
      {&Command8.caption, UiEntry::Vertical},      {&Label8.caption, UiEntry::ReadTime},
      {&Label10.caption, UiEntry::Reader},         {&Label5.caption, UiEntry::InitialSpan},
      {&Label6.caption, UiEntry::FontSize},        {&Label7.caption, UiEntry::Repetitions},
      {&Label9.caption, UiEntry::Background},      {&Command19.caption, UiEntry::Natural},
      {&Command21.caption, UiEntry::Technical},    {&Command31.caption, UiEntry::ScoreLine},
      {&Command32.caption, UiEntry::Reset},        {&Label13.caption, UiEntry::Length},
      {&Label11.caption, UiEntry::Exercises},      {&Label12.caption, UiEntry::Language},
      {&Command33.caption, UiEntry::French},       {&Command34.caption, UiEntry::English},
  };
  for (const auto& c : captions) *c.caption = app_.ui(c.entry);
  // Not one of the interface file's entries: the program's own caption.
  trainingOptionsButton.caption = runtime().messageText(MessageId::CaptionTrainingOptions);
}

}  // namespace sk
