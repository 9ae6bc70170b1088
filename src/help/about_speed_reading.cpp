#include "help/about_speed_reading.h"

#include <array>

#include "core/colors.h"
#include "runtime/textfile.h"

namespace sk {
namespace {

struct HelpButton {
  Button AboutSpeedReading::*button;
  const char* designCaption;
  int top;
  UiEntry caption;  // caption set at load
  int textNumber;   // help text it shows
};

// Top to bottom: Theory, the four exercises, Setup, Technical Support.
constexpr std::array<HelpButton, 7> kButtons = {{
    {&AboutSpeedReading::Command6, "Theory", 720, UiEntry::Theory, 1},
    {&AboutSpeedReading::Command1, "Recognition Span", 1440, UiEntry::RecognitionSpan, 2},
    {&AboutSpeedReading::Command2, "Character Recognition", 2160, UiEntry::CharacterRecognition, 3},
    {&AboutSpeedReading::Command3, "Word Recognition", 2880, UiEntry::WordRecognition, 4},
    {&AboutSpeedReading::Command4, "Mind Imaging", 3600, UiEntry::MindImaging, 5},
    {&AboutSpeedReading::Command5, "Setup", 4320, UiEntry::Setup, 6},
    {&AboutSpeedReading::Command7, "Technical Support", 5040, UiEntry::TechnicalSupport, 7},
}};

}  // namespace

std::string helpTextFile(int number, int language) {
  return (language == 1 ? "readint" : "readinf") + std::to_string(number) + ".txt";
}

AboutSpeedReading::AboutSpeedReading(Runtime& runtime, App& app) : Form(runtime, kName), app_(app) {
  caption = "About Speed Reading";
  titleMessage = MessageId::TitleAboutSpeedReading;
  // The laid-out area reaches to the text box's right and bottom edges plus a
  // margin, so the box stays whole when the window scales the layout.
  place(2220, 1725, 9735, 6375);
  maximized = true;
  storedPicture = "helpbg.bmp";
  // The paper colour of the picture's edge, so a wide screen shows no seam beside it.
  backColor = kHelpPaper;

  for (const HelpButton& b : kButtons) {
    Button& button = this->*b.button;
    button.caption = b.designCaption;
    button.place(360, b.top, 1935, 495);
    const int number = b.textNumber;
    button.onClick = [this, number] { showText(number); };
  }
  Text1.place(3120, 360, 6255, 5655);
  Text1.multiLine = true;
  Text1.verticalScrollBar = true;
  // Read, not written: the keys scroll the text.
  Text1.locked = true;
  escapeCloses = true;
}

void AboutSpeedReading::onLoad() {
  Text1.visible = false;
  for (const HelpButton& b : kButtons) (this->*b.button).caption = app_.ui(b.caption);
}

void AboutSpeedReading::showText(int number) {
  Text1.visible = true;
  const std::string name = helpTextFile(number, app_.settings.Language);
  Text1.setText(" ");
  // Lines past the table's end are not read.
  const TextRead read = app_.readDataLines(name, kMaxLines);
  if (!read.ok()) {
    runtime().message(app_.unreadableFileMessage(MessageId::HelpTextUnreadable, name, read.problem));
    return;
  }
  std::string text = " ";
  for (const std::string& line : read.items) text += line + "\r\n";
  Text1.setText(text);
}

}  // namespace sk
