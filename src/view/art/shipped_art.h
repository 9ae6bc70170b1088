#pragma once
// The pictures the program ships that it can also draw itself, at any size: the
// menu and exercise backgrounds of the data folder and the pictures stored with
// the title, Setup and About Speed Reading windows. The art generator paints the
// same drawings into the shipped bitmaps; the program draws them at the size a
// window needs, so that they stay sharp on any screen.
#include <QImage>
#include <QPainter>
#include <QSize>
#include <string_view>
#include <vector>

namespace sk::art {

struct ShippedArt {
  const char* fileName;  // "bknat1.bmp", "title.bmp"
  QSize size;            // in the picture's own pixels, one a design pixel
  // Paints the whole picture in its own pixels, from (0, 0) to size; the painter
  // may be scaled to any size and clipped to any part.
  void (*paint)(QPainter& painter);
  // The grain the bitmap gets (added to every channel, within +-amplitude, from
  // a fixed seed), which at the bitmap's size keeps gradients from banding.
  int grain;
  unsigned grainSeed;
  // Stored with a window (the title, Setup and help pictures) rather than in the data folder.
  bool storedWithWindow;
};

// Every picture the program can draw itself.
const std::vector<ShippedArt>& shippedArt();
// The one of that file name (any letter case), or nullptr.
const ShippedArt* shippedArtNamed(std::string_view fileName);

// The picture drawn whole into an image of the given pixels (its own size when
// none is given), on white.
QImage drawnImage(const ShippedArt& art, QSize pixels = QSize());

// The drawings, each in its picture's own pixels.
void paintLandscape(QPainter& painter);       // bknat1.bmp: the menu's natural background
void paintFadedLandscape(QPainter& painter);  // bknat.bmp: behind the exercises
void paintPlainPaper(QPainter& painter);      // emptey.bmp: the menu's plain background
void paintMenuBlueprint(QPainter& painter);   // bktec2.bmp: the menu's technical background
void paintFadedBlueprint(QPainter& painter);  // bktec.bmp: behind the exercises
void paintTitleArt(QPainter& painter);        // title.bmp
void paintSetupCar(QPainter& painter);        // setupcar.bmp
void paintHelpBackground(QPainter& painter);  // helpbg.bmp

}  // namespace sk::art
