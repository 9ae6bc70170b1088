// What a screen reader learns from the program over a real AT-SPI bus (a
// session bus of the test's own, the accessibility bus the desktop starts on it,
// the program with its accessibility bridge on): the choice and toggle buttons
// of Setup and Training options say whether they are checked, each number box
// is named by its label, and a flashed target has no name while it is blank.
// The accessible objects are read by a small pyatspi script, as a screen
// reader reads them, and matched to the widgets by their place on the screen.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <optional>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "setup/setup_screen.h"
#include "setup/training_options_window.h"
#include "span/recognition_span.h"
#include "view/control_widgets.h"

namespace sk::e2e {
namespace {

struct Accessible {
  std::string role;
  std::string name;
  bool checked = false;
  QRect rect;
};

class AtSpiE2E : public ProgramTest {
 protected:
  // Acts once the window manager has the window in front, as a person does: a
  // click before that could meet a late confirmation of the window before.
  void waitInFront(const char* formName) {
    require(waitFor([&] { return isActive(formName) && QApplication::activeWindow() == window(formName); }),
            std::string(formName) + " is not in front");
  }
  // Every accessible object of this program, as the bus tells them now.
  std::vector<Accessible> accessibles() {
    QProcess reader;
    reader.start(SKIMTRAK_SYSTEM_PYTHON, {SKIMTRAK_ATSPI_TREE, QCoreApplication::applicationName()});
    // The program answers the reader's questions from its event loop: keep it running.
    require(waitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000), "the AT-SPI reader hangs");
    require(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0,
            "the AT-SPI reader failed: " + reader.readAllStandardError().toStdString());
    std::vector<Accessible> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
      const QJsonObject o = v.toObject();
      const QJsonArray r = o["rect"].toArray();
      out.push_back({o["role"].toString().toStdString(), o["name"].toString().toStdString(), o["checked"].toBool(),
                     QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt())});
    }
    require(!out.empty(), "the AT-SPI reader found nothing");
    return out;
  }
  // The accessible object standing where the widget stands on the screen, of
  // one of the roles. (A button that shows a choice is a check box to Qt's
  // bridge: a role that has a checked state.)
  static std::optional<Accessible> at(const std::vector<Accessible>& all, const QWidget& widget,
                                      std::initializer_list<const char*> roles) {
    const QRect place(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    for (const Accessible& a : all) {
      const bool sameRole = std::any_of(roles.begin(), roles.end(), [&](const char* r) { return a.role == r; });
      const QRect d(a.rect.topLeft() - place.topLeft(), a.rect.bottomRight() - place.bottomRight());
      if (sameRole && std::abs(d.left()) <= 2 && std::abs(d.top()) <= 2 && std::abs(d.width()) <= 2 &&
          std::abs(d.height()) <= 2)
        return a;
    }
    return std::nullopt;
  }
  // Each button of the form that shows a choice is told as checked exactly when it shows the current one.
  void expectCheckedStates(const char* formName) {
    const std::vector<Accessible> all = accessibles();
    int choices = 0;
    for (const Control* c : rt().form(formName).controls()) {
      const auto* b = dynamic_cast<const Button*>(c);
      if (!b || !b->chosen || !b->visible) continue;
      ++choices;
      const auto* w = widget(formName, b->name());
      const auto found = at(all, *w, {"check box", "radio button", "toggle button"});
      if (!found) {
        std::string named;
        for (const Accessible& a : all)
          if (a.name == b->caption)
            named += " " + a.role + "@" + std::to_string(a.rect.x()) + "," + std::to_string(a.rect.y()) + " " +
                     std::to_string(a.rect.width()) + "x" + std::to_string(a.rect.height());
        const QRect place(w->mapToGlobal(QPoint(0, 0)), w->size());
        ADD_FAILURE() << formName << "." << b->name() << " at " << place.x() << "," << place.y() << " " << place.width()
                      << "x" << place.height() << " is not on the accessibility bus; named so:" << named;
        continue;
      }
      EXPECT_EQ(found->checked, *b->chosen) << b->name() << " \"" << b->caption << "\"";
      EXPECT_EQ(found->name, b->caption) << b->name();
    }
    EXPECT_GE(choices, 4) << formName;
  }
  void expectNamedBoxes(const char* formName, const std::vector<std::pair<const char*, const char*>>& boxes) {
    const std::vector<Accessible> all = accessibles();
    for (const auto& [box, label] : boxes) {
      auto* editor = widget<QLineEdit>(formName, box);
      ASSERT_NE(editor, nullptr) << box;
      const auto found = at(all, *editor, {"text", "entry"});
      ASSERT_TRUE(found) << box << " is not on the accessibility bus";
      const auto* caption = static_cast<const Label*>(rt().form(formName).findControl(label));
      EXPECT_EQ(found->name, QString::fromStdString(caption->caption).trimmed().toStdString()) << box;
      EXPECT_FALSE(found->name.empty()) << box;
    }
  }
};

TEST_F(AtSpiE2E, SetupAndTrainingOptionsTellCheckedStatesAndNameTheirBoxes) {
  startProgram();
  waitInFront(MainMenu::kName);
  openFromMenu("Setup", SetupScreen::kName);
  waitInFront(SetupScreen::kName);
  expectCheckedStates(SetupScreen::kName);
  expectNamedBoxes(SetupScreen::kName, {{"Text1", "Label5"}, {"Text2", "Label7"}, {"Text3", "Label8"}});
  // A click changes what the bus tells.
  click(SetupScreen::kName, "Command26");
  click(SetupScreen::kName, "Command3");
  expectCheckedStates(SetupScreen::kName);

  click(SetupScreen::kName, "TrainingOptions");
  waitInFront(TrainingOptionsWindow::kName);
  click(TrainingOptionsWindow::kName, "Flash");
  expectCheckedStates(TrainingOptionsWindow::kName);
  expectNamedBoxes(TrainingOptionsWindow::kName, {{"Exposure", "ExposureCaption"}});
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

TEST_F(AtSpiE2E, AFlashedTargetHasNoNameWhileItIsBlank) {
  startProgram();
  app().options.flash = true;
  app().options.exposureMs = 100;
  waitInFront(MainMenu::kName);
  openFromMenu("Recogspan", RecognitionSpan::kName);
  auto* target = widget<view::ButtonView>(RecognitionSpan::kName, "Command3");
  ASSERT_TRUE(waitFor([&] { return target->captionHidden(); }, 3000));
  const std::vector<Accessible> all = accessibles();
  ASSERT_TRUE(target->captionHidden());
  for (const char* name : {"Command3", "Command4"}) {
    const auto found = at(all, *widget(RecognitionSpan::kName, name), {"push button"});
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->name, "") << name << " tells the hidden letters";
  }
  // The answers keep their names: the letters are there to be chosen.
  for (const char* name : {"Command1", "Command5", "Command6"}) {
    const auto found = at(all, *widget(RecognitionSpan::kName, name), {"push button"});
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->name, static_cast<const Button*>(rt().form(RecognitionSpan::kName).findControl(name))->caption);
  }
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
