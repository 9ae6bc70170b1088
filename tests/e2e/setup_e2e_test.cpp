#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "setup/setup_screen.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

class SetupE2E : public ProgramTest {
 protected:
  std::string text(const char* control) {
    if (auto* b = widget<QPushButton>(SetupScreen::kName, control)) return b->text().toStdString();
    if (auto* l = widget<QLabel>(SetupScreen::kName, control)) return l->text().toStdString();
    return "(no " + std::string(control) + ")";
  }
  // Clicks into a number box (which blanks it) and types like a person.
  void typeInto(const char* box, const char* keys) {
    auto* edit = widget<QLineEdit>(SetupScreen::kName, box);
    require(edit != nullptr, std::string("no number box ") + box);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    QTest::keyClicks(edit, keys);
    QCoreApplication::processEvents();
  }
  // Every caption fits its button or label at the font the view chose.
  void expectCaptionsFit(const char* language) {
    for (QPushButton* b : window(SetupScreen::kName)->findChildren<QPushButton*>()) {
      // Line by line as painted: a long caption takes a second line before it shrinks.
      for (const QString& line : dynamic_cast<view::ButtonView&>(*b).shownText().split('\n'))
        EXPECT_LE(b->fontMetrics().horizontalAdvance(line), b->width() - 4)
            << language << ": " << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\"";
    }
    for (QLabel* l : window(SetupScreen::kName)->findChildren<QLabel*>()) {
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
          << language << ": " << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
      EXPECT_LE(l->fontMetrics().height(), l->height()) << language << ": " << l->objectName().toStdString();
    }
  }
  void screenshots(const std::string& language) {
    screenshot(SetupScreen::kName, "setup-" + language + "-1920x1080.png");
    screenshotAtDesignSize(SetupScreen::kName, "setup-" + language + "-design-size.png");
  }
};

TEST_F(SetupE2E, OptionsAndTheInterfaceLanguageReachTheMenuAndTheSettingsFile) {
  startProgram();
  click(MainMenu::kName, "Setup");
  ASSERT_TRUE(waitFor([this] { return isActive(SetupScreen::kName); }));
  QWidget* setup = window(SetupScreen::kName);
  EXPECT_TRUE(setup->isMaximized());
  EXPECT_EQ(setup->windowTitle().toStdString(), "Setup");
  EXPECT_EQ(text("Label1"), "Recognition Span");
  EXPECT_EQ(text("Command32"), "Reset");

  click(SetupScreen::kName, "Command3");   // 3 letters
  click(SetupScreen::kName, "Command26");  // Recognition Span "X 2"
  click(SetupScreen::kName, "Command8");   // vertical layout
  click(SetupScreen::kName, "Command21");  // technical background
  click(SetupScreen::kName, "Command17");  // reader 2
  click(SetupScreen::kName, "Command15");  // text size "16"
  typeInto("Text2", "2000");
  typeInto("Text3", "2.5");
  EXPECT_EQ(widget<QLineEdit>(SetupScreen::kName, "Text2")->text().toStdString(), "1000");
  EXPECT_EQ(widget<QLineEdit>(SetupScreen::kName, "Text3")->text().toStdString(), " 2.5");
  auto* chosen = widget<QPushButton>(SetupScreen::kName, "Command3");
  EXPECT_TRUE(chosen->font().bold());
  EXPECT_GT(chosen->font().pixelSize(), widget<QPushButton>(SetupScreen::kName, "Command1")->font().pixelSize());
  expectCaptionsFit("English");
  screenshots("en");

  click(SetupScreen::kName, "Command34");  // " English": the interface turns French
  EXPECT_EQ(text("Label1"), "Empan de reconnaissance");
  EXPECT_EQ(text("Command32"), "Remise à zéro");
  EXPECT_EQ(text("Command34"), "Anglais");  // the interface's word for English
  EXPECT_FALSE(widget<QPushButton>(SetupScreen::kName, "Command34")->font().bold());
  expectCaptionsFit("French");
  screenshots("fr");

  setup->close();
  ASSERT_TRUE(waitFor([this] { return isActive(MainMenu::kName); }));
  EXPECT_FALSE(rt().isLoaded(SetupScreen::kName));
  EXPECT_EQ(widget<QPushButton>(MainMenu::kName, "Setup")->text().toStdString(), "Réglages");
  EXPECT_EQ(widget<QPushButton>(MainMenu::kName, "Recogspan")->text().toStdString(), "Empan de reconnaissance");
  EXPECT_TRUE(messages.empty()) << messages.front();

  closeProgram();
  Settings saved;
  ScoreTable scores;
  ASSERT_FALSE(parseSettingsFile(readDataFile("setup.txt"), saved, scores).malformed());
  EXPECT_EQ(saved.SpanLength, 3);
  EXPECT_EQ(saved.SpanX2, 2);
  EXPECT_EQ(saved.CharLayout, 3);
  EXPECT_EQ(saved.Background, 3);
  EXPECT_EQ(saved.Reader, 2);
  EXPECT_EQ(saved.FontChoice, 3);
  EXPECT_EQ(saved.Repetitions, 100);
  EXPECT_EQ(saved.ReadTime, 2.5);
  EXPECT_EQ(saved.Language, 2);
}

// The style keeps a bitmap of each button face it has drawn, at the screen's
// pixels. Once the program shows its windows, that store keeps no more than a
// window's worth: faces drawn later push the oldest out instead of piling up.
using StyleCacheE2E = ProgramTest;

TEST_F(StyleCacheE2E, TheStyleKeepsAtMostAWindowsWorthOfDrawnButtonFaces) {
  startProgram();
  openFromMenu("Setup", SetupScreen::kName);
  pause(300);
  // Sixteen faces of 256 kB each, as a window full of large buttons at scale 2 draws.
  constexpr int kFaces = 16;
  for (int i = 0; i < kFaces; ++i) {
    QPixmap face(256, 256);
    face.fill(Qt::gray);
    QPixmapCache::insert(QStringLiteral("probe-face-%1").arg(i), face);
  }
  int kept = 0;
  for (int i = 0; i < kFaces; ++i) {
    QPixmap found;
    if (QPixmapCache::find(QStringLiteral("probe-face-%1").arg(i), &found)) ++kept;
  }
  EXPECT_GE(kept, 1) << "the faces last drawn are kept";
  EXPECT_LE(kept * 256, 1536) << kept << " faces of 256 kB kept: more than 1.5 MB";
  QPixmapCache::clear();
}

}  // namespace
}  // namespace sk::e2e
