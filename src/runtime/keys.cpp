/*
 * Turns an answer key into the short label shown as its hint. Digits and letters appear as
 * themselves, arrow keys as arrow symbols, and Escape as "Esc".
 */
#include "runtime/keys.h"

namespace sk {

std::string keyHintText(Key key) {
  switch (key) {
    case Key::Digit1:
      return "1";
    case Key::Digit2:
      return "2";
    case Key::Digit3:
      return "3";
    case Key::Digit4:
      return "4";
    case Key::Digit5:
      return "5";
    case Key::Digit6:
      return "6";
    case Key::Digit7:
      return "7";
    case Key::Digit8:
      return "8";
    case Key::Digit9:
      return "9";
    case Key::Digit0:
      return "0";
    case Key::Q:
      return "Q";
    case Key::W:
      return "W";
    case Key::E:
      return "E";
    case Key::A:
      return "A";
    case Key::S:
      return "S";
    case Key::D:
      return "D";
    case Key::Left:
      return "\u2190";
    case Key::Down:
      return "\u2193";
    case Key::Right:
      return "\u2192";
    case Key::Escape:
      return "Esc";
    case Key::Other:
      break;
  }
  // Key::Other and any value not listed above end here, which gives an empty hint.
  return {};
}

}  // namespace sk
