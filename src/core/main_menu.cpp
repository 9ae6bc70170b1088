#include "core/main_menu.h"

#include <array>

#include "core/answer_bookkeeping.h"
#include "core/title_window.h"

namespace sk {

MainMenu::MainMenu(Runtime& runtime, App& app) : Form(runtime, kName), app_(app) {
  caption = "Skimtrak";
  place(0, 0, 9555, 6540);
  maximized = true;
  backColor = 0x00C0C0FF;
  struct Design {
    Button* button;
    const char* caption;
    int top;
  };
  const std::array<Design, 7> design = {{
      {&Recogspan, "Recognition Span", 840},
      {&CharRec, "Character Recognition", 1560},
      {&WRecog, "Word Recognition", 2280},
      {&MindI, "Mind Imaging", 3000},
      {&Sreading, "About Speed Reading", 3720},
      {&Setup, "Setup", 4440},
      {&ScoreSum, "Score", 5160},
  }};
  for (const Design& d : design) {
    d.button->caption = d.caption;
    d.button->place(360, d.top, 2295, 495);
    d.button->font.size = 9.75;
  }
  Recogspan.onClick = [this] { showScreen("RSpan"); };
  CharRec.onClick = [this] { showScreen("ChaRec"); };
  WRecog.onClick = [this] { showScreen("WordR"); };
  MindI.onClick = [this] {
    if (app_.startMindImaging) app_.startMindImaging();
  };
  Sreading.onClick = [this] { showScreen("help"); };
  Setup.onClick = [this] { showScreen("Setupf"); };
  ScoreSum.onClick = [this] { showScreen("Scoresu"); };
}

void MainMenu::showScreen(const char* formName) {
  if (runtime().hasForm(formName)) runtime().show(formName);
}

std::string saveSettingsWithRunInProgress(App& app) {
  if (!app.settingsLoaded) return {};
  recordRunInProgress(app.rt);
  return app.writeSettingsFile();
}

void MainMenu::onLoad() {
  const std::string frenchFile = "header.txt";
  app_.loadInterfaceTextFile(frenchFile);
  app_.LoadSettings();
  app_.settingsLoaded = true;
  runtime().show(TitleWindow::kName);
  // The French file a second time would give the same table, and a second
  // message when it cannot be read.
  if (const std::string chosen = interfaceTextFile(app_.settings.Language); chosen != frenchFile)
    app_.loadInterfaceTextFile(chosen);
  titlePause();
  runtime().hide(runtime().form(TitleWindow::kName));
}

void MainMenu::titlePause() {
  // Until the clock's seconds have moved on by 3, across the turn of a minute too.
  Clock& clock = runtime().clock();
  const int s0 = clock.secondOfMinute();
  runtime().waitUntil([&] { return (clock.secondOfMinute() - s0 + 60) % 60 >= 3; });
}

void MainMenu::onActivate() {
  applyBackground(app_, *this, menuBackgroundFile(app_.settings.Background));
  Button* buttons[] = {&Recogspan, &CharRec, &WRecog, &MindI, &Sreading, &Setup, &ScoreSum};
  for (int i = 0; i < 7; ++i) buttons[i]->caption = app_.ui(i + 1);
}

void MainMenu::onUnload() {
  if (const std::string problem = saveSettingsWithRunInProgress(app_); !problem.empty()) runtime().message(problem);
  for (const char* name : {"RSpan", "ChaRec", "WordR", "mindim", "Senten", "Whobuys"}) {
    if (runtime().hasForm(name)) runtime().unloadIfLoaded(name);
  }
  runtime().end();
}

}  // namespace sk
