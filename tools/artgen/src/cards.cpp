#include "artgen.h"
#include "bitmap_file.h"

#include "view/art/painting.h"

#include <QFileInfo>
#include <QProcess>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <stdexcept>
#include <vector>

// Picture cards: picture n shows the emoji of word n on a pastel card. People
// (1..16) and items (17..32) each get their own family of tints. The cards
// carry no text, since the reader has to match pictures to words.
//
// Each card is 150 x 200 design pixels painted at twice that density (300 x 400
// pixels marked 192 dots per inch), so that it stays sharp in a maximised window.
// The emoji come from the Noto Emoji artwork in emoji/ (one SVG file per word),
// rasterised by rsvg-convert at the card's density.

namespace {

const QSize CardSize(150, 200);    // design pixels
constexpr int Density = 2;         // pixels per design pixel
constexpr double EmojiSize = 133;  // the emoji's box, design pixels
constexpr int PeopleCount = 16;

// Picture n is entry n - 1: the file emoji/<word>.svg.
const std::vector<const char*> Subjects = {
    "cook",    "firefighter", "pilot",    "doctor",    "farmer",     "teacher", "police-officer", "astronaut",
    "painter", "singer",      "mechanic", "scientist", "judge",      "builder", "detective",      "student",
    "bicycle", "guitar",      "umbrella", "car",       "piano",      "camera",  "kite",           "telescope",
    "violin",  "sailboat",    "computer", "tent",      "skateboard", "drum",    "teapot",         "backpack",
};

// The SVG file rasterised to a square of side pixels with a transparent background.
QImage rasterise(const QString& svgPath, int side) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("emoji.png"));
  QProcess rsvg;
  rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), QString::number(side), QStringLiteral("-h"),
                                              QString::number(side), QStringLiteral("-o"), png, svgPath});
  if (!rsvg.waitForFinished(30000) || rsvg.exitStatus() != QProcess::NormalExit || rsvg.exitCode() != 0)
    throw std::runtime_error("rsvg-convert failed on " + svgPath.toStdString() + " (Debian package librsvg2-bin)");
  QImage img(png);
  if (img.isNull()) throw std::runtime_error("no picture from " + svgPath.toStdString());
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Smallest rectangle holding every pixel that is not (nearly) transparent.
QRect inkBounds(const QImage& img) {
  QRect bounds;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 16) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Pastel tint of card index (0-based). People take warm hues (rose to
// apricot), items cool ones (green to blue); neighbours in a family are spread
// apart so that consecutive cards differ.
QColor cardTint(int index) {
  const bool person = index < PeopleCount;
  const int step = (index % PeopleCount) * 7 % PeopleCount;  // 7 is coprime to 16
  const double startHue = person ? 320.0 : 95.0;
  const double span = person ? 80.0 : 150.0;
  const int hue = int(startHue + span * step / PeopleCount) % 360;
  return QColor::fromHsl(hue, person ? 190 : 150, 222);
}

// The card ends 14 px above the bottom edge: the buyer question shows the
// pictures in boxes 7 px shorter than the picture, and the card stays whole there.
const QRectF CardFace(5, 5, CardSize.width() - 10, CardSize.height() - 19);

void paintCard(QPainter& painter, const QColor& tint) {
  painter.fillRect(QRect(QPoint(0, 0), CardSize), QColor(252, 252, 250));

  QLinearGradient body(CardFace.topLeft(), CardFace.bottomLeft());
  body.setColorAt(0, sk::art::mix(tint, Qt::white, 0.55));
  body.setColorAt(1, tint);
  painter.setPen(QPen(tint.darker(118), 2));
  painter.setBrush(body);
  painter.drawRoundedRect(CardFace, 16, 16);

  const double radius = CardFace.width() * 0.55;
  QRadialGradient glow(CardFace.center(), radius);
  glow.setColorAt(0, QColor(255, 255, 255, 190));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(CardFace.center(), radius, radius);
}

// A soft flat shadow centred on floor, halfWidth wide on either side.
void paintFloorShadow(QPainter& painter, QPointF floor, double halfWidth, const QColor& tint) {
  const QColor shade = tint.darker(160);
  QRadialGradient shadow(floor, halfWidth);
  shadow.setColorAt(0, sk::art::withAlpha(shade, 110));
  shadow.setColorAt(1, sk::art::withAlpha(shade, 0));
  sk::art::drawFlatShadow(painter, floor, halfWidth, 0.14, shadow);
}

// The card with the emoji's visible shape centred on it (a little above the
// middle, to leave room for its shadow), painted at the card's density.
QImage pictureCard(const QImage& emoji, const QColor& tint) {
  const QRect ink = inkBounds(emoji);
  const QSizeF inkSize = QSizeF(ink.size()) / Density;
  const QPointF centre = CardFace.center() - QPointF(0, 5);
  const QPointF topLeft = centre - QPointF(inkSize.width() / 2, inkSize.height() / 2);

  QImage img = artgen::canvas(CardSize * Density);
  QPainter painter(&img);
  sk::art::prepare(painter);
  painter.scale(Density, Density);
  paintCard(painter, tint);
  paintFloorShadow(painter, {centre.x(), topLeft.y() + inkSize.height() + 4}, inkSize.width() * 0.42, tint);
  painter.drawImage(QRectF(topLeft, inkSize), emoji, ink);
  painter.end();
  artgen::setDensity(img, Density);
  return img;
}

}  // namespace

void writePictureCards(const QDir& dir, const QDir& emojiDir) {
  for (int i = 0; i < int(Subjects.size()); ++i) {
    const QString svg = emojiDir.filePath(QString::fromUtf8(Subjects[i]) + ".svg");
    if (!QFileInfo::exists(svg)) throw std::runtime_error("missing " + svg.toStdString());
    const QImage emoji = rasterise(svg, int(EmojiSize * Density));
    artgen::saveBmp(pictureCard(emoji, cardTint(i)), dir, QString("pic%1.bmp").arg(i + 1));
  }
}
