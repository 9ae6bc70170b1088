// The keyboard focus on a real desktop: Tab (pressed on the X server, as a
// person presses it) reaches every control of every window that the keyboard
// can use, and the focused control is marked by a ring at least 2 px wide whose
// colour stands out on whatever lies behind it. Checked on the window's own
// pixels, with the ring and without it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>
#include <functional>
#include <set>

#include "core/main_menu.h"
#include "e2e/desktop.h"
#include "e2e/harness.h"
#include "help/about_speed_reading.h"
#include "mind/mind_board.h"
#include "scores/score_summary.h"
#include "setup/setup_screen.h"
#include "setup/training_options_window.h"
#include "span/recognition_span.h"
#include "view/focus_ring.h"

namespace sk::e2e {
namespace {

double luminance(QRgb c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool near(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) <= 8 && std::abs(qGreen(a) - b.green()) <= 8 && std::abs(qBlue(a) - b.blue()) <= 8;
}

// What the pixels around one focused control show.
struct RingLook {
  int samples = 0;
  int drawn = 0;        // the two bands, each 2 px, in their colours
  int standingOut = 0;  // one of the bands contrasts 3:1 or more with what lies behind it
};

// Walks the control's outline (every few pixels of each side) and looks at the
// pixels 1 to 4 px outside it, with the ring (on) and without it (off).
RingLook lookAround(const QImage& on, const QImage& off, const QRect& control) {
  RingLook look;
  const int band = view::kFocusRingBand;
  const auto inside = [&](QPoint p) { return on.rect().contains(p); };
  const auto side = [&](QPoint start, QPoint along, QPoint outward, int length) {
    for (int i = 2; i < length - 2; i += 3) {
      const QPoint base = start + along * i;
      bool whole = true;
      for (int d = 1; d <= 2 * band; ++d) whole = whole && inside(base + outward * d);
      if (!whole) continue;
      ++look.samples;
      bool drawn = true;
      for (int d = 1; d <= band; ++d) drawn = drawn && near(on.pixel(base + outward * d), view::kFocusRingInner);
      for (int d = band + 1; d <= 2 * band; ++d)
        drawn = drawn && near(on.pixel(base + outward * d), view::kFocusRingOuter);
      look.drawn += drawn;
      const QRgb innerBehind = off.pixel(base + outward * 1);
      const QRgb outerBehind = off.pixel(base + outward * (2 * band));
      look.standingOut += contrast(view::kFocusRingInner.rgb(), innerBehind) >= 3.0 ||
                          contrast(view::kFocusRingOuter.rgb(), outerBehind) >= 3.0;
    }
  };
  const QRect r = control;
  // From each edge's own pixels outwards: 1 and 2 px out the inner band, 3 and 4 the outer one.
  side(r.topLeft(), {1, 0}, {0, -1}, r.width());
  side(r.bottomLeft(), {1, 0}, {0, 1}, r.width());
  side(r.topLeft(), {0, 1}, {-1, 0}, r.height());
  side(r.topRight(), {0, 1}, {1, 0}, r.height());
  return look;
}

class FocusE2E : public ProgramTest {
 protected:
  bool inFront(const std::string& formName) {
    QWidget* w = window(formName);
    return isActive(formName) && w && QApplication::activeWindow() == w;
  }
  // Tabs through the window with the X server's Tab key until the focus comes
  // round again; checks the ring at each stop and returns the controls reached.
  std::set<std::string> tabThrough(const std::string& formName, const std::string& shot) {
    std::set<std::string> reached;
    QWidget* w = window(formName);
    require(w != nullptr, formName + " has no window");
    require(waitFor([&] { return inFront(formName); }), formName + " is not in front");
    auto* ring = dynamic_cast<view::FocusRing*>(w->findChild<QWidget*>("FocusRing", Qt::FindDirectChildrenOnly));
    require(ring != nullptr, formName + " has no focus ring");
    for (int press = 0; press < 60; ++press) {
      QWidget* before = QApplication::focusWidget();
      require(runCommand({"xdotool", "key", "Tab"}).has_value(), "xdotool could not press Tab");
      if (!waitFor(
              [&] { return QApplication::focusWidget() != before && ring->target() == QApplication::focusWidget(); },
              3000)) {
        ADD_FAILURE() << formName << ": Tab did not move a ringed focus from "
                      << (before ? before->objectName().toStdString() : "nothing");
        break;
      }
      QWidget* focused = QApplication::focusWidget();
      // The control as the runtime names it (a text box's editor carries its name too).
      const std::string name = focused->objectName().toStdString();
      if (!reached.insert(name).second) break;  // round again
      pause(30);
      const QImage on = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
      ring->hide();
      const QImage off = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
      ring->show();
      const QRect where(focused->mapTo(w, QPoint(0, 0)), focused->size());
      const RingLook look = lookAround(on, off, where);
      SCOPED_TRACE(formName + "." + name);
      EXPECT_GT(look.samples, 8);
      EXPECT_GE(look.drawn, look.samples * 95 / 100) << "a ring of 2 + 2 px all round";
      EXPECT_GE(look.standingOut, look.samples * 95 / 100) << "a ring that stands out on what is behind it";
      if (reached.size() == 1) on.save(QString::fromStdString((screenshotDir() / shot).string()), "PNG");
    }
    return reached;
  }
  // The controls of a form that the keyboard can use, by name.
  std::set<std::string> keyboardControls(const std::string& formName) {
    std::set<std::string> names;
    for (const Control* c : rt().form(formName).controls()) {
      if (!c->visible || !c->enabled || !c->tabStop) continue;
      const bool usable = c->kind() == ControlKind::Button || (c->kind() == ControlKind::PictureBox && c->onClick) ||
                          (c->kind() == ControlKind::TextBox &&
                           (!static_cast<const TextBox*>(c)->multiLine || static_cast<const TextBox*>(c)->locked));
      if (usable) names.insert(c->name());
    }
    return names;
  }
  void expectEveryControlReached(const std::string& formName, const std::string& shot) {
    const std::set<std::string> reached = tabThrough(formName, shot);
    for (const std::string& name : keyboardControls(formName))
      EXPECT_TRUE(reached.count(name)) << formName << "." << name << " is never reached with Tab";
  }
};

TEST_F(FocusE2E, TabReachesEveryControlAndARingShowsIt) {
  startProgram();
  app().settings.ReadTime = 1;
  require(waitFor([&] { return inFront(MainMenu::kName); }), "the menu is not in front");
  expectEveryControlReached(MainMenu::kName, "focus-menu.png");

  openFromMenu("Setup", SetupScreen::kName);
  expectEveryControlReached(SetupScreen::kName, "focus-setup.png");
  click(SetupScreen::kName, "TrainingOptions");
  expectEveryControlReached(TrainingOptionsWindow::kName, "focus-training-options.png");
  rt().userClose(rt().form(TrainingOptionsWindow::kName));
  rt().userClose(rt().form(SetupScreen::kName));

  openFromMenu("Sreading", AboutSpeedReading::kName);
  click(AboutSpeedReading::kName, "Command6");
  expectEveryControlReached(AboutSpeedReading::kName, "focus-help.png");
  rt().userClose(rt().form(AboutSpeedReading::kName));

  openFromMenu("ScoreSum", ScoreSummary::kName);
  expectEveryControlReached(ScoreSummary::kName, "focus-scores.png");
  rt().userClose(rt().form(ScoreSummary::kName));

  openFromMenu("Recogspan", RecognitionSpan::kName);
  expectEveryControlReached(RecognitionSpan::kName, "focus-span.png");
  rt().userClose(rt().form(RecognitionSpan::kName));

  ASSERT_TRUE(waitFor([&] { return inFront(MainMenu::kName); }));
  click(MainMenu::kName, "MindI");
  ASSERT_TRUE(waitFor([&] { return isActive(MindBoard::kName); }, 15000));
  expectEveryControlReached(MindBoard::kName, "focus-board.png");
  EXPECT_TRUE(messages.empty());
  closeProgram();
}

// The window's place in the window manager's stacking order, bottom first (-1 when it is not there).
int stackingPlace(const QWidget& window) {
  const std::optional<std::string> list = runCommand({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
  if (!list) return -1;
  const QStringList ids = QString::fromStdString(*list).section('#', 1).split(',', Qt::SkipEmptyParts);
  for (int i = 0; i < ids.size(); ++i)
    if (ids[i].trimmed().toULongLong(nullptr, 16) == window.winId()) return i;
  return -1;
}

TEST_F(FocusE2E, TrainingOptionsIsADialogThatStaysInFrontOfSetup) {
  startProgram();
  // As a person does: each click once its window is on screen and in front.
  ASSERT_TRUE(waitFor([&] { return inFront(MainMenu::kName); }));
  openFromMenu("Setup", SetupScreen::kName);
  ASSERT_TRUE(waitFor([&] { return inFront(SetupScreen::kName); }));
  click(SetupScreen::kName, "TrainingOptions");
  ASSERT_TRUE(waitFor([&] { return inFront(TrainingOptionsWindow::kName); }));
  QWidget* options = window(TrainingOptionsWindow::kName);
  QWidget* setup = window(SetupScreen::kName);
  EXPECT_FALSE(options->windowFlags() & Qt::WindowMaximizeButtonHint);
  // A click on Setup, where the dialog does not cover it, brings Setup to the
  // front for the program, but the dialog stays above it on the screen.
  QWidget* beside = widget(SetupScreen::kName, "Command7");  // the layout "Right", at the window's left
  ASSERT_FALSE(options->frameGeometry().contains(beside->mapToGlobal(beside->rect().center())));
  const QPoint at = beside->mapToGlobal(beside->rect().center());
  ASSERT_TRUE(runCommand({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"}));
  ASSERT_TRUE(waitFor([&] { return app().settings.CharLayout == 2 && isActive(SetupScreen::kName); }));
  pause(500);
  EXPECT_GT(stackingPlace(*options), stackingPlace(*setup));
  EXPECT_GE(stackingPlace(*setup), 0);
  closeProgram();
}

}  // namespace
}  // namespace sk::e2e
