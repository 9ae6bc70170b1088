// Every screen in English and in French, as a person sees it: maximised on a
// 1920 x 1080 screen, at the design size, and, for the windows with a background
// picture, in a 3:2 window. Each view is saved into the screenshots folder and its
// captions are checked: none below 85 % of its design size, none cut off, and
// none of the other language, in the window's title neither.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "e2e/harness.h"
#include "help/about_speed_reading.h"
#include "mind/mind_board.h"
#include "mind/mind_imaging.h"
#include "mind/sentence_window.h"
#include "mind/who_buys.h"
#include "scores/score_summary.h"
#include "setup/setup_screen.h"
#include "setup/training_options_window.h"
#include "span/recognition_span.h"
#include "view/form_window.h"
#include "view/progress_window.h"
#include "wordrec/word_recognition.h"

namespace sk::e2e {
namespace {

struct Language {
  const char* name;
  int setting;  // Language and ExerciseLanguage
};

// Words that only one of the two languages uses on the screens: the tour in the
// other language never shows one (whole words, letter case as written).
const char* const kEnglishOnly[] = {"Recognition", "Imaging",  "Setup",    "Language", "English",
                                    "French",      "Print",    "Close",    "Average",  "Reader",
                                    "Training",    "Progress", "Sentence", "buyer",    "Exercises"};
const char* const kFrenchOnly[] = {"Reconnaissance", "Imagerie",  "Réglages",    "Langue",        "Anglais",
                                   "Français",       "Imprimer",  "Fermer",      "moyen",         "Lecteur",
                                   "acheteur",       "Exercices", "Progression", "Récapitulatif", "entraînement"};

// The words of the other language that a text shows.
std::vector<std::string> otherLanguageWords(const QString& text, int language) {
  std::vector<std::string> found;
  auto check = [&](const char* word) {
    const QRegularExpression whole("(^|\\W)" + QRegularExpression::escape(QString::fromUtf8(word)) + "($|\\W)",
                                   QRegularExpression::UseUnicodePropertiesOption);
    if (whole.match(text).hasMatch()) found.push_back(word);
  };
  if (language == 1)
    for (const char* word : kFrenchOnly) check(word);
  else
    for (const char* word : kEnglishOnly) check(word);
  return found;
}

class ScreensE2E : public ProgramTest, public ::testing::WithParamInterface<Language> {
 protected:
  void startIn(const Language& language) {
    Settings settings = firstStartSettings();
    settings.Language = language.setting;
    settings.ExerciseLanguage = language.setting;
    settings.Background = 1;
    settings.RecordScores = 2;
    settings.ReadTime = 1;
    settings.CharLayout = 2;
    settings.CharX2 = 2;
    settings.WordX2 = 2;
    writeDataFile("setup.txt", formatSettingsFile(settings, ScoreTable{}));
    startProgram();
  }
  void backToMenu(const char* formName) {
    rt().hide(rt().form(formName));
    require(waitFor([&] { return isActive(MainMenu::kName); }), "the menu did not come back");
  }
  // One window as it is now, maximised, at its design size and (with a picture
  // behind it) in a 3:2 window: a screenshot of each and its captions checked.
  void look(const char* formName, const std::string& screen, bool picture = false) {
    const std::string prefix = std::string(GetParam().name) + "-" + screen;
    checkNoPlaceholders(prefix);
    checkOneLanguage(window(formName), prefix);
    checkCaptions(formName, prefix + " maximised");
    screenshot(formName, prefix + "-1920x1080.png");
    atSize(formName, designSize(formName), [&] {
      checkCaptions(formName, prefix + " at the design size");
      screenshot(formName, prefix + "-design-size.png");
    });
    if (picture) atSize(formName, QSize(1500, 1000), [&] { screenshot(formName, prefix + "-1500x1000.png"); });
  }
  // The window's title and every caption and text it shows are in the tour's
  // language (the material is too: both languages are set alike).
  void checkOneLanguage(QWidget* w, const std::string& where) {
    ASSERT_NE(w, nullptr) << where;
    std::vector<std::pair<std::string, QString>> shown = {{"title", w->windowTitle()}};
    for (QWidget* child : w->findChildren<QWidget*>()) {
      if (!child->isVisible() || child->window() != w) continue;
      if (auto* button = qobject_cast<QAbstractButton*>(child)) shown.push_back({"button", button->text()});
      if (auto* label = qobject_cast<QLabel*>(child)) shown.push_back({"label", label->text()});
      if (auto* line = qobject_cast<QLineEdit*>(child)) shown.push_back({"box", line->text()});
      if (auto* edit = qobject_cast<QPlainTextEdit*>(child)) shown.push_back({"text", edit->toPlainText()});
    }
    for (const auto& [kind, text] : shown)
      for (const std::string& word : otherLanguageWords(text, GetParam().setting))
        ADD_FAILURE() << where << ": the " << kind << " \"" << text.left(80).toStdString() << "\" shows \"" << word
                      << "\"";
  }
  void checkCaptions(const char* formName, const std::string& where) {
    SCOPED_TRACE(where);
    for (const std::string& caption : captionsCheck(formName)) ADD_FAILURE() << caption << " does not fit";
  }
};

TEST_P(ScreensE2E, EveryScreenLooksFinished) {
  startIn(GetParam());
  look(MainMenu::kName, "menu", true);

  openFromMenu("Recogspan", RecognitionSpan::kName);
  look(RecognitionSpan::kName, "span", true);
  backToMenu(RecognitionSpan::kName);

  openFromMenu("CharRec", CharacterRecognition::kName);
  {
    // The target is not one more answer, even where it stands just beside them.
    auto* target = widget<QPushButton>(CharacterRecognition::kName, "Command2");
    auto* answer = widget<QPushButton>(CharacterRecognition::kName, "Command6");
    EXPECT_NE(target->palette().color(QPalette::Button), answer->palette().color(QPalette::Button));
    EXPECT_TRUE(target->font().bold());
    EXPECT_FALSE(target->isEnabled());
  }
  look(CharacterRecognition::kName, "charrec-right-x2", true);
  backToMenu(CharacterRecognition::kName);

  click(MainMenu::kName, "WRecog");
  {
    // The clock shows the time from the moment the window opens, long before its first tick.
    const QString clock = widget<QLabel>(WordRecognition::kName, "Label1")->text();
    EXPECT_TRUE(QRegularExpression("\\d[:.]\\d\\d").match(clock).hasMatch()) << clock.toStdString();
  }
  ASSERT_TRUE(waitFor([&] { return isActive(WordRecognition::kName); }));
  {
    // Between the two rows of "X 2", the target word stands in the middle of its
    // label, as the button captions stand in theirs.
    auto* target = widget<QLabel>(WordRecognition::kName, "Label3");
    EXPECT_TRUE(target->alignment() & Qt::AlignVCenter);
    EXPECT_TRUE(target->alignment() & Qt::AlignHCenter);
  }
  look(WordRecognition::kName, "wordrec-x2", true);
  backToMenu(WordRecognition::kName);

  openFromMenu("Sreading", AboutSpeedReading::kName);
  click(AboutSpeedReading::kName, "Command6");
  look(AboutSpeedReading::kName, "help", true);
  window(AboutSpeedReading::kName)->close();
  ASSERT_TRUE(waitFor([&] { return isActive(MainMenu::kName); }));

  openFromMenu("Setup", SetupScreen::kName);
  look(SetupScreen::kName, "setup", true);
  {
    // The current choice looks chosen beside its 12-point bold: a face tinted
    // towards blue inside a darker border ("1 letter" chosen, "2 letters" not).
    const QImage chosen = widget(SetupScreen::kName, "Command1")->grab().toImage();
    const QImage plain = widget(SetupScreen::kName, "Command2")->grab().toImage();
    const QColor chosenFace = chosen.pixelColor(6, chosen.height() / 2);
    const QColor plainFace = plain.pixelColor(6, plain.height() / 2);
    EXPECT_GT(chosenFace.blue() - chosenFace.red(), plainFace.blue() - plainFace.red() + 20);
    EXPECT_LT(chosen.pixelColor(1, chosen.height() / 2).lightness(),
              plain.pixelColor(1, plain.height() / 2).lightness() - 40);
  }
  click(SetupScreen::kName, "TrainingOptions");
  ASSERT_TRUE(waitFor([&] { return isActive(TrainingOptionsWindow::kName); }));
  look(TrainingOptionsWindow::kName, "training-options");
  window(TrainingOptionsWindow::kName)->close();
  ASSERT_TRUE(waitFor([&] { return isActive(SetupScreen::kName); }));
  window(SetupScreen::kName)->close();
  ASSERT_TRUE(waitFor([&] { return isActive(MainMenu::kName); }));

  openFromMenu("ScoreSum", ScoreSummary::kName);
  look(ScoreSummary::kName, "scores");
  click(ScoreSummary::kName, "ProgressButton");
  ASSERT_TRUE(waitFor([&] { return program().progressWindow() && program().progressWindow()->isVisible(); }));
  checkOneLanguage(program().progressWindow(), std::string(GetParam().name) + "-progress");
  program().progressWindow()->close();
  backToMenu(ScoreSummary::kName);

  // Mind Imaging: the board after its first answer, with the choice mark, the
  // sentence window behind it, and after six steps the question window.
  click(MainMenu::kName, "MindI");
  ASSERT_TRUE(isActive(MindBoard::kName));
  MindBoard& board = rt().form<MindBoard>();
  MindState& mind = board.mind();
  look(SentenceWindow::kName, "mind-sentence");
  click(MindBoard::kName, board.slot(mind.TargetSlots[mind.step()]).name());
  look(MindBoard::kName, "mind-board");
  for (int step = 1; step <= 6; ++step) {
    const int k = mind.step();
    if (step > 1) click(MindBoard::kName, board.slot(mind.TargetSlots[k]).name());
    click(MindBoard::kName, board.wordButton(mind.TargetButton).name());
  }
  ASSERT_TRUE(isActive(WhoBuys::kName));
  {
    // The question window opens at the board's scale, at its design place
    // relative to the board as far as the screen holds it whole.
    auto* boardWindow = dynamic_cast<view::FormWindow*>(window(MindBoard::kName));
    auto* questionWindow = dynamic_cast<view::FormWindow*>(window(WhoBuys::kName));
    ASSERT_NE(boardWindow, nullptr);
    ASSERT_NE(questionWindow, nullptr);
    const Form& question = rt().form(WhoBuys::kName);
    const double factor = boardWindow->scale().factor;
    EXPECT_NEAR(questionWindow->scale().factor, factor, 0.02);
    EXPECT_NEAR(questionWindow->width(), question.width / 15.0 * factor, 2);
    const QPointF offset(question.left - board.left, question.top - board.top);
    QPoint expected = boardWindow->mapToGlobal((boardWindow->scale().origin + offset / 15.0 * factor).toPoint());
    const QRect area = questionWindow->screen()->availableGeometry();
    expected.setX(std::clamp(expected.x(), area.left(), area.right() - questionWindow->width()));
    expected.setY(std::clamp(expected.y(), area.top(), area.bottom() - questionWindow->height()));
    const QPoint actual = questionWindow->frameGeometry().topLeft();
    EXPECT_NEAR(actual.x(), expected.x(), 1);
    EXPECT_NEAR(actual.y(), expected.y(), 1);
  }
  look(WhoBuys::kName, "mind-question");
  EXPECT_TRUE(messages.empty()) << messages.front();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreensE2E, ::testing::Values(Language{"en", 1}, Language{"fr", 2}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk::e2e
