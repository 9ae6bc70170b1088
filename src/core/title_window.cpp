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
  // Below the rule under the product name, across the whole window.
  Tagline.place(0, 3660, 6105, 540);
  Tagline.alignment = Alignment::Center;
  Tagline.font.size = 14.25;
  Tagline.foreColor = kTaglineBlue;
}

}  // namespace sk
