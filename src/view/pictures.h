#pragma once
// Pictures as the windows show them: measured in design pixels, placed behind a
// form so that they fill the window whatever its proportions, and drawn at the
// size the window needs each time it is painted. A window keeps no copy of its
// picture at its own size: the pictures the program ships are drawn from their
// drawings (sharp at any size), any other bitmap is scaled from the file's
// pixels as it is painted.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <filesystem>
#include <string>

#include "runtime/form.h"
#include "view/art/shipped_art.h"
#include "view/view_scale.h"

namespace sk::view {

// Where the program's own copies of the data folder's files are (the shipped
// data folder): a picture of the data folder that is still the one shipped is
// drawn from its drawing. Set once at start; until then every picture of the
// data folder counts as the user's.
void setShippedDataFolder(const std::filesystem::path& folder);

// A bitmap file as it is; a null image when it cannot be read. Not kept.
QImage loadPicture(const std::string& path);

// Where the background of a form comes from: its picture file, else the picture
// stored with the program under its name; empty for none.
std::string picturePath(const Form& form);

// Pixels of the bitmap per design pixel. A bitmap that says it holds two, three or
// four times 96 dots per inch is drawn at that density, so that it stays sharp
// in a maximised window; any other bitmap counts one pixel per design pixel.
int pixelsPerDesignPixel(const QImage& image);

// The bitmap's own size in design pixels.
QSizeF designSizeOf(const QImage& image);

// Where a form's picture is drawn: centred on the design area at the window's
// scale, and enlarged about that centre only as far as needed to cover the whole
// window. A picture painted with margins around the design area thus lines up
// with the controls and fills a wide or a tall window alike, with no edge showing.
QRectF backgroundRect(QSizeF pictureDesignSize, QSizeF designArea, const ViewScale& scale, QSizeF window);

// What a window's background shows: one of the program's own drawings, or a
// bitmap (the user's own picture in the data folder); nothing for an empty path
// or a file that cannot be read.
class Backdrop {
 public:
  Backdrop() = default;
  explicit Backdrop(const std::string& picturePath);
  bool isNull() const { return !art_ && image_.isNull(); }
  // Drawn from the program's own drawing rather than from a bitmap.
  bool isDrawing() const { return art_ != nullptr; }
  QSizeF designSize() const;
  // Draws the picture into where (window pixels), as sharp as the device allows.
  void draw(QPainter& painter, const QRectF& where) const;

 private:
  const art::ShippedArt* art_ = nullptr;
  QImage image_;
};

}  // namespace sk::view
