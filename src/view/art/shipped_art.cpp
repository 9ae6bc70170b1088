/*
 * Keeps the list of pictures the program can draw itself, finds one by file name regardless of
 * ASCII letter case, and paints one into an image of any pixel size. The list is built on the
 * first call and kept for the rest of the run, so the pointer a lookup returns stays valid.
 * drawnImage scales the painter from the picture's own size to the requested pixels, so each paint
 * function draws in its own coordinates whatever the output size.
 */
#include "view/art/shipped_art.h"

#include <algorithm>

#include "view/art/painting.h"

namespace sk::art {

const std::vector<ShippedArt>& shippedArt() {
  static const std::vector<ShippedArt> pictures = {
      {"bknat1.bmp", kBackgroundSize, paintLandscape, 2, 11, false},
      {"bknat.bmp", kBackgroundSize, paintFadedLandscape, 2, 11, false},
      {"emptey.bmp", kBackgroundSize, paintPlainPaper, 3, 23, false},
      {"bktec2.bmp", kBackgroundSize, paintMenuBlueprint, 0, 0, false},
      {"bktec.bmp", kBackgroundSize, paintFadedBlueprint, 0, 0, false},
      {"title.bmp", kTitleSize, paintTitleArt, 0, 0, true},
      {"setupcar.bmp", kBackgroundSize, paintSetupCar, 1, 31, true},
      {"helpbg.bmp", kBackgroundSize, paintHelpBackground, 2, 41, true},
  };
  return pictures;
}

namespace {

// File names compare in ASCII: the desktop's locale (Turkish dotless i) has no say.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const ShippedArt* shippedArtNamed(std::string_view fileName) {
  const auto sameName = [fileName](const ShippedArt& art) {
    const std::string_view name = art.fileName;
    // The lengths are compared first because std::equal reads fileName only as far as name's
    // length; "TITLE.BMP" matches "title.bmp".
    return name.size() == fileName.size() && std::equal(name.begin(), name.end(), fileName.begin(),
                                                        [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
  };
  const auto& all = shippedArt();
  const auto it = std::find_if(all.begin(), all.end(), sameName);
  return it == all.end() ? nullptr : &*it;
}

QImage drawnImage(const ShippedArt& art, QSize pixels) {
  // A default QSize() is empty, so it means the picture's own size.
  if (pixels.isEmpty()) pixels = art.size;
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  // White first: whatever a drawing leaves see-through shows white.
  image.fill(Qt::white);
  QPainter painter(&image);
  // Each axis scales separately: 960 x 560 drawn into 480 x 140 gets 0.5 across and 0.25 down, so
  // the proportions are not kept.
  painter.scale(double(pixels.width()) / art.size.width(), double(pixels.height()) / art.size.height());
  art.paint(painter);
  return image;
}

}  // namespace sk::art
