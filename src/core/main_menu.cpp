#include "core/main_menu.h"

#include <array>
#include <utility>

#include "core/answer_bookkeeping.h"
#include "core/colors.h"
#include "core/title_window.h"

namespace sk {

namespace {

// The seven buttons top to bottom: design caption, place, the interface text
// that captions them at run time and the screen they open.
struct MenuButton {
  Button MainMenu::*button;
  const char* designCaption;
  int top;
  UiEntry caption;
  MenuScreen screen;
};
constexpr std::array<MenuButton, 7> kMenuButtons = {{
    {&MainMenu::Recogspan, "Recognition Span", 840, UiEntry::RecognitionSpan, MenuScreen::RecognitionSpan},
    {&MainMenu::CharRec, "Character Recognition", 1560, UiEntry::CharacterRecognition,
     MenuScreen::CharacterRecognition},
    {&MainMenu::WRecog, "Word Recognition", 2280, UiEntry::WordRecognition, MenuScreen::WordRecognition},
    {&MainMenu::MindI, "Mind Imaging", 3000, UiEntry::MindImaging, MenuScreen::MindImaging},
    {&MainMenu::Sreading, "About Speed Reading", 3720, UiEntry::AboutSpeedReading, MenuScreen::AboutSpeedReading},
    {&MainMenu::Setup, "Setup", 4440, UiEntry::Setup, MenuScreen::Setup},
    {&MainMenu::ScoreSum, "Score", 5160, UiEntry::ScoreSummary, MenuScreen::ScoreSummary},
}};

}  // namespace

MainMenu::MainMenu(Runtime& runtime, App& app) : Form(runtime, kName), app_(app) {
  caption = "Skimtrak";
  titleMessage = MessageId::TitleMainMenu;
  place(0, 0, 9555, 6540);
  maximized = true;
  backColor = kMenuBack;
  for (const MenuButton& b : kMenuButtons) {
    Button& button = this->*b.button;
    button.caption = b.designCaption;
    button.place(360, b.top, 2295, 495);
    button.font.size = 9.75;
    button.onClick = [this, screen = b.screen] { app_.menu.openScreen(screen); };
  }
  // The eighth button: the same column, size and font, one step below Score.
  ReadingTest.caption = "Reading test";
  ReadingTest.place(360, 5880, 2295, 495);
  ReadingTest.font.size = 9.75;
  ReadingTest.onClick = [this] { app_.menu.openScreen(MenuScreen::ReadingTest); };
}

std::string saveSettingsWithRunInProgress(App& app) {
  if (!app.settingsLoaded) return {};
  // Written once below, not also as the run is recorded.
  const bool asYouGo = std::exchange(app.saveAsYouGo, false);
  recordRunInProgress(app.rt);
  app.saveAsYouGo = asYouGo;
  const std::string settingsProblem = app.writeSettingsFile();
  // The options file stands apart: its save never keeps the settings from theirs.
  const std::string optionsProblem = app.writeOptionsFile();
  if (settingsProblem.empty() || optionsProblem.empty()) return settingsProblem + optionsProblem;
  return settingsProblem + "\n\n" + optionsProblem;
}

void MainMenu::onLoad() {
  const std::string frenchFile = "header.txt";
  app_.loadInterfaceTextFile(frenchFile);
  app_.LoadSettings();
  app_.settingsLoaded = true;
  app_.loadOptions();
  runtime().show(TitleWindow::kName);
  // The French file a second time would give the same table, and a second
  // message when it cannot be read.
  if (const std::string chosen = interfaceTextFile(app_.settings.Language); chosen != frenchFile)
    app_.loadInterfaceTextFile(chosen);
  // The title window speaks the interface's language from its first paint on.
  static_cast<TitleWindow&>(runtime().form(TitleWindow::kName)).Tagline.caption = app_.ui(UiEntry::Tagline);
  titlePause();
  // No screen opens before every file it reads is there.
  if (app_.awaitDataFolder) app_.awaitDataFolder();
  runtime().hide(runtime().form(TitleWindow::kName));
}

void MainMenu::titlePause() {
  // Until the clock's seconds have moved on by 3, across the turn of a minute too.
  Clock& clock = runtime().clock();
  const int s0 = clock.secondOfMinute();
  runtime().pauseForSecondChanges(3, [&] { return (clock.secondOfMinute() - s0 + 60) % 60; });
}

void MainMenu::onActivate() {
  applyBackground(app_, *this, menuBackgroundFile(app_.settings.Background));
  for (const MenuButton& b : kMenuButtons) (this->*b.button).caption = app_.ui(b.caption);
  ReadingTest.caption = app_.rt.messageText(MessageId::ReadingTestButton);
}

void MainMenu::onUnload() {
  app_.saveAsYouGo = false;
  if (const std::string problem = saveSettingsWithRunInProgress(app_); !problem.empty()) runtime().message(problem);
  for (const std::string& name : app_.menu.unloadedOnClose) runtime().unloadIfLoaded(name);
  runtime().end();
}

}  // namespace sk
