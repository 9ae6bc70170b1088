#include "core/title_window.h"

namespace sk {

TitleWindow::TitleWindow(Runtime& runtime) : Form(runtime, kName) {
  place(1785, 1860, 6105, 4605);
  borderStyle = BorderStyle::FixedToolWindow;
  minMaxButtons = false;
  showInTaskbar = false;
  enabled = false;
  backColor = rgb(255, 255, 255);
  picture = kArtwork;
}

}  // namespace sk
