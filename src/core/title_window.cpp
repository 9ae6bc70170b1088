#include "core/title_window.h"

#include "core/colors.h"

namespace sk {

TitleWindow::TitleWindow(Runtime& runtime) : Form(runtime, kName) {
  place(1785, 1860, 6105, 4605);
  borderStyle = BorderStyle::FixedToolWindow;
  minMaxButtons = false;
  showInTaskbar = false;
  enabled = false;
  backColor = kWhite;           // the system window colour
  storedPicture = "title.bmp";  // the title artwork
}

}  // namespace sk
