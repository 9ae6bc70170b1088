#include "forms/registry.h"

#include <memory>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "core/title_window.h"
#include "help/about_speed_reading.h"
#include "mind/mind_board.h"
#include "mind/mind_imaging.h"
#include "mind/sentence_window.h"
#include "mind/who_buys.h"
#include "scores/score_summary.h"
#include "setup/setup_screen.h"
#include "setup/training_options_window.h"
#include "span/recognition_span.h"
#include "wordrec/word_recognition.h"

namespace sk {
namespace {

// A factory for a form whose constructor takes the runtime and the app.
template <class F>
void registerScreen(App& app) {
  app.rt.registerForm(F::kName, [&app](Runtime& rt) { return std::make_unique<F>(rt, app); });
}

// A menu button that shows a screen.
template <class F>
std::function<void()> showing(App& app) {
  return [&app] { app.rt.show(F::kName); };
}

// A factory for a form that also shares its subsystem's state with other forms.
template <class F, class Shared>
void registerScreenWith(App& app, const std::shared_ptr<Shared>& shared) {
  app.rt.registerForm(F::kName, [&app, shared](Runtime& rt) { return std::make_unique<F>(rt, app, *shared); });
}

}  // namespace

void registerAllForms(App& app) {
  registerScreen<MainMenu>(app);
  // The Score Summary's titles outlive its window.
  registerScreenWith<ScoreSummary>(app, std::make_shared<ScoreSummary::SummaryLineTable>());
  registerScreen<AboutSpeedReading>(app);
  registerScreen<SetupScreen>(app);
  registerScreen<TrainingOptionsWindow>(app);
  registerScreen<RecognitionSpan>(app);
  registerScreen<CharacterRecognition>(app);
  // Mind Imaging: the board, the sentence window and the question window share
  // one state, owned by their factories and by the menu's start action.
  auto mind = std::make_shared<MindState>();
  registerScreenWith<MindBoard>(app, mind);
  registerScreenWith<SentenceWindow>(app, mind);
  registerScreenWith<WhoBuys>(app, mind);
  registerScreen<WordRecognition>(app);
  app.rt.registerForm(TitleWindow::kName, [](Runtime& rt) { return std::make_unique<TitleWindow>(rt); });

  // In the order of the menu's buttons.
  app.menu.open = {
      showing<RecognitionSpan>(app),
      showing<CharacterRecognition>(app),
      showing<WordRecognition>(app),
      [&app, mind] { StartMindImaging(app, *mind); },
      showing<AboutSpeedReading>(app),
      showing<SetupScreen>(app),
      showing<ScoreSummary>(app),
      [&app] {
        if (app.openReadingTest) app.openReadingTest();
      },
  };
  app.menu.unloadedOnClose = {RecognitionSpan::kName, CharacterRecognition::kName, WordRecognition::kName,
                              MindBoard::kName,       SentenceWindow::kName,       WhoBuys::kName};
}

}  // namespace sk
