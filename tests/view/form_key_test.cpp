// The key of the forms a key press stands for, from key events as X gives them:
// the Qt key of the layout, the modifiers and the X key code as native scan code.
#include <gtest/gtest.h>

#include <QInputDevice>
#include <QKeyEvent>
#include <ostream>

#include "view/form_window.h"

namespace sk::view {
namespace {

struct Case {
  const char* name;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  quint32 keyCode;  // X key code: 10 to 19 is the digit row from 1 to 0
  const char* text;
  Key expected;
  friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }
};

class FormKey : public testing::TestWithParam<Case> {};

TEST_P(FormKey, OfAKeyEvent) {
  const Case& c = GetParam();
  // A keyboard of the test's own: without an application, Qt would make a default one and never free it.
  const QInputDevice keyboard("keyboard", 3, QInputDevice::DeviceType::Keyboard);
  const QKeyEvent press(QEvent::KeyPress, c.qtKey, c.modifiers, c.keyCode, 0, 0, QString::fromUtf8(c.text), false, 1,
                        &keyboard);
  EXPECT_EQ(formKey(press.key(), press.modifiers(), press.nativeScanCode()), c.expected);
}

constexpr auto kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Cases, FormKey,
    testing::Values(
        // A French keyboard's digit row without Shift: no digit in the event, only the key's place.
        Case{"AzertyAmpersandIs1", Qt::Key_Ampersand, kNone, 10, "&", Key::Digit1},
        Case{"AzertyEacuteIs2", Qt::Key_Eacute, kNone, 11, "é", Key::Digit2},
        Case{"AzertyQuoteIs3", Qt::Key_QuoteDbl, kNone, 12, "\"", Key::Digit3},
        Case{"AzertyApostropheIs4", Qt::Key_Apostrophe, kNone, 13, "'", Key::Digit4},
        Case{"AzertyParenLeftIs5", Qt::Key_ParenLeft, kNone, 14, "(", Key::Digit5},
        Case{"AzertyMinusIs6", Qt::Key_Minus, kNone, 15, "-", Key::Digit6},
        Case{"AzertyEgraveIs7", Qt::Key_Egrave, kNone, 16, "è", Key::Digit7},
        Case{"AzertyUnderscoreIs8", Qt::Key_Underscore, kNone, 17, "_", Key::Digit8},
        Case{"AzertyCcedillaIs9", Qt::Key_Ccedilla, kNone, 18, "ç", Key::Digit9},
        Case{"AzertyAgraveIs0", Qt::Key_Agrave, kNone, 19, "à", Key::Digit0},
        // The same row with Shift, and other keyboards: the digit itself.
        Case{"AzertyShifted1", Qt::Key_1, Qt::ShiftModifier, 10, "1", Key::Digit1},
        Case{"QwertyDigit7", Qt::Key_7, kNone, 16, "7", Key::Digit7},
        Case{"KeypadDigit4", Qt::Key_4, Qt::KeypadModifier, 83, "4", Key::Digit4},
        // The keys on either side of the row, and the row with Ctrl or Alt, answer nothing.
        Case{"AzertySuperscriptTwoBeforeTheRow", Qt::Key_twosuperior, kNone, 49, "²", Key::Other},
        Case{"AzertyParenRightAfterTheRow", Qt::Key_ParenRight, kNone, 20, ")", Key::Other},
        Case{"AzertyEqualAfterTheRow", Qt::Key_Equal, kNone, 21, "=", Key::Other},
        Case{"CtrlWithTheRow", Qt::Key_Ampersand, Qt::ControlModifier, 10, "", Key::Other},
        Case{"AltWithTheRow", Qt::Key_Eacute, Qt::AltModifier, 11, "", Key::Other},
        Case{"CtrlWithADigit", Qt::Key_3, Qt::ControlModifier, 12, "", Key::Other}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk::view
