#pragma once

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGradientStops>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRectF>
#include <QString>

// Small painting toolbox shared by all the generators.
namespace art {

// Size of every background picture. The program centres a background on the
// window's design area (about 640 x 430 pixels) and enlarges it only when the
// window is wider or taller than the picture's margins reach, so each picture
// keeps its composition inside the middle 640 x 430 and fills the margins
// around it with more of the same scene.
inline const QSize BackgroundSize(960, 560);

// Top-left corner, in the picture, of a design area of the given size centred in
// a background picture: where design coordinates start.
inline QPointF designOrigin(QSizeF designArea) {
  return {(BackgroundSize.width() - designArea.width()) / 2, (BackgroundSize.height() - designArea.height()) / 2};
}

// A blank 32-bit canvas filled with one colour.
QImage canvas(QSize size, const QColor& fill = Qt::white);

// A painter with antialiasing and smooth pixmap transforms switched on.
void prepare(QPainter& painter);

// Marks img as holding pixelsPerDesignPixel pixels for each pixel of the
// program's 96-dots-per-inch design (the program draws it at that density).
void setDensity(QImage& img, int pixelsPerDesignPixel);

// Saves img as a 24-bit Windows bitmap dir/name, with its density; throws on failure.
void saveBmp(const QImage& img, const QDir& dir, const QString& name);

// Fills rect with a top-to-bottom gradient.
void fillVertical(QPainter& painter, const QRectF& rect, const QGradientStops& stops);

// Adds a faint, reproducible grain of +-amplitude to every channel.
void addGrain(QImage& img, int amplitude, quint32 seed);

// Mixes every pixel toward colour by the given amount (0 keeps, 1 replaces).
void washToward(QImage& img, const QColor& colour, double amount);

// Linear mix of two colours, t in 0..1.
QColor mix(const QColor& a, const QColor& b, double t);

// Same colour with alpha 0..255.
QColor withAlpha(QColor colour, int alpha);

// A font that must resolve to the named family; throws when it is not installed.
QFont requireFont(const QString& family, int pixelSize, QFont::Weight weight = QFont::Normal);

// Colours of an open book (see drawOpenBook).
struct BookStyle {
  QColor cover;        // board behind the pages; transparent for none
  QColor page;         // page paper
  QColor pageEdge;     // outline and the stacked page edges
  QColor text;         // lines that stand for printed text
  QColor spineShadow;  // shading into the fold
  int linesPerPage = 9;
  double edgeWidth = 1.2;
  double textWidth = 1.7;  // pen width of the text lines
  quint32 seed = 1;        // varies the length of the text lines
};

// An open book seen from the front, filling box: two curved pages that dip
// into the spine, a few stacked page edges and lines of "text" that follow
// the curve of the paper.
void drawOpenBook(QPainter& painter, const QRectF& box, const BookStyle& style);

}  // namespace art
