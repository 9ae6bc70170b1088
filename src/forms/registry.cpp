#include "forms/registry.h"

#include <memory>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "core/title_window.h"
#include "setup/setup_screen.h"
#include "span/recognition_span.h"

namespace sk {
namespace {

// A factory for a form whose constructor takes the runtime and the app.
template <class F>
void registerScreen(App& app) {
  app.rt.registerForm(F::kName, [&app](Runtime& rt) { return std::make_unique<F>(rt, app); });
}

}  // namespace

void registerAllForms(App& app) {
  registerScreen<MainMenu>(app);
  registerScreen<SetupScreen>(app);
  registerScreen<RecognitionSpan>(app);
  registerScreen<CharacterRecognition>(app);
  app.rt.registerForm(TitleWindow::kName, [](Runtime& rt) { return std::make_unique<TitleWindow>(rt); });
}

}  // namespace sk
