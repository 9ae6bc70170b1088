#pragma once
// Bitmaps as the windows show them: loaded once, measured in design pixels, and
// placed behind a form so that they fill the window whatever its proportions.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <string>

#include "runtime/form.h"
#include "view/view_scale.h"

namespace sk::view {

// Loads a picture file (or a picture stored with the program), cached by path.
const QImage& cachedImage(const std::string& path);

// Where the background of a form comes from: its picture file, else the picture
// stored with the program under its name (a Qt resource); empty for none.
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

}  // namespace sk::view
